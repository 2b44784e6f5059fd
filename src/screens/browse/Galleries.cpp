// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/browse/Galleries.h"

#include "catalogue/Catalogue.h"
#include "audio/MediaPlayer.h"
#include "screens/Common.h"
#include "screens/browse/DescriptionPages.h"
#include "screens/browse/ExplanationPages.h"
#include "screens/browse/frmMusivero5.h"
#include "screens/frame/frmStart.h"

#include <algorithm>

using namespace screens;

namespace {

// The pictures and name labels of each gallery (k7aPics, k7aLabels …) and the places of its buttons
// (kSluitenAt, k7aNogMeerAt …), generated from content/instruments.tsv and cmake/InstrumentTable.cmake.
#include "GalleryTables.inc"

// build() walks this list from front to back, so moving a name changes which control covers which.
// Four names have a branch of their own there ("lblReken", "Label2", "cmdEinde", "Command1"); the
// others are looked up among the gallery's pictures or name labels, and a name found in neither
// place creates no control.
constexpr const char* k7aOrder[] = {"Command1", "cmdEinde", "Label9", "Label8",     "Label7",   "Label6",
                                    "Label5",   "Label4",   "Label3", "Label1",     "lblReken", "Label2",
                                    "pic1",     "pic5",     "pic9",   "pic2",       "pic4",     "pic8",
                                    "pic3",     "pic6",     "pic7",   "lblMusivero"};

constexpr const char* k10aOrder[] = {"Command1",    "cmdEinde", "pic17",  "Label11", "pic15",   "Label10", "Label9",
                                     "Label8",      "Label7",   "Label6", "Label5",  "Label4",  "Label3",  "Label1",
                                     "lblMusivero", "pic18",    "pic16",  "pic13",   "pic21",   "pic20",   "pic12",
                                     "pic19",       "pic14",    "pic11",  "Label2",  "lblReken"};

// There is no "Command1" in this list, so build() makes no "Nog meer" button and the empty
// Command1_Click() of the base class is enough for frmMusivero7b. The same goes for k10bOrder and
// k10cOrder.
constexpr const char* k7bOrder[] = {"cmdEinde", "lblMusivero", "pic7",   "pic6",   "pic3",     "pic8",   "pic4",
                                    "pic2",     "pic5",        "pic1",   "Label2", "lblReken", "Label1", "Label3",
                                    "Label4",   "Label5",      "Label6", "Label7", "Label8"};

constexpr const char* k10bOrder[] = {"cmdEinde", "lblReken", "Label2",  "pic11",  "pic14",  "pic19",       "pic12",
                                     "pic20",    "pic21",    "pic13",   "pic16",  "pic17",  "lblMusivero", "Label1",
                                     "Label3",   "Label4",   "Label5",  "Label6", "Label7", "Label8",      "Label9",
                                     "Label10",  "pic15",    "Label11", "pic18"};

constexpr const char* k7cOrder[] = {"cmdEinde", "Command1", "Label10", "pic10",    "lblMusivero", "pic7",
                                    "pic6",     "pic3",     "pic8",    "pic4",     "pic2",        "pic9",
                                    "pic5",     "pic1",     "Label2",  "lblReken", "Label1",      "Label3",
                                    "Label4",   "Label5",   "Label6",  "Label7",   "Label8",      "Label9"};

constexpr const char* k10cOrder[] = {"cmdEinde", "pic17",  "pic15",  "Label10", "Label9",      "Label8", "Label7",
                                     "Label5",   "Label4", "Label3", "Label1",  "lblMusivero", "pic18",  "pic16",
                                     "pic13",    "pic12",  "pic19",  "pic14",   "pic11",       "Label2", "lblReken"};
// The return codes "1" to "6" are a contract with firstCode() and secondCode() in
// PicturePages.cpp, where family 'a' owns 1 and 2, 'b' owns 3 and 4, and 'c' owns 5 and 6. A code
// changed on one side only would keep a picture page from finding its way back to the gallery it
// came from.
constexpr Gallery::Design k7a{"frmMusivero7a", 'a', k7aPics, k7aLabels, k7aOrder, u"1", k7aNogMeerAt};
constexpr Gallery::Design k10a{"frmMusivero10a", 'a', k10aPics, k10aLabels, k10aOrder, u"2", k10aNogMeerAt};
constexpr Gallery::Design k7b{"frmMusivero7b", 'b', k7bPics, k7bLabels, k7bOrder, u"3", k7bNogMeerAt};
constexpr Gallery::Design k10b{"frmMusivero10b", 'b', k10bPics, k10bLabels, k10bOrder, u"4", k10bNogMeerAt};
constexpr Gallery::Design k7c{"frmMusivero7c", 'c', k7cPics, k7cLabels, k7cOrder, u"5", k7cNogMeerAt};
constexpr Gallery::Design k10c{"frmMusivero10c", 'c', k10cPics, k10cLabels, k10cOrder, u"6", k10cNogMeerAt};

} // namespace

// The design is kept by reference, not copied, so it must outlive the gallery. The constexpr
// tables above do, because they last as long as the program.
Gallery::Gallery(const Design& design) : Screen(design.className, app::kCaption, colours::LightGreen), design_(design)
{
}

namespace {
// The instrument a gallery control shows: "pic" + code names the picture.
const catalogue::Instrument& instrumentOf(char family, const char* picName)
{
    // Adding 3 skips the letters "pic", so "pic17" looks up code "17" in the family. The name must
    // start with that prefix and its code must be in the catalogue, since the row is dereferenced
    // straight away.
    const catalogue::Instrument* row = catalogue::find(family, QString::fromLatin1(picName + 3));
    Q_ASSERT(row);
    return *row;
}
} // namespace

// Works in two passes: first the controls are created in stacking order, then the name labels are
// tied to their pictures. The second pass has to wait because a label can come before its picture
// in the order, as Label9 comes before pic1 in k7aOrder.
void Gallery::build()
{
    // Remembers each name label with its instrument's code until the pictures it may refer to have
    // been made.
    std::vector<std::pair<ui::Label*, const char16_t*>> names;
    // A picture or name the stored order does not list yet (a newly added instrument) comes last.
    std::vector<const char*> order(design_.order.begin(), design_.order.end());
    const auto listed = [this](const char* control) {
        // qstrcmp compares the characters. Comparing the pointers would not do, as equal names in
        // two tables may be stored at different addresses.
        return std::any_of(design_.order.begin(), design_.order.end(),
                           [control](const char* o) { return qstrcmp(o, control) == 0; });
    };
    // Pictures are added before labels, so the names of newly added instruments still end up above
    // the new pictures.
    for (const Pic& pic : design_.pics)
        if (!listed(pic.name)) order.push_back(pic.name);
    for (const NameLabel& l : design_.labels)
        if (!listed(l.name)) order.push_back(l.name);
    for (const char* control : order) {
        const QByteArray name(control);
        if (name == "lblReken") {
            label("lblReken", kReken, {360, 0, 11175, 735}, font::arial(27.75, Bold), colours::Blue);
        } else if (name == "Label2") {
            label("Label2", QStringLiteral("KLIK OP EEN AFBEELDING voor uitleg over het instrument :"),
                  {360, 720, 10575, 495}, font::arial(18, Bold), colours::DarkGreen);
        } else if (name == "cmdEinde") {
            onClick(button("cmdEinde", QStringLiteral("&Sluiten"), kSluitenAt, font::arial(15.75)), this,
                    &Gallery::cmdEinde_Click);
        } else if (name == "Command1") {
            onClick(
                button("Command1", QStringLiteral("&Nog meer"), design_.nogMeerAt, font::arial(15.75), colours::Yellow),
                this, &Gallery::Command1_Click);
        } else if (name.startsWith("pic")) {
            // The list holds only names, so the position comes from the matching table entry and
            // the text from the catalogue row.
            for (const Pic& pic : design_.pics) {
                if (name != pic.name) continue;
                const catalogue::Instrument& row = instrumentOf(design_.family, pic.name);
                ui::ImageBox* img = image(pic.name, pic.at, true, QString::fromUtf16(row.name));
                showsHand(img);
                // pic refers to an entry of the static table, not to a copy local to the loop, so
                // the captured reference is still valid when the click comes long after build()
                // has returned. Looping by value would break that.
                connect(img, &ui::ImageBox::clicked, this, [this, &pic] { picClick(pic); });
            }
        } else {
            for (const NameLabel& l : design_.labels) {
                if (name != l.name) continue;
                // Labels carry the instrument's code in a field of their own, unlike pictures,
                // because a name such as "Label7" says nothing about the instrument it belongs to.
                const catalogue::Instrument* row = catalogue::find(design_.family, l.code);
                Q_ASSERT(row);
                ui::Label* caption =
                    label(l.name, QString::fromUtf16(row->name), l.at, font::arial(14.25, Bold), colours::Red);
                names.emplace_back(caption, l.code);
            }
        }
    }
    // The names stay readable over the pictures, and a click on a name reaches the picture under it.
    for (const auto& [caption, code] : names) {
        nameOverPictures(caption);
        // A screen reader meets the name as the label of its picture, not as a second entry.
        caption->setBuddy(findChild<ui::ImageBox*>(QStringLiteral("pic") + QString::fromUtf16(code)));
    }
}

// Fills the picture boxes that build() created without a picture. Each path is put together from
// the program folder, the kBeeld2 folder name and the gallery picture of the catalogue row, so the
// boxes must already exist under their "pic" names.
void Gallery::Load()
{
    for (const Pic& pic : design_.pics) {
        const catalogue::Instrument& row = instrumentOf(design_.family, pic.name);
        setPicture(ui::ControlName(pic.name),
                   picture::Picture::load(
                       catalogue::join(platform::programFolder(), catalogue::kBeeld2.name, row.galleryPicture)));
    }
}

// PicturePage::cmdEinde_Click() calls this after handing over to the gallery, with the code held
// in txtMusivero2. An empty or unknown code matches no picture and leaves the focus where it was.
void Gallery::focusInstrument(const QString& code)
{
    for (const Pic& pic : design_.pics) {
        if (code != QStringView(instrumentOf(design_.family, pic.name).code)) continue;
        // The visibility check keeps the focus off a picture the user cannot see.
        if (isVisibleOf(ui::ControlName(pic.name))) focusOn(ui::ControlName(pic.name));
    }
}

// Opens the description of the clicked instrument. The new page is stored in eenForm and the code
// in txtMusivero1 before ToonBeschrijving() runs, because that method shows whatever page eenForm
// holds.
void Gallery::picClick(const Pic& pic)
{
    frmStart& menu = app::mainMenu();
    menu.eenForm = &newDescriptionPage();
    const QString code = QString::fromUtf16(instrumentOf(design_.family, pic.name).code);
    app::setReg(app::Register::txtMusivero1, code);
    ToonBeschrijving();
    ui::Screen* page = menu.eenForm;
    // The page has a text box for each code; descriptionBox() picks the one for this instrument
    // and its text is copied into txtInfo, the box that is read from here on.
    page->setText(DescriptionPage::txtInfo, page->text(DescriptionPage::descriptionBox(code)));
    DescriptionPage::nameInstrument(*page, instrumentOf(design_.family, pic.name));
    // The gallery closes last, when the description page is already shown and filled.
    unload();
}

void Gallery::ToonBeschrijving()
{
    // The register passes through empty first, so writing the code is a change even if the same
    // code already stood there.
    app::setReg(app::Register::txtSluiten, QString());
    // This is how a later page knows where to return: "3" from k7b equals firstCode('b'), which
    // makes PicturePage reopen frmMusivero7b.
    app::setReg(app::Register::txtSluiten, QString::fromUtf16(design_.returnCode));
    app::mainMenu().eenForm->show();
}

// The tune's file is set on MediaPlayer1 before WisselMuziek() is called, and the next screen
// exists before this one hands over to it.
void Gallery::closeWithTune(const char16_t* tune)
{
    ui::Screen& next = ui::New<frmMusivero5>();
    app::MediaPlayer1().setFileName(platform::mediaFile(tune));
    app::WisselMuziek();
    handOff(*this, next);
}

// In family 'a' the "Nog meer" button leads from 7a to 10a and from there to the explanation page
// 6d2. Closing 10a steps back to 7a, and only closing 7a goes to the family chooser with a tune.
frmMusivero7a::frmMusivero7a() : Gallery(k7a) {}
ui::Screen& frmMusivero7a::newDescriptionPage() { return ui::New<frmMusivero8a>(); }
void frmMusivero7a::cmdEinde_Click() { closeWithTune(u"\\Geluid\\duits.mid"); }
void frmMusivero7a::Command1_Click() { forwardTo<frmMusivero10a>(*this); }

frmMusivero10a::frmMusivero10a() : Gallery(k10a) {}
ui::Screen& frmMusivero10a::newDescriptionPage() { return ui::New<frmMusivero8a>(); }
void frmMusivero10a::cmdEinde_Click() { forwardTo<frmMusivero7a>(*this); }
void frmMusivero10a::Command1_Click() { forwardTo<frmMusivero6d2>(*this); }

frmMusivero7b::frmMusivero7b() : Gallery(k7b) {}
ui::Screen& frmMusivero7b::newDescriptionPage() { return ui::New<frmMusivero8b>(); }
void frmMusivero7b::cmdEinde_Click() { closeWithTune(u"\\Geluid\\hongaars.mid"); }

frmMusivero10b::frmMusivero10b() : Gallery(k10b) {}
ui::Screen& frmMusivero10b::newDescriptionPage() { return ui::New<frmMusivero8b>(); }
// Goes straight to the family chooser instead of back to 7b, and without closeWithTune(), so no
// tune is chosen here. The second galleries of the other two families return to their first one.
void frmMusivero10b::cmdEinde_Click() { forwardTo<frmMusivero5>(*this); }

frmMusivero7c::frmMusivero7c() : Gallery(k7c) {}
ui::Screen& frmMusivero7c::newDescriptionPage() { return ui::New<frmMusivero8c>(); }
void frmMusivero7c::cmdEinde_Click() { closeWithTune(u"\\Geluid\\furelise.mid"); }
void frmMusivero7c::Command1_Click() { forwardTo<frmMusivero10c>(*this); }

// The last gallery of family 'c': closing it returns to 7c, which sets the tune when it is closed
// in turn.
frmMusivero10c::frmMusivero10c() : Gallery(k10c) {}
ui::Screen& frmMusivero10c::newDescriptionPage() { return ui::New<frmMusivero8c>(); }
void frmMusivero10c::cmdEinde_Click() { forwardTo<frmMusivero7c>(*this); }
