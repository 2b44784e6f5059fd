// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/glossary/frmLijst.h"

#include "catalogue/Catalogue.h"
#include "glossary/WordList.h"
#include "platform/Log.h"
#include "ui/MessageBox.h"
#include "screens/Common.h"
#include "screens/browse/ExplanationPages.h"
#include "screens/frame/frmStart.h"
#include "screens/glossary/frmHelp.h"

using namespace screens;

namespace {

// Shown by cboZoek_Click when a word has no meaning. The button named in the text must keep the
// caption build() gives cmdHelp, or the message sends the child to a button that isn't there.
const QString kSorry = QStringLiteral(
    "Sorry vriendje !  Er is blijkbaar iets niet in orde ! Klik even op de knop 'HELP MIJ' om te kijken wat het "
    "probleem kan zijn ! ");

// The page each glossary return code names, tried in this order.
struct Return {
    const char* code;
    ui::Screen& (*page)();
};
// Gives each page class a plain function of the same type, so kReturns can hold them side by side
// and a page is asked for only when its code is chosen.
template <class T> ui::Screen& pageOf() { return ui::Default<T>(); }
const Return kReturns[] = {
    {"38", &pageOf<frmMusivero6a>},  {"39", &pageOf<frmMusivero6a2>}, {"41", &pageOf<frmMusivero6b>},
    {"42", &pageOf<frmMusivero6b2>}, {"43", &pageOf<frmMusivero6b3>}, {"45", &pageOf<frmMusivero6b4>},
    {"46", &pageOf<frmMusivero6b5>}, {"47", &pageOf<frmMusivero6c>},  {"48", &pageOf<frmMusivero6c2>},
    {"49", &pageOf<frmMusivero6c3>}, {"72", &pageOf<frmMusivero6d2>}, {"73", &pageOf<frmMusivero6d3>},
    {"74", &pageOf<frmMusivero6d4>},
};

} // namespace

frmLijst::frmLijst() : Screen("frmLijst", app::kCaption, colours::LightGreen) {}

void frmLijst::build()
{
    label("lblReken", kReken, {360, 0, 11175, 735}, font::arial(27.75, Bold), colours::Blue);
    label("lblBoom", QStringLiteral("Klik in de lijst op het woord dat je zoekt."), {360, 720, 10095, 615},
          font::arial(26.25, Bold), colours::DarkRed);
    label("Label3", QStringLiteral("Tik enkele beginletters in als je het woord niet ziet."), {4320, 1440, 7095, 495},
          font::arial(14.25, Bold), colours::Red);
    ui::Label* zoek = label(lblZoek, QStringLiteral("Wil je de betekenis ervan ?"), {4320, 1920, 4815, 495},
                            font::arial(18, Bold), colours::Blue);
    ui::Label* zoek2 = label(lblZoek2, QStringLiteral("Klik dan even op "), {4320, 2520, 3015, 495},
                             font::arial(18, Bold), colours::Blue);
    // The question and the ZOEKEN button stay out of sight until cboZoek_Click has a word to ask
    // about; cboZoek_Change hides them again.
    zoek->setVisible(false);
    zoek2->setVisible(false);
    image("Image2", {4680, 5160, 3255, 2055}, true, QStringLiteral("woordenboek"),
          ui::contentPicture("frmLijst", "Image2"));
    image("Image1", {8040, 5160, 3495, 2055}, true, QStringLiteral("kat met vergrootglas"),
          ui::contentPicture("frmLijst", "Image1"));

    // Created in the designed keyboard order: ZOEKEN, the hidden meanings, HELP MIJ, the words,
    // MUZIEK AAN/UIT, the answer, Sluiten.
    ui::Button* zoeken =
        button(cmdZoek, QStringLiteral("&ZOEKEN"), {7440, 2400, 1575, 615}, font::arial(15.75, Bold), colours::Yellow);
    zoeken->setVisible(false);
    zoeken->setEnabled(false);
    onClick(zoeken, this, &frmLijst::cmdZoek_Click);
    hiddenList(lstKolom2);
    ui::Button* help = button("cmdHelp", QStringLiteral("&HELP MIJ"), {1920, 7440, 1335, 615}, font::arial(9.75, Bold),
                              colours::LightBlue);
    onClick(help, this, &frmLijst::cmdHelp_Click);
    ui::ComboBox* words = comboBox(cboZoek, {360, 1440, 3855, 5790}, font::arial(14.25, Bold),
                                   QStringLiteral("woordenlijst"), QStringLiteral("woord zoeken"));
    connect(words, &ui::ComboBox::clicked, this, [this] { cboZoek_Click(); });
    connect(words, &ui::ComboBox::changed, this, [this] { cboZoek_Change(); });
    ui::Button* music = button("cmdMediaPlayer", QStringLiteral("&MUZIEK AAN/UIT"), {360, 7440, 1335, 615},
                               font::arial(9.75, Bold), colours::LightBlue);
    onClick(music, this, &frmLijst::cmdMediaPlayer_Click);
    sayMusicState(music);
    ui::TextBox* answer = textBox(txtZoek1, QString(), {4320, 3120, 7335, 1935}, font::arial(15.75, Bold),
                                  {.scrollBar = false, .accessibleName = QStringLiteral("betekenis")});
    answer->setVisible(false);
    ui::Button* close = button("cmdEinde", QStringLiteral("&Sluiten"), {5400, 7440, 1455, 615}, font::arial(15.75));
    onClick(close, this, &frmLijst::cmdEinde_Click);
    for (ui::Button* b : {zoeken, help, music, close}) words->takeTypingFrom(b);
    words->takeTypingFrom(answer);
    // The hidden list was created between ZOEKEN and HELP MIJ. These two calls chain ZOEKEN, HELP
    // MIJ and the words directly, so the hidden list no longer sits between them.
    setTabOrder(zoeken, help);
    setTabOrder(help, words);
    // ZOEKEN comes first in the order but is still hidden and disabled, so the keyboard starts on
    // HELP MIJ.
    help->setFocus();
}

void frmLijst::Load()
{
    // Read afresh at every load, so a changed word list shows the next time.
    const glossary::WordList list = glossary::load(platform::toLocalPath(platform::mediaFile(u"\\Data\\Lijst.txt")));
    // Problems in the word list only go to the log; the words that were read are still added
    // below.
    for (const QString& problem : list.problems) qCWarning(lcGlossary).noquote() << problem;
    auto* words = find<ui::ComboBox>(cboZoek);
    auto* meanings = find<ui::ListBox>(lstKolom2);
    // The row number is the only link between a word and its meaning, so both lists must grow in
    // the same step. The count comes from the words, so list.meanings needs at least as many
    // entries.
    for (qsizetype i = 0; i < list.words.size(); ++i) {
        words->addItem(list.words[i]);
        meanings->addItem(list.meanings[i]);
    }
}

void frmLijst::cboZoek_Click()
{
    auto* words = find<ui::ComboBox>(cboZoek);
    auto* meanings = find<ui::ListBox>(lstKolom2);
    // Picking row 3 of the words selects row 3 of the hidden list, whose text is then the meaning.
    meanings->setListIndex(words->listIndex());
    // Only fills the answer field; cmdZoek_Click is what brings it into view.
    setText(txtZoek1, meanings->text());
    control(txtZoek1)->setAccessibleName(QStringLiteral("betekenis van ") + words->text());
    setVisibleOf(lblZoek, true);
    setVisibleOf(lblZoek2, true);
    setEnabledOf(cmdZoek, true);
    setVisibleOf(cmdZoek, true);
    // An empty meaning counts as a failed search: after the message the search field is emptied
    // and gets the keyboard back for another try.
    if (text(txtZoek1).isEmpty()) {
        ui::msgBox(kSorry, ui::OkOnly);
        words->setText(QString());
        words->setFocus();
    }
}

// Undoes what cboZoek_Click and cmdZoek_Click put on view, so the meaning of an earlier word does
// not stay beside a newly typed one.
void frmLijst::cboZoek_Change()
{
    setText(txtZoek1, QString());
    setVisibleOf(txtZoek1, false);
    setVisibleOf(lblZoek, false);
    setVisibleOf(lblZoek2, false);
    setEnabledOf(cmdZoek, false);
    setVisibleOf(cmdZoek, false);
}

void frmLijst::cmdZoek_Click()
{
    // Must come before the focus call, since a hidden field cannot take the keyboard.
    setVisibleOf(txtZoek1, true);
    // The meaning takes the keyboard, so a screen reader reads it at once; typing goes back to the search.
    control(txtZoek1)->setFocus(Qt::OtherFocusReason);
}

void frmLijst::cmdHelp_Click()
{
    ui::Screen& next = ui::New<frmHelp>();
    // frmHelp reads this register when it closes and shows the word list again only if it holds
    // "1".
    app::setReg(app::Register::txtHelp, QStringLiteral("1"));
    handOff(
        *this, next, [] {}, Leave::Hide);
}

void frmLijst::cmdMediaPlayer_Click() { app::WisselMuziek(); }

void frmLijst::cmdEinde_Click()
{
    // The code of the page to go back to: "43" shows frmMusivero6b3, while "44" or an empty text
    // matches no row and ends at the main menu. The codes in kReturns differ, so at most one page
    // is shown.
    const QString code = app::reg(app::Register::txtLijst);
    bool shown = false;
    for (const Return& r : kReturns) {
        if (code == QLatin1String(r.code)) {
            r.page().show();
            shown = true;
        }
    }
    // A word list opened without a page behind it returns to the main menu rather than to nothing.
    if (!shown) app::mainMenu().show();
    // Comes last, so the next screen is already up when this one goes.
    unload();
}
