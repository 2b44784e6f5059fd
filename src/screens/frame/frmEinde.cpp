// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/frame/frmEinde.h"

#include "screens/Common.h"

using namespace screens;

// Shows the farewell, speaks it to a screen reader and ends the program. The main menu shows the
// screen first and fills in the name afterwards; the change of that text is what composes the
// spoken title. The timer then fires once and ends the program, at once or after the time a reader
// still needs.
frmEinde::frmEinde() : Screen("frmEinde", app::kCaption, colours::LightGreen) {}

void frmEinde::build()
{
    ui::hideFromReaders(image(imgKat, {2640, 0, 6375, 6015}, true, QStringLiteral("kat met een viool")));
    label("Label2", QStringLiteral("Bedankt,  "), {3960, 6240, 1455, 375}, font::arial(15.75, Bold), colours::Red);
    // simplified() in the handler below trims the name and folds the runs of spaces that lay out
    // the thanks, so "waard ?" and "Fijn" end up one space apart.
    ui::TextLine* name =
        textLine(txtNaam2, {5520, 6120, 3375, 465}, font::arial(18, Bold), colours::Purple, colours::LightGreen);
    name->setAccessibleName(QStringLiteral("je naam"));
    name->setFrame(false);
    ui::showAsText(name);
    ui::Label* thanks =
        label("Label1",
              QStringLiteral("Vond je het de moeite waard ?                  Fijn zo !                Bedankt voor je "
                             "moeite en ...          tot een volgende keer !"),
              {3960, 6600, 4815, 1455}, font::arial(15.75, Bold), colours::Red);
    // A screen reader says the whole farewell, the child's name in it, as the screen opens.
    connect(name, &ui::TextLine::textChanged, this, [this, thanks](const QString& who) {
        ui::setSpokenTitle(this, QStringLiteral("Bedankt, %1. %2").arg(who.simplified(), thanks->text().simplified()));
    });
    onTick(addTimer(Timer1, 3500), this, &frmEinde::Timer1_Timer);
}

void frmEinde::Load()
{
    setPicture(imgKat, picture::Picture::load(platform::programFolder() + QStringLiteral("\\Beeld")
                                              + QStringLiteral("\\kat1.gif")));
}

void frmEinde::Timer1_Timer()
{
    if (timer(Timer1)->interval() != 3500) return;
    // Stopped first, so that no second tick arrives while the delayed end is pending. That delay
    // is bound to this screen: Qt drops it if the screen is destroyed before then.
    timer(Timer1)->stop();
    // Someone listening to a screen reader hears the farewell to its end before the program goes.
    const int more = ui::readerTimeLeft(ui::spokenTitle(this), 3500);
    if (more <= 0) ui::end();
    else QTimer::singleShot(more, this, [] { ui::end(); });
}
