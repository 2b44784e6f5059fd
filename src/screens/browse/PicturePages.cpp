// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/browse/PicturePages.h"

#include "catalogue/Catalogue.h"
#include "audio/MediaPlayer.h"
#include "screens/Common.h"
#include "screens/browse/Galleries.h"
#include "screens/frame/frmStart.h"

using namespace screens;

namespace {
// The gallery return codes each family's page knows: first and second gallery.
QString firstCode(char family) { return QString::number(family == 'a' ? 1 : family == 'b' ? 3 : 5); }
// Must agree with the returnCode values of the gallery designs. A family other than 'a' or 'b' is
// treated as 'c', giving 5 and 6.
QString secondCode(char family) { return QString::number(family == 'a' ? 2 : family == 'b' ? 4 : 6); }
} // namespace

// catTop is the only measure in which the shared layout differs: 2640 for family 'a' and 2520 for
// the other two.
PicturePage::PicturePage(const char* className, char family, int catTop)
    : Screen(className, app::kCaption, colours::LightGreen), family_(family), catTop_(catTop)
{
}

void PicturePage::build()
{
    label("lblReken", kReken, {360, 0, 11175, 735}, font::arial(27.75, Bold), colours::Blue);
    label("Label2", QStringLiteral("Als je het geluid nog eens wil horen, klik je op de knop 'MUZIEK'"),
          {360, 720, 11175, 495}, font::arial(18, Bold), colours::DarkGreen);
    // The cat is decoration, so screen readers skip it. The pages of the three families share the
    // picture stored under frmMusivero9a.
    ui::hideFromReaders(image("Image1", {8520, catTop_, 2970, 4980}, true,
                              QStringLiteral("kat met hoge hoed die viool speelt"),
                              ui::contentPicture("frmMusivero9a", "Image1")));
    // Shown at its own size, top left at 360,1320; it lies over the cat where it is large.
    image(imgInstrument, {360, 1320, 0, 0}, false, QStringLiteral("het instrument"));
    onClick(button("cmdMediaPlayer", QStringLiteral("&MUZIEK"), {360, 7440, 1335, 615}, font::arial(9.75, Bold),
                   colours::LightBlue),
            this, &PicturePage::cmdMediaPlayer_Click);
    onClick(button("cmdEinde", QStringLiteral("&Sluiten"), {5400, 7440, 1455, 615}, font::arial(15.75)), this,
            &PicturePage::cmdEinde_Click);
}

// Replaces the general text "het instrument" given in build() with the real name, so the page must
// have been built before this is called.
void PicturePage::nameInstrument(ui::Screen& page, const catalogue::Instrument& row)
{
    const QString name = QString::fromUtf16(row.name);
    page.setAccessibleNameOf(imgInstrument, name);
    ui::setSpokenTitle(&page, QStringLiteral("afbeelding en geluid: ") + name);
}

// Looks up the sound at each click from the code in txtMusivero2. If no instrument of the family
// has that code, the player keeps the file it had and plays that one.
void PicturePage::cmdMediaPlayer_Click()
{
    audio::MediaPlayer& player = app::MediaPlayer2();
    player.stop();
    const QString code = app::reg(app::Register::txtMusivero2);
    for (const catalogue::Instrument& row : catalogue::family(family_)) {
        if (code == QStringView(row.code)) player.setFileName(platform::mediaFile(row.sound));
    }
    player.play();
}

// Chooses the gallery from the code in txtSluiten. On a family 'b' page, "4" differs from
// firstCode "3" but equals secondCode, so frmMusivero10b opens. A code of another family matches
// neither and leaves eenForm as it was.
void PicturePage::cmdEinde_Click()
{
    app::MediaPlayer2().stop();
    frmStart& menu = app::mainMenu();
    const QString code = app::reg(app::Register::txtSluiten);
    // firstGallery() and secondGallery() create a new screen on each call, so they are called only
    // once a code has matched.
    if (code == firstCode(family_)) menu.eenForm = &firstGallery();
    if (code == secondCode(family_)) menu.eenForm = &secondGallery();
    // A page opened without a gallery behind it goes back to the family's first gallery.
    if (menu.eenForm == this) menu.eenForm = &firstGallery();
    // eenForm must hold the target by now. What follows uses only the menu and the registers, no
    // members of this page.
    handOff(*this, *menu.eenForm, [] { app::WisselMuziek(); });
    // The keyboard comes back to the picture the child chose, so the next one is an arrow key away.
    if (auto* gallery = dynamic_cast<Gallery*>(menu.eenForm.data()))
        gallery->focusInstrument(app::reg(app::Register::txtMusivero2));
}

frmMusivero9a::frmMusivero9a() : PicturePage("frmMusivero9a", 'a', 2640) {}

void frmMusivero9a::build()
{
    // The base page comes first, so that the piano picture is added after imgInstrument, which has
    // the same top left corner.
    PicturePage::build();
    image(imgPiano2, {360, 1320, 6615, 5925}, true,
          QStringLiteral("binnenkant van een piano met stempennen, hamers, klavier, "
                         "snaren, klankkast en pedalen"),
          ui::contentPicture("frmMusivero9a", "imgPiano2"));
    label(Label3, QStringLiteral("Meer informatie"), {9120, 1320, 2295, 375}, font::arial(14.25, Bold), colours::Blue);
    ui::Button* button1 = button(Command1, QStringLiteral("binnenzijde"), {9240, 1800, 1935, 615}, font::arial(15.75),
                                 colours::BrightGreen);
    // These start both hidden and disabled, so at first the page offers just what the pages of the
    // other families do.
    for (const ui::ControlName& hidden : {imgPiano2, Label3, Command1}) {
        setVisibleOf(hidden, false);
        setEnabledOf(hidden, false);
    }
    onClick(button1, this, &frmMusivero9a::Command1_Click);
}

// Swaps the instrument for the view inside the piano. The button and its label vanish too, so the
// swap runs one way; the page has no step back to the first picture.
void frmMusivero9a::Command1_Click()
{
    setEnabledOf(imgInstrument, false);
    setVisibleOf(imgInstrument, false);
    setEnabledOf(imgPiano2, true);
    setVisibleOf(imgPiano2, true);
    setEnabledOf(Command1, false);
    setVisibleOf(Command1, false);
    setEnabledOf(Label3, false);
    setVisibleOf(Label3, false);
}

// The pair must follow the codes of the family: the first gallery belongs to "1" and the second to
// "2".
ui::Screen& frmMusivero9a::firstGallery() { return ui::New<frmMusivero7a>(); }
ui::Screen& frmMusivero9a::secondGallery() { return ui::New<frmMusivero10a>(); }

frmMusivero9b::frmMusivero9b() : PicturePage("frmMusivero9b", 'b', 2520) {}
ui::Screen& frmMusivero9b::firstGallery() { return ui::New<frmMusivero7b>(); }
ui::Screen& frmMusivero9b::secondGallery() { return ui::New<frmMusivero10b>(); }

frmMusivero9c::frmMusivero9c() : PicturePage("frmMusivero9c", 'c', 2520) {}
ui::Screen& frmMusivero9c::firstGallery() { return ui::New<frmMusivero7c>(); }
ui::Screen& frmMusivero9c::secondGallery() { return ui::New<frmMusivero10c>(); }
