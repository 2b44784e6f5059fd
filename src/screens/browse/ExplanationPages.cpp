// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/browse/ExplanationPages.h"

#include "audio/MediaPlayer.h"
#include "screens/Common.h"
#include "screens/browse/Galleries.h"
#include "screens/frame/frmStart.h"
#include "screens/glossary/frmLijst.h"

#include <QHash>

using namespace screens;

namespace {

// What each picture shows, for screen readers.
QString describe(const char* screen, const char* control)
{
    // Built once, at the first call. The key is the class name, a slash and the control name, so a
    // renamed screen or control needs its key changed here as well.
    static const QHash<QByteArray, QString> shown = {
        {"frmMusivero6a/Image2", QStringLiteral("een trillende snaar")},
        {"frmMusivero6a/Image1", QStringLiteral("viool, altviool, cello en contrabas")},
        {"frmMusivero6a2/Image2", QStringLiteral("een strijkstok met hars")},
        {"frmMusivero6a2/Image1", QStringLiteral("balalaika, sitar en koto")},
        {"frmMusivero6b/Image2", QStringLiteral("een kind dat op een blokfluit blaast")},
        {"frmMusivero6b/Image1", QStringLiteral("houtblazers en koperblazers")},
        {"frmMusivero6b2/Image2", QStringLiteral("kleppen en ventielen")},
        {"frmMusivero6b2/Image1", QStringLiteral("accordeon, mondharmonica en sheng")},
        {"frmMusivero6b3/Image2", QStringLiteral("vier soorten mondstukken")},
        {"frmMusivero6b4/Image2", QStringLiteral("het blaasgat van een dwarsfluit")},
        {"frmMusivero6b4/Image3", QStringLiteral("het mondstuk van een klarinet, met riet")},
        {"frmMusivero6b5/Image2", QStringLiteral("een dubbelriet van de hobo")},
        {"frmMusivero6b5/Image3", QStringLiteral("het ketelmondstuk van een trompet")},
        {"frmMusivero6c/Image2", QStringLiteral("een stok die op een trom slaat")},
        {"frmMusivero6c/Image1", QStringLiteral("slaginstrumenten met en zonder toonhoogte")},
        {"frmMusivero6c2/Image2", QStringLiteral("stokken, stokjes met vilt en borstels")},
        {"frmMusivero6c2/Image1", QStringLiteral("een trom en bekkens")},
        {"frmMusivero6c3/Image2", QStringLiteral("een drumstel")},
        {"frmMusivero6c3/Image1", QStringLiteral("slaginstrumenten uit de hele wereld")},
        {"frmMusivero6d2/Image1", QStringLiteral("een draailier")},
        {"frmMusivero6d3/Image1", QStringLiteral("een viola da gamba")},
        {"frmMusivero6d4/Image1", QStringLiteral("een citer")},
    };
    // A pair that is not listed gives an empty text. The monkey on frmMusivero6b3 is not in the
    // table, as that page passes its description itself.
    return shown.value(QByteArray(screen) + '/' + control);
}

const QString kOlderStrings =
    QStringLiteral("We namen ze hier op omdat ze terecht tot de muziekgeschiedenis behoren, maar helaas veel aan "
                   "belangstelling verloren.");
} // namespace

// A page is described by data: its heading, the glossary entry its word list button opens, and its
// layout. closes only changes the caption of the lower button from "Verder" to "Sluiten"; where
// that button leads is up to each page's cmdEinde_Click.
ExplanationPage::ExplanationPage(const char* className, const char* title, const char* glossaryCode, Layout layout,
                                 bool closes)
    : Screen(className, app::kCaption, colours::LightGreen), title_(title), glossaryCode_(glossaryCode),
      layout_(layout), closes_(closes)
{
}

// Builds what the pages have in common and then the parts that depend on the layout. Pages with
// more to show override this, call it first and add their own controls after it.
void ExplanationPage::build()
{
    // Kept in a variable because screen points into it, also from within the picture helper below.
    const QByteArray screenName = objectName().toLatin1(); // the class name, set by Screen
    const char* screen = screenName.constData();
    label("lblReken", kReken, {360, 0, 11175, 735}, font::arial(27.75, Bold), colours::Blue);
    const QString title = QString::fromUtf8(title_);
    const QFont heading = font::arial(18, Bold);
    const QFont panel = font::arial(14.25, Bold);
    // One control name finds both the spoken description and the picture file, so the two stay
    // together.
    auto picture = [&](const char* name, Twips at, bool border) {
        image(name, at, true, describe(screen, name), ui::contentPicture(screen, name), border);
    };
    // Sizes are set so that the parts clear the buttons, which run from 7440 to 8055. For the
    // older strings the text box starts at 2280 and is 5055 high, so it ends at 7335, 105 above
    // them.
    switch (layout_) {
    case Layout::OlderStrings:
    case Layout::OlderStringsNoScroll:
        label("Label2", kOlderStrings, {360, 720, 11295, 855}, heading, colours::Red);
        label("Label1", title, {360, 1680, 11175, 495}, heading, colours::DarkGreen);
        // The two layouts for older strings differ only in this scroll bar.
        textBox("Text1", ui::contentText(screen, "Text1"), {360, 2280, 7815, 5055}, panel,
                {.scrollBar = layout_ == Layout::OlderStrings});
        picture("Image1", {8280, 2280, 3375, 5055}, true);
        break;
    case Layout::Mouthpiece:
        label("Label2", title, {360, 720, 11175, 495}, heading, colours::DarkGreen);
        break; // the mouthpiece pages add their own pictures and labels
    // Takes Strings6a, Standard and the wind layouts. A new layout that is not given its own case
    // lands here too, and gets the Text1 box and Image2 but no Image1.
    default: {
        label("Label2", title, {360, 720, 11175, 495}, heading, colours::DarkGreen);
        const bool strings = layout_ == Layout::Strings6a;
        // The height leaves the same gap above the pictures in both cases: 1320 + 3495 = 4815 with
        // pictures at 4920, and 1320 + 3735 = 5055 with pictures at 5160, 105 each time.
        textBox("Text1", ui::contentText(screen, "Text1"), {360, 1320, 11175, strings ? 3495 : 3735}, panel, {});
        if (strings) {
            // The pictures reach down beside the buttons, so they must fit between them: this one
            // spans 1920 to 5055, between the word list button, which ends at 1695, and the middle
            // one, which starts at 5400. Image1 starts at 7080, past that button's end at 6855.
            picture("Image2", {1920, 4920, 3135, 3135}, true);
            picture("Image1", {7080, 4920, 4455, 3135}, false);
        } else {
            picture("Image2", {1920, 5160, 3255, 2895}, true);
            // Wind6b3 matches none of these and gets no Image1 here, because
            // frmMusivero6b3::build() makes its own, clickable one under that name.
            if (layout_ == Layout::Wind6b) picture("Image1", {7320, 5160, 3255, 2895}, false);
            else if (layout_ == Layout::Wind6b2) picture("Image1", {7080, 5160, 4455, 3015}, false);
            else if (layout_ == Layout::Standard) picture("Image1", {7080, 5160, 4455, 2895}, false);
        }
        break;
    }
    }
    onClick(button("cmdLijst", QStringLiteral("&WOORDEN- LIJST"), {360, 7440, 1335, 615}, font::arial(9.75, Bold),
                   colours::LightBlue),
            this, &ExplanationPage::cmdLijst_Click);
    // cmdEinde_Click is virtual, so this one connection reaches the handler of the actual page.
    onClick(button("cmdEinde", closes_ ? QStringLiteral("&Sluiten") : QStringLiteral("&Verder"),
                   {5400, 7440, 1455, 615}, font::arial(15.75)),
            this, &ExplanationPage::cmdEinde_Click);
}

void ExplanationPage::cmdLijst_Click()
{
    // Leave::Hide keeps this page loaded behind the glossary, where the other buttons unload it.
    // The code, "38" on the first strings page for instance, is put in txtLijst once the glossary
    // is shown and before this page hides.
    forwardTo<frmLijst>(
        *this, [this] { app::setReg(app::Register::txtLijst, QString::fromLatin1(glossaryCode_)); }, Leave::Hide);
}

// --- strings -------------------------------------------------------------------------------------

frmMusivero6a::frmMusivero6a()
    : ExplanationPage("frmMusivero6a", "Een woordje uitleg over de SNAARINSTRUMENTEN :", "38", Layout::Strings6a)
{
}
// The strings pages run from here to frmMusivero6a2 and on to the gallery frmMusivero7a. Each step
// makes a new page and unloads the one it leaves, so no page may count on an earlier one still
// being there.
void frmMusivero6a::cmdEinde_Click() { forwardTo<frmMusivero6a2>(*this); }

frmMusivero6a2::frmMusivero6a2()
    : ExplanationPage("frmMusivero6a2", "Nog wat meer uitleg over de SNAARINSTRUMENTEN :", "39", Layout::Standard)
{
}
void frmMusivero6a2::cmdEinde_Click() { forwardTo<frmMusivero7a>(*this); }

// --- wind ----------------------------------------------------------------------------------------

frmMusivero6b::frmMusivero6b()
    : ExplanationPage("frmMusivero6b", "Een woordje uitleg over de BLAASINSTRUMENTEN :", "41", Layout::Wind6b)
{
}
// The wind pages go on to frmMusivero6b2 and frmMusivero6b3; there the way splits into a gallery
// or the mouthpiece pages.
void frmMusivero6b::cmdEinde_Click() { forwardTo<frmMusivero6b2>(*this); }

frmMusivero6b2::frmMusivero6b2()
    : ExplanationPage("frmMusivero6b2", "Nog wat meer uitleg over de BLAASINSTRUMENTEN :", "42", Layout::Wind6b2)
{
}
void frmMusivero6b2::cmdEinde_Click() { forwardTo<frmMusivero6b3>(*this); }

frmMusivero6b3::frmMusivero6b3()
    : ExplanationPage("frmMusivero6b3", "Een woordje uitleg over MONDSTUKKEN :", "43", Layout::Wind6b3)
{
}

// The base builds the Wind6b3 layout with Image2 at the left; the label and the monkey fill the
// room to its right. Image2 ends at 1920 + 3255 = 5175 and the label starts at 5280.
void frmMusivero6b3::build()
{
    ExplanationPage::build();
    label("Label1", QStringLiteral("Klik op het aapje voor de soorten mondstukken"), {5280, 5280, 2175, 1935},
          font::arial(15.75, Bold), colours::Blue);
    ui::ImageBox* monkey =
        image("Image1", {7440, 5160, 3855, 2895}, true, QStringLiteral("aapje: toont de soorten mondstukken"),
              ui::contentPicture("frmMusivero6b3", "Image1"));
    showsHand(monkey);
    onClick(monkey, this, &frmMusivero6b3::Image1_Click);
}

void frmMusivero6b3::cmdEinde_Click()
{
    // The next screen is chosen by way of eenForm itself: txtBlaas2 "1" makes it the gallery
    // frmMusivero7b and "2" frmMusivero10b. handOff then gets whatever eenForm points to, and does
    // not unload this page when that is the page itself.
    frmStart& menu = app::mainMenu();
    if (app::reg(app::Register::txtBlaas2) == QStringLiteral("1")) menu.eenForm = &ui::New<frmMusivero7b>();
    if (app::reg(app::Register::txtBlaas2) == QStringLiteral("2")) menu.eenForm = &ui::New<frmMusivero10b>();
    // Without a wind choice (a page opened on its own) there is no gallery to go to: eenForm is still
    // this page, and it stays.
    handOff(*this, *menu.eenForm);
}

void frmMusivero6b3::Image1_Click()
{
    // WisselMuziek runs after frmMusivero6b4 is shown and before this page is unloaded. It is
    // called again when frmMusivero6b5 leads back here, so the two calls belong together.
    forwardTo<frmMusivero6b4>(*this, [] { app::WisselMuziek(); });
}

// The upper picture has a fixed place, so only the lower picture and its text are passed in. The
// sounds are kept as plain pointers and read at each click, so they must outlive the page, as
// string literals do.
MouthpiecePage::MouthpiecePage(const char* className, const char* title, const char* glossaryCode,
                               const char16_t* upperSound, const char16_t* lowerSound, Twips lowerPicture,
                               Twips lowerLabel, bool closes)
    : ExplanationPage(className, title, glossaryCode, Layout::Mouthpiece, closes), upperSound_(upperSound),
      lowerSound_(lowerSound), lowerPicture_(lowerPicture), lowerLabel_(lowerLabel)
{
}

// The base adds only the title and the two buttons for this layout, so the pictures, their texts
// and the hint are made here.
void MouthpiecePage::build()
{
    ExplanationPage::build();
    const QByteArray screenName = objectName().toLatin1(); // the class name, set by Screen
    const char* screen = screenName.constData();
    label("Label4", QStringLiteral("Klik op de afbeelding voor het geluid."), {360, 1200, 11175, 495},
          font::arial(18, Bold), colours::Red);
    ui::ImageBox* upper = image(Image2, {360, 2160, 2625, 1335}, true, describe(screen, "Image2"),
                                ui::contentPicture(screen, "Image2"), true);
    ui::ImageBox* lower =
        image(Image3, lowerPicture_, true, describe(screen, "Image3"), ui::contentPicture(screen, "Image3"), true);
    // Both pictures are clickable: each one plays its own sound.
    for (ui::ImageBox* img : {upper, lower}) showsHand(img);
    onClick(upper, this, &MouthpiecePage::Image2_Click);
    onClick(lower, this, &MouthpiecePage::Image3_Click);
    const QFont f = font::arial(14.25, Bold);
    // The explanations are reached by Tab like the text panels of the other pages (before the pictures,
    // which come last on every screen).
    ui::readableByKeyboard(label(Label1, ui::contentText(screen, "Label1"),
                                 {3240, 2160, 8295, lowerLabel_.top - 2160 - 120}, f, colours::Blue));
    // The lower text sets the height of the upper one, which ends 120 above it. On frmMusivero6b4
    // it starts at 4440, so the upper one is 4440 - 2160 - 120 = 2160 high and ends at 4320; on
    // frmMusivero6b5 the sum is 5040 - 2160 - 120 = 2760.
    ui::readableByKeyboard(label(Label3, ui::contentText(screen, "Label3"), lowerLabel_, f, colours::Blue));
}

void MouthpiecePage::Image2_Click()
{
    // SpeelVoorbeeld takes no argument and reads this register, so it must be set before the call:
    // "1" for the upper picture, "2" for the lower.
    app::setReg(app::Register::txtBlaas, QStringLiteral("1"));
    SpeelVoorbeeld();
}

void MouthpiecePage::Image3_Click()
{
    app::setReg(app::Register::txtBlaas, QStringLiteral("2"));
    SpeelVoorbeeld();
}

void MouthpiecePage::SpeelVoorbeeld()
{
    // This is the player that the pages share, so it is stopped before it gets another file. A
    // second click on the same picture starts its sound again in the same way.
    audio::MediaPlayer& player = app::MediaPlayer2();
    player.stop();
    // Any other value in txtBlaas would leave the player's file as it was and play that; both
    // click handlers set "1" or "2" first.
    if (app::reg(app::Register::txtBlaas) == QStringLiteral("1"))
        player.setFileName(platform::mediaFile(QString::fromUtf16(upperSound_)));
    if (app::reg(app::Register::txtBlaas) == QStringLiteral("2"))
        player.setFileName(platform::mediaFile(QString::fromUtf16(lowerSound_)));
    player.play();
}

// The upper picture plays the first sound and the lower one the second. The lower text runs from
// 4440 to 7335, which keeps it above the buttons at 7440.
frmMusivero6b4::frmMusivero6b4()
    : MouthpiecePage("frmMusivero6b4", "Een woordje uitleg over MONDSTUKKEN :", "45", u"\\Geluid2\\dwarsfluit.mp3",
                     u"\\Geluid2\\saxofoon.mp3", {960, 4440, 1545, 2295}, {3240, 4440, 8295, 2895}, false)
{
}

void frmMusivero6b4::cmdEinde_Click()
{
    // The player belongs to the application and not to the page, so an example still sounding
    // would go on after the page is gone.
    app::MediaPlayer2().stop();
    forwardTo<frmMusivero6b5>(*this);
}

frmMusivero6b5::frmMusivero6b5()
    : MouthpiecePage("frmMusivero6b5", "Een woordje uitleg over MONDSTUKKEN (deel 2) :", "46", u"\\Geluid2\\hobo.mp3",
                     u"\\Geluid2\\trompet.mp3", {360, 5040, 2505, 1335}, {3240, 5040, 8295, 2295}, true)
{
}

void frmMusivero6b5::cmdEinde_Click()
{
    app::MediaPlayer2().stop();
    // Makes a new frmMusivero6b3, as the earlier one was unloaded when its picture was clicked.
    // The gallery choice is still there for it: it is kept in txtBlaas2, while the mouthpiece
    // pages write only txtBlaas.
    forwardTo<frmMusivero6b3>(*this, [] { app::WisselMuziek(); });
}

// --- percussion ----------------------------------------------------------------------------------

frmMusivero6c::frmMusivero6c()
    : ExplanationPage("frmMusivero6c", "Een woordje uitleg over de SLAGINSTRUMENTEN :", "47", Layout::Standard)
{
}
// The percussion pages run in one line through frmMusivero6c2 and frmMusivero6c3 to the gallery
// frmMusivero7c, all three in the Standard layout.
void frmMusivero6c::cmdEinde_Click() { forwardTo<frmMusivero6c2>(*this); }

frmMusivero6c2::frmMusivero6c2()
    : ExplanationPage("frmMusivero6c2", "Nog wat meer uitleg over de SLAGINSTRUMENTEN :", "48", Layout::Standard)
{
}
void frmMusivero6c2::cmdEinde_Click() { forwardTo<frmMusivero6c3>(*this); }

frmMusivero6c3::frmMusivero6c3()
    : ExplanationPage("frmMusivero6c3", "Nog wat meer uitleg over de SLAGINSTRUMENTEN :", "49", Layout::Standard)
{
}
void frmMusivero6c3::cmdEinde_Click() { forwardTo<frmMusivero7c>(*this); }

// --- older strings, from the second strings gallery ----------------------------------------------

frmMusivero6d2::frmMusivero6d2()
    : ExplanationPage("frmMusivero6d2", "Een woordje uitleg over enkele SNAARINSTRUMENTEN :", "72",
                      Layout::OlderStrings)
{
}
// These three pages lead to the gallery frmMusivero10a by way of frmMusivero6d3 and
// frmMusivero6d4.
void frmMusivero6d2::cmdEinde_Click() { forwardTo<frmMusivero6d3>(*this); }

frmMusivero6d3::frmMusivero6d3()
    : ExplanationPage("frmMusivero6d3", "Een woordje uitleg over enkele SNAARINSTRUMENTEN :", "73",
                      Layout::OlderStrings)
{
}
void frmMusivero6d3::cmdEinde_Click() { forwardTo<frmMusivero6d4>(*this); }

// The last of the three: its text box has no scroll bar, and its button says "Sluiten" because it
// leads to the gallery and not to another explanation.
frmMusivero6d4::frmMusivero6d4()
    : ExplanationPage("frmMusivero6d4", "Een woordje uitleg over enkele SNAARINSTRUMENTEN :", "74",
                      Layout::OlderStringsNoScroll, true)
{
}
void frmMusivero6d4::cmdEinde_Click() { forwardTo<frmMusivero10a>(*this); }
