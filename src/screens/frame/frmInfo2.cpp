// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/frame/frmInfo2.h"

#include "screens/Common.h"
#include "screens/frame/frmInfo.h"
#include "screens/frame/frmStart.h"

using namespace screens;

// Shows the goals text with a single button back to the user guide.
frmInfo2::frmInfo2() : Screen("frmInfo2", kInfoCaption, colours::LightGrey) {}

void frmInfo2::build()
{
    textBox("Text1", ui::contentText("frmInfo2", "Text1"), {480, 360, 10935, 6975}, font::arial(12, Bold),
            {.accessibleName = QStringLiteral("doelstellingen")});
    onClick(button("cmdEinde", QStringLiteral("&Sluiten"), {5400, 7440, 1455, 615}, font::arial(15.75)), this,
            &frmInfo2::cmdEinde_Click);
}

// The guide was left hidden when this screen opened, so closing returns to its default instance
// and not to the main menu.
void frmInfo2::cmdEinde_Click() { handOff(*this, ui::Default<frmInfo>()); }
