// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/frame/frmInfo.h"

#include "screens/Common.h"
#include "screens/frame/frmInfo2.h"
#include "screens/frame/frmStart.h"

using namespace screens;

// Shows the user guide, with a button to the goals screen and one that closes it, bringing the
// main menu back if the menu opened it.
frmInfo::frmInfo() : Screen("frmInfo", kInfoCaption, colours::LightGrey) {}

void frmInfo::build()
{
    textBox("Text1", ui::contentText("frmInfo", "Text1"), {600, 360, 10935, 6975}, font::arial(12, Bold),
            {.accessibleName = QStringLiteral("uitleg over het programma")});
    onClick(button("cmdEinde", QStringLiteral("&Sluiten"), {5400, 7440, 1455, 615}, font::arial(15.75)), this,
            &frmInfo::cmdEinde_Click);
    // The right edge, 8640 + 2895 = 11535, lines up with that of the text box, 600 + 10935.
    onClick(button("Command1", QStringLiteral("&DOELSTELLINGEN"), {8640, 7440, 2895, 615}, font::arial(14.25, Bold),
                   colours::BrightGreen),
            this, &frmInfo::Command1_Click);
}

void frmInfo::Command1_Click()
{
    forwardTo<frmInfo2>(
        *this, [] {}, Leave::Hide);
}

void frmInfo::cmdEinde_Click()
{
    // The main menu sets this register to "1" when it opens the guide; with another value the
    // guide just unloads.
    if (app::reg(app::Register::txtInfo) == QStringLiteral("1")) ui::Default<frmStart>().show();
    unload();
}
