// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/glossary/frmHelp.h"

#include "screens/Common.h"
#include "screens/glossary/frmLijst.h"

using namespace screens;

frmHelp::frmHelp()
    : Screen("frmHelp", QStringLiteral("Hulp bij het gebruik van : OPZOEKEN - MUSIVERO - DEEL 5 - INSTRUMENTEN 1"),
             colours::LightGrey, Window::MaximisedWithControlBox)
{
}

void frmHelp::build()
{
    textBox("Text1", ui::contentText("frmHelp", "Text1"), {1560, 360, 9015, 5055}, font::arial(12, Bold),
            {.scrollBar = false, .readOnly = false, .accessibleName = QStringLiteral("hulp bij het opzoeken")});
    onClick(button("cmdEinde", QStringLiteral("&Sluiten"), {5400, 7440, 1455, 615}, font::arial(15.75)), this,
            &frmHelp::cmdEinde_Click);
}

void frmHelp::cmdEinde_Click()
{
    if (app::reg(app::Register::txtHelp) == QStringLiteral("1")) ui::Default<frmLijst>().show();
    unload();
}

// Closing the window by its own button does what "Sluiten" does, so a screen is always on view.
void frmHelp::closeByWindow() { cmdEinde_Click(); }
