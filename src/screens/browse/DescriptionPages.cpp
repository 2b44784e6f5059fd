// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/browse/DescriptionPages.h"

#include "catalogue/Catalogue.h"
#include "audio/MediaPlayer.h"
#include "screens/Common.h"
#include "screens/browse/PicturePages.h"
#include "screens/frame/frmStart.h"

using namespace screens;

// Shows the text about one instrument and leads on to its picture and sound. The family letter
// given here picks the rows of the catalogue that build() and both Kies methods walk through; the
// subclasses add the next page and, for strings, the piano step. The choice travels in registers:
// cmdEinde_Click copies txtMusivero1 to txtMusivero2, then the sound is chosen by the copy and the
// picture by the original. That happens after the new page has become eenForm, because the
// picture, the names and the piano controls are set through it.
DescriptionPage::DescriptionPage(const char* className, char family)
    : Screen(className, app::kCaption, colours::LightGreen), family_(family)
{
}

void DescriptionPage::build()
{
    // Held in a variable of its own because screen points into it and is used down to the end of
    // the method.
    const QByteArray screenName = objectName().toLatin1(); // the class name, set by Screen
    const char* screen = screenName.constData();
    label("lblReken", kReken, {360, 0, 11175, 735}, font::arial(27.75, Bold), colours::Blue);
    label("Label2", QStringLiteral("Klik op de knop 'Verder' voor een afbeelding en het geluid."),
          {360, 720, 11175, 495}, font::arial(18, Bold), colours::DarkGreen);
    // Starts empty; the texts themselves are in the hidden boxes made at the end.
    textBox(txtInfo, QString(), {360, 1200, 11295, 5535}, font::arial(14.25, Bold),
            {.accessibleName = QStringLiteral("uitleg over het instrument")});
    // Family 'c' has its staff picture under another control name and at another size. It is
    // decoration, so screen readers skip it in both cases.
    if (family_ == 'c')
        ui::hideFromReaders(image("Image3", {360, 6720, 11145, 675}, true, QStringLiteral("notenbalk"),
                                  ui::contentPicture(screen, "Image3")));
    else
        ui::hideFromReaders(image("Image1", {360, 6840, 11145, 435}, true, QStringLiteral("notenbalk"),
                                  ui::contentPicture(screen, "Image1")));
    // This button has no handler: it changes nothing, also by its access key.
    ui::Button* music = button("cmdMediaPlayer", QStringLiteral("&MUZIEK AAN/UIT"), {360, 7440, 1335, 615},
                               font::arial(9.75, Bold), colours::LightBlue);
    sayMusicState(music);
    ui::Button* verder = button("cmdEinde", QStringLiteral("&Verder"), {5400, 7440, 1455, 615}, font::arial(15.75));
    onClick(verder, this, &DescriptionPage::cmdEinde_Click);
    // The keyboard starts on the button that goes on; the one beside it does nothing here.
    tabFrom(verder, music);
    // The descriptions, one hidden box per instrument of the family.
    for (const catalogue::Instrument& row : catalogue::family(family_)) {
        // The code makes the control name, and that name also finds the text: code "8" gives the
        // box "txt8". Codes must therefore be unique within a family.
        const QString code = QString::fromUtf16(row.code);
        const ui::ControlName name = descriptionBox(code);
        ui::TextBox* box =
            textBox(name, ui::contentText(screen, name), {0, 0, 5655, 735}, font::arial(14.25, Bold), {});
        box->setVisible(false);
        ui::hideFromReaders(box);
        // On the strings page the first three boxes are enabled, all others disabled.
        box->setEnabled(family_ == 'a' && (code == u"1" || code == u"2" || code == u"3"));
    }
}

void DescriptionPage::nameInstrument(ui::Screen& page, const catalogue::Instrument& row)
{
    // Static and given the page, so that it can name a page from outside; the text control and the
    // title get the same instrument name.
    const QString name = QString::fromUtf16(row.name);
    page.setAccessibleNameOf(txtInfo, QStringLiteral("uitleg over het instrument ") + name);
    ui::setSpokenTitle(&page, QStringLiteral("uitleg: ") + name);
}

ui::ControlName DescriptionPage::descriptionBox(QStringView code)
{
    return ui::ControlName(QByteArrayLiteral("txt") + code.toLatin1());
}

void DescriptionPage::cmdEinde_Click()
{
    app::WisselMuziek();
    // handOff shows the new page first, then runs these steps, and unloads this page last, so the
    // captured this is still valid in them.
    handOff(*this, newPicturePage(), [this] {
        // Must come before KiesGeluid, which reads txtMusivero2; otherwise it would go by the
        // former value there.
        app::setReg(app::Register::txtMusivero2, app::reg(app::Register::txtMusivero1));
        KiesGeluid();
        KiesAfbeelding();
        app::MediaPlayer2().play();
    });
}

void DescriptionPage::KiesGeluid()
{
    const QString code = app::reg(app::Register::txtMusivero2);
    // When no row has the code, the player keeps the file it had.
    for (const catalogue::Instrument& row : catalogue::family(family_)) {
        if (code == QStringView(row.code)) app::MediaPlayer2().setFileName(platform::mediaFile(row.sound));
    }
}

void DescriptionPage::KiesAfbeelding()
{
    const QString code = app::reg(app::Register::txtMusivero1);
    for (const catalogue::Instrument& row : catalogue::family(family_)) {
        // Comes before the comparison, so it runs whenever the walk reaches row "8", whatever was
        // chosen. The override for strings therefore tests the choice itself.
        if (QStringView(row.code) == u"8") pianoStep();
        if (code == QStringView(row.code)) {
            // eenForm is already the new picture page here. Called before the hand-off, this would
            // put the picture on the wrong screen.
            app::mainMenu().eenForm->setPicture(
                PicturePage::imgInstrument,
                picture::Picture::load(
                    catalogue::join(platform::programFolder(), catalogue::kBeeld3.name, row.detailPicture)));
            PicturePage::nameInstrument(*app::mainMenu().eenForm, row);
        }
    }
}

frmMusivero8a::frmMusivero8a() : DescriptionPage("frmMusivero8a", 'a') {}
ui::Screen& frmMusivero8a::newPicturePage() { return ui::New<frmMusivero9a>(); }

void frmMusivero8a::pianoStep()
{
    // Reads the copy in txtMusivero2, so cmdEinde_Click must have set it. Only choice "8" offers
    // the extra button and label.
    if (app::reg(app::Register::txtMusivero2) != QStringLiteral("8")) return;
    // The control names below are those of frmMusivero9a, which newPicturePage made and handOff
    // put in eenForm.
    ui::Screen* page = app::mainMenu().eenForm;
    page->setEnabledOf(frmMusivero9a::Command1, true);
    page->setVisibleOf(frmMusivero9a::Command1, true);
    page->setEnabledOf(frmMusivero9a::Label3, true);
    page->setVisibleOf(frmMusivero9a::Label3, true);
}

frmMusivero8b::frmMusivero8b() : DescriptionPage("frmMusivero8b", 'b') {}
// Wind needs no pianoStep of its own: the empty one of the base class runs for its row "8", if it
// has one.
ui::Screen& frmMusivero8b::newPicturePage() { return ui::New<frmMusivero9b>(); }

frmMusivero8c::frmMusivero8c() : DescriptionPage("frmMusivero8c", 'c') {}
ui::Screen& frmMusivero8c::newPicturePage() { return ui::New<frmMusivero9c>(); }
