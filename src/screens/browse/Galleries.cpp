// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/browse/Galleries.h"

#include "catalogue/Catalogue.h"
#include "audio/MediaPlayer.h"
#include "screens/Common.h"
#include "screens/browse/DescriptionPages.h"
#include "screens/browse/ExplanationPages.h"
#include "screens/browse/frmMusivero5.h"
#include "screens/frame/frmStart.h"

using namespace screens;

namespace {

// frmMusivero7a
constexpr Gallery::Pic k7aPics[] = {
    // clang-format off
    {"pic1", {480, 1200, 1215, 3255}},
    {"pic2", {2160, 1200, 1575, 3855}},
    {"pic3", {4200, 1080, 2055, 4215}},
    {"pic4", {7080, 1200, 2775, 3135}},
    {"pic5", {9600, 1320, 1335, 3255}},
    {"pic6", {360, 4440, 2655, 3495}},
    {"pic7", {3240, 4680, 1335, 3135}},
    {"pic8", {5760, 4440, 3735, 3255}},
    {"pic9", {9720, 4680, 1455, 3135}},
    // clang-format on
};
constexpr Gallery::NameLabel k7aLabels[] = {
    // clang-format off
    {"lblMusivero", u"3", {5520, 1920, 1575, 375}},
    {"Label1", u"1", {1320, 1800, 1215, 375}},
    {"Label3", u"2", {3360, 1800, 855, 375}},
    {"Label4", u"8", {8280, 6720, 975, 375}},
    {"Label5", u"6", {2520, 6480, 735, 375}},
    {"Label6", u"7", {4440, 5760, 975, 375}},
    {"Label7", u"4", {8640, 2160, 855, 375}},
    {"Label8", u"5", {10560, 2160, 855, 375}},
    {"Label9", u"9", {10920, 5640, 615, 375}},
    // clang-format on
};
constexpr const char* k7aOrder[] = {"Command1", "cmdEinde", "Label9", "Label8",     "Label7",   "Label6",
                                    "Label5",   "Label4",   "Label3", "Label1",     "lblReken", "Label2",
                                    "pic1",     "pic5",     "pic9",   "pic2",       "pic4",     "pic8",
                                    "pic3",     "pic6",     "pic7",   "lblMusivero"};

// frmMusivero10a
constexpr Gallery::Pic k10aPics[] = {
    // clang-format off
    {"pic11", {120, 1320, 2175, 3735}},
    {"pic12", {2160, 1320, 1575, 3375}},
    {"pic13", {3840, 1200, 1215, 3255}},
    {"pic14", {10080, 1320, 1335, 3375}},
    {"pic15", {8640, 4560, 975, 2415}},
    {"pic16", {480, 5040, 2295, 2895}},
    {"pic17", {9840, 4680, 1455, 2655}},
    {"pic18", {5880, 1320, 1095, 3015}},
    {"pic19", {5160, 4320, 3375, 3255}},
    {"pic20", {7920, 1320, 1215, 3015}},
    {"pic21", {2760, 4680, 2775, 3255}},
    // clang-format on
};
constexpr Gallery::NameLabel k10aLabels[] = {
    // clang-format off
    {"lblMusivero", u"13", {4680, 2520, 1455, 375}},
    {"Label1", u"11", {1440, 3120, 1335, 375}},
    {"Label3", u"12", {2760, 1800, 1455, 375}},
    {"Label4", u"21", {4440, 6960, 1575, 375}},
    {"Label5", u"16", {360, 7320, 1575, 375}},
    {"Label6", u"18", {6720, 2280, 1575, 375}},
    {"Label7", u"20", {8760, 2400, 1455, 375}},
    {"Label8", u"15", {9480, 5400, 855, 375}},
    {"Label9", u"19", {7200, 7320, 1815, 375}},
    {"Label10", u"14", {10800, 3240, 735, 375}},
    {"Label11", u"17", {10920, 6000, 735, 375}},
    // clang-format on
};
constexpr const char* k10aOrder[] = {"Command1",    "cmdEinde", "pic17",  "Label11", "pic15",   "Label10", "Label9",
                                     "Label8",      "Label7",   "Label6", "Label5",  "Label4",  "Label3",  "Label1",
                                     "lblMusivero", "pic18",    "pic16",  "pic13",   "pic21",   "pic20",   "pic12",
                                     "pic19",       "pic14",    "pic11",  "Label2",  "lblReken"};

// frmMusivero7b
constexpr Gallery::Pic k7bPics[] = {
    // clang-format off
    {"pic1", {960, 1320, 375, 3255}},
    {"pic2", {2640, 1800, 3015, 495}},
    {"pic3", {4680, 3360, 4215, 495}},
    {"pic4", {5760, 4200, 2655, 2415}},
    {"pic5", {480, 4680, 1335, 3255}},
    {"pic6", {3360, 4320, 495, 3495}},
    {"pic7", {9240, 1320, 615, 3855}},
    {"pic8", {10080, 3600, 735, 4335}},
    // clang-format on
};
constexpr Gallery::NameLabel k7bLabels[] = {
    // clang-format off
    {"lblMusivero", u"3", {6120, 2880, 1575, 375}},
    {"Label1", u"1", {1440, 2880, 735, 375}},
    {"Label3", u"2", {3600, 2520, 1215, 375}},
    {"Label4", u"8", {9120, 6360, 855, 375}},
    {"Label5", u"6", {4080, 6600, 1215, 375}},
    {"Label6", u"7", {9960, 2520, 975, 375}},
    {"Label7", u"4", {5880, 5880, 1335, 375}},
    {"Label8", u"5", {1560, 5520, 1455, 375}},
    // clang-format on
};
constexpr const char* k7bOrder[] = {"cmdEinde", "lblMusivero", "pic7",   "pic6",   "pic3",     "pic8",   "pic4",
                                    "pic2",     "pic5",        "pic1",   "Label2", "lblReken", "Label1", "Label3",
                                    "Label4",   "Label5",      "Label6", "Label7", "Label8"};

// frmMusivero10b
constexpr Gallery::Pic k10bPics[] = {
    // clang-format off
    {"pic11", {360, 1440, 2775, 1095}},
    {"pic12", {1080, 4680, 1575, 3375}},
    {"pic13", {3120, 1320, 1815, 2895}},
    {"pic14", {2040, 4800, 2055, 2415}},
    {"pic15", {5160, 1320, 2415, 2175}},
    {"pic16", {7200, 1080, 3015, 3735}},
    {"pic17", {600, 3360, 1455, 735}},
    {"pic18", {6480, 4440, 3495, 3135}},
    {"pic19", {3960, 4200, 3135, 2655}},
    {"pic20", {10320, 1080, 1575, 3255}},
    {"pic21", {9960, 2280, 855, 5055}},
    // clang-format on
};
constexpr Gallery::NameLabel k10bLabels[] = {
    // clang-format off
    {"lblMusivero", u"13", {2400, 3240, 735, 375}},
    {"Label1", u"11", {600, 2760, 1335, 375}},
    {"Label3", u"12", {480, 6960, 1455, 375}},
    {"Label4", u"14", {2760, 7200, 975, 375}},
    {"Label5", u"19", {5160, 6960, 855, 375}},
    {"Label6", u"21", {10080, 7440, 1575, 375}},
    {"Label7", u"15", {5400, 3600, 1695, 375}},
    {"Label8", u"17", {480, 4200, 2415, 375}},
    {"Label9", u"18", {7320, 7560, 1815, 375}},
    {"Label10", u"16", {7680, 4200, 1455, 375}},
    {"Label11", u"20", {10680, 4560, 975, 375}},
    // clang-format on
};
constexpr const char* k10bOrder[] = {"cmdEinde", "lblReken", "Label2",  "pic11",  "pic14",  "pic19",       "pic12",
                                     "pic20",    "pic21",    "pic13",   "pic16",  "pic17",  "lblMusivero", "Label1",
                                     "Label3",   "Label4",   "Label5",  "Label6", "Label7", "Label8",      "Label9",
                                     "Label10",  "pic15",    "Label11", "pic18"};

// frmMusivero7c
constexpr Gallery::Pic k7cPics[] = {
    // clang-format off
    {"pic1", {480, 1320, 1335, 1935}},
    {"pic2", {1920, 1320, 2295, 1095}},
    {"pic3", {4320, 2280, 1815, 855}},
    {"pic4", {6360, 1440, 2775, 3135}},
    {"pic5", {9120, 1320, 2535, 3135}},
    {"pic6", {360, 3960, 2295, 3255}},
    {"pic7", {2880, 3840, 1815, 3135}},
    {"pic8", {5040, 4680, 2655, 2415}},
    {"pic9", {8040, 5160, 1695, 1095}},
    {"pic10", {10080, 4920, 1455, 1935}},
    // clang-format on
};
constexpr Gallery::NameLabel k7cLabels[] = {
    // clang-format off
    {"lblMusivero", u"3", {4560, 3240, 1575, 375}},
    {"Label1", u"1", {600, 3360, 1215, 375}},
    {"Label3", u"2", {2520, 2520, 1335, 375}},
    {"Label4", u"8", {6240, 6960, 975, 375}},
    {"Label5", u"6", {720, 7320, 1575, 375}},
    {"Label6", u"7", {3120, 7080, 1575, 375}},
    {"Label7", u"4", {6600, 3600, 1455, 375}},
    {"Label8", u"5", {9600, 4320, 855, 375}},
    {"Label9", u"9", {8160, 6480, 1695, 375}},
    {"Label10", u"10", {10200, 6960, 1215, 375}},
    // clang-format on
};
constexpr const char* k7cOrder[] = {"cmdEinde", "Command1", "Label10", "pic10",    "lblMusivero", "pic7",
                                    "pic6",     "pic3",     "pic8",    "pic4",     "pic2",        "pic9",
                                    "pic5",     "pic1",     "Label2",  "lblReken", "Label1",      "Label3",
                                    "Label4",   "Label5",   "Label6",  "Label7",   "Label8",      "Label9"};

// frmMusivero10c
constexpr Gallery::Pic k10cPics[] = {
    // clang-format off
    {"pic11", {360, 1440, 2535, 2895}},
    {"pic12", {480, 4680, 2535, 2535}},
    {"pic13", {3360, 3840, 2415, 2895}},
    {"pic14", {6240, 3960, 3015, 2895}},
    {"pic15", {9720, 1440, 1935, 1215}},
    {"pic16", {5280, 1320, 2055, 2895}},
    {"pic17", {9720, 3600, 1815, 3135}},
    {"pic18", {3360, 1440, 1455, 1335}},
    {"pic19", {7560, 1680, 1935, 1335}},
    // clang-format on
};
constexpr Gallery::NameLabel k10cLabels[] = {
    // clang-format off
    {"lblMusivero", u"13", {4080, 6720, 1215, 375}},
    {"Label1", u"11", {1560, 4080, 1935, 375}},
    {"Label3", u"12", {1560, 7080, 1215, 375}},
    {"Label4", u"15", {10200, 2760, 975, 375}},
    {"Label5", u"18", {3240, 2760, 1935, 375}},
    {"Label7", u"19", {7920, 3000, 1335, 375}},
    {"Label8", u"17", {9360, 5640, 1095, 375}},
    {"Label9", u"14", {6720, 6960, 2175, 375}},
    {"Label10", u"16", {6240, 3720, 1215, 375}},
    // clang-format on
};
constexpr const char* k10cOrder[] = {"cmdEinde", "pic17",  "pic15",  "Label10", "Label9",      "Label8", "Label7",
                                     "Label5",   "Label4", "Label3", "Label1",  "lblMusivero", "pic18",  "pic16",
                                     "pic13",    "pic12",  "pic19",  "pic14",   "pic11",       "Label2", "lblReken"};
constexpr Gallery::Design k7a{"frmMusivero7a", 'a', k7aPics, k7aLabels, k7aOrder, u"1", 7920};
constexpr Gallery::Design k10a{"frmMusivero10a", 'a', k10aPics, k10aLabels, k10aOrder, u"2", 9360};
constexpr Gallery::Design k7b{"frmMusivero7b", 'b', k7bPics, k7bLabels, k7bOrder, u"3", 0};
constexpr Gallery::Design k10b{"frmMusivero10b", 'b', k10bPics, k10bLabels, k10bOrder, u"4", 0};
constexpr Gallery::Design k7c{"frmMusivero7c", 'c', k7cPics, k7cLabels, k7cOrder, u"5", 7920};
constexpr Gallery::Design k10c{"frmMusivero10c", 'c', k10cPics, k10cLabels, k10cOrder, u"6", 0};

} // namespace

Gallery::Gallery(const Design& design) : Screen(design.className, app::kCaption, colours::LightGreen), design_(design)
{
}

namespace {
// The instrument a gallery control shows: "pic" + code names the picture.
const catalogue::Instrument& instrumentOf(char family, const char* picName)
{
    const catalogue::Instrument* row = catalogue::find(family, QString::fromLatin1(picName + 3));
    Q_ASSERT(row);
    return *row;
}
} // namespace

void Gallery::build()
{
    std::vector<std::pair<host::Label*, const char16_t*>> names;
    for (const char* control : design_.order) {
        const QByteArray name(control);
        if (name == "lblReken") {
            label("lblReken", kReken, {360, 0, 11175, 735}, font::arial(27.75, Bold), colours::Blue);
        } else if (name == "Label2") {
            label("Label2", QStringLiteral("KLIK OP EEN AFBEELDING voor uitleg over het instrument :"),
                  {360, 720, 10575, 495}, font::arial(18, Bold), colours::DarkGreen);
        } else if (name == "cmdEinde") {
            onClick(button("cmdEinde", QStringLiteral("&Sluiten"), {5400, 7440, 1455, 615}, font::arial(15.75)), this,
                    &Gallery::cmdEinde_Click);
        } else if (name == "Command1") {
            onClick(button("Command1", QStringLiteral("&Nog meer"), {design_.nogMeerLeft, 7440, 1575, 615},
                           font::arial(15.75), colours::Yellow),
                    this, &Gallery::Command1_Click);
        } else if (name.startsWith("pic")) {
            for (const Pic& pic : design_.pics) {
                if (name != pic.name) continue;
                const catalogue::Instrument& row = instrumentOf(design_.family, pic.name);
                host::ImageBox* img = image(pic.name, pic.at, true, QString::fromUtf16(row.name));
                img->setCursor(Qt::PointingHandCursor);
                connect(img, &host::ImageBox::clicked, this, [this, &pic] { picClick(pic); });
            }
        } else {
            for (const NameLabel& l : design_.labels) {
                if (name != l.name) continue;
                const catalogue::Instrument* row = catalogue::find(design_.family, l.code);
                Q_ASSERT(row);
                host::Label* caption =
                    label(l.name, QString::fromUtf16(row->name), l.at, font::arial(14.25, Bold), colours::Red);
                caption->setWordWrap(false);
                names.emplace_back(caption, l.code);
            }
        }
    }
    // The names stay readable over the pictures, and a click on a name reaches the picture under it.
    for (const auto& [caption, code] : names) {
        caption->raise();
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A screen reader meets the name as the label of its picture, not as a second entry.
        caption->setBuddy(findChild<host::ImageBox*>(QStringLiteral("pic") + QString::fromUtf16(code)));
    }
}

void Gallery::Load()
{
    for (const Pic& pic : design_.pics) {
        const catalogue::Instrument& row = instrumentOf(design_.family, pic.name);
        setPicture(
            host::ControlName(pic.name),
            host::Picture::load(catalogue::join(host::programFolder(), catalogue::kBeeld2.name, row.galleryPicture)));
    }
}

void Gallery::focusInstrument(const QString& code)
{
    for (const Pic& pic : design_.pics) {
        if (code != QStringView(instrumentOf(design_.family, pic.name).code)) continue;
        if (QWidget* img = control(host::ControlName(pic.name)); img && img->isVisible())
            img->setFocus(Qt::OtherFocusReason);
    }
}

void Gallery::picClick(const Pic& pic)
{
    frmStart& menu = app::mainMenu();
    menu.eenForm = &newDescriptionPage();
    const QString code = QString::fromUtf16(instrumentOf(design_.family, pic.name).code);
    app::setReg(app::Register::txtMusivero1, code);
    ToonBeschrijving();
    host::Screen* page = menu.eenForm;
    page->setText(DescriptionPage::txtInfo, page->text(DescriptionPage::descriptionBox(code)));
    DescriptionPage::nameInstrument(*page, instrumentOf(design_.family, pic.name));
    unload();
}

void Gallery::ToonBeschrijving()
{
    app::setReg(app::Register::txtSluiten, QString());
    app::setReg(app::Register::txtSluiten, QString::fromUtf16(design_.returnCode));
    app::mainMenu().eenForm->show();
}

void Gallery::closeWithTune(const char16_t* tune)
{
    frmStart& menu = app::mainMenu();
    menu.eenForm = &host::New<frmMusivero5>();
    app::MediaPlayer1().setFileName(host::mediaFile(tune));
    app::WisselMuziek();
    menu.eenForm->show();
    unload();
}

frmMusivero7a::frmMusivero7a() : Gallery(k7a) {}
host::Screen& frmMusivero7a::newDescriptionPage() { return host::New<frmMusivero8a>(); }
void frmMusivero7a::cmdEinde_Click() { closeWithTune(u"\\Geluid\\duits.mid"); }
void frmMusivero7a::Command1_Click() { forwardTo<frmMusivero10a>(*this); }

frmMusivero10a::frmMusivero10a() : Gallery(k10a) {}
host::Screen& frmMusivero10a::newDescriptionPage() { return host::New<frmMusivero8a>(); }
void frmMusivero10a::cmdEinde_Click() { forwardTo<frmMusivero7a>(*this); }
void frmMusivero10a::Command1_Click() { forwardTo<frmMusivero6d2>(*this); }

frmMusivero7b::frmMusivero7b() : Gallery(k7b) {}
host::Screen& frmMusivero7b::newDescriptionPage() { return host::New<frmMusivero8b>(); }
void frmMusivero7b::cmdEinde_Click() { closeWithTune(u"\\Geluid\\hongaars.mid"); }

frmMusivero10b::frmMusivero10b() : Gallery(k10b) {}
host::Screen& frmMusivero10b::newDescriptionPage() { return host::New<frmMusivero8b>(); }
void frmMusivero10b::cmdEinde_Click() { forwardTo<frmMusivero5>(*this); }

frmMusivero7c::frmMusivero7c() : Gallery(k7c) {}
host::Screen& frmMusivero7c::newDescriptionPage() { return host::New<frmMusivero8c>(); }
void frmMusivero7c::cmdEinde_Click() { closeWithTune(u"\\Geluid\\furelise.mid"); }
void frmMusivero7c::Command1_Click() { forwardTo<frmMusivero10c>(*this); }

frmMusivero10c::frmMusivero10c() : Gallery(k10c) {}
host::Screen& frmMusivero10c::newDescriptionPage() { return host::New<frmMusivero8c>(); }
void frmMusivero10c::cmdEinde_Click() { forwardTo<frmMusivero7c>(*this); }
