// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/frame/frmInleiding.h"

#include "screens/Common.h"
#include "screens/frame/frmStart.h"

using namespace screens;

frmInleiding::frmInleiding() : Screen("frmInleiding", app::kCaption, colours::LightGreen) {}

void frmInleiding::build()
{
    label("lblReken", kReken, {360, 0, 10215, 735}, font::arial(27.75, Bold), colours::Blue);
    label("Label2", QStringLiteral("EEN KORTE INLEIDING."), {360, 720, 9615, 495}, font::arial(18, Bold), colours::Red);
    textBox(Text1, ui::contentText("frmInleiding", "Text1"), {360, 1320, 11175, 6015}, font::arial(14.25, Bold),
            {.colour = colours::Blue,
             .background = colours::LightGreen,
             .border = false,
             .scrollBar = false,
             .accessibleName = QStringLiteral("inleiding")});
    onClick(button(cmdEinde, QStringLiteral("&Verder"), {5400, 7440, 1455, 615}, font::arial(15.75)), this,
            &frmInleiding::cmdEinde_Click);
    // The introduction has the keyboard when it appears, so a screen reader reads it at once; Enter
    // still goes on, wherever the keyboard is.
    focusOn(Text1);
    ui::setSpokenText(this, text(Text1).simplified());
    enterPresses(Text1, cmdEinde);
}

void frmInleiding::cmdEinde_Click()
{
    frmStart& menu = ui::Default<frmStart>();
    menu.show();
    menu.focusOn(frmStart::txtNaam);
    unload();
}
