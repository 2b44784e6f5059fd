// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/frame/frmGebruik.h"

#include "screens/Common.h"
#include "screens/frame/frmStart.h"

using namespace screens;

// Shows the contact details and the user agreement, reached from the main menu's "INFO DOLMIX"
// button. The longer texts and the logo are looked up by screen name and control name, so renaming
// a control here also means renaming its content. The agree button is the one way on that build()
// sets up.
frmGebruik::frmGebruik()
    : Screen("frmGebruik", QStringLiteral("DOLMIX - Uw partner in educatieve software"), colours::LightGrey)
{
}

void frmGebruik::build()
{
    image("imgDolmix", {360, 240, 3240, 2220}, true, QStringLiteral("DOLMIX"),
          ui::contentPicture("frmGebruik", "imgDolmix"));
    const QFont f = font::arial(12, Bold);
    label("lblEmail", QStringLiteral("E-mail : "), {3840, 240, 1095, 375}, f, colours::Blue);
    label("Label6", ui::contentText("frmGebruik", "Label6"), {5760, 240, 3255, 375}, f, colours::Blue);
    label("lblWebsite", QStringLiteral("Website : "), {3840, 1680, 1455, 375}, f, colours::Blue);
    label("Label5", ui::contentText("frmGebruik", "Label5"), {5760, 1680, 3735, 375}, f, colours::Blue);
    label("lblGebruik", QStringLiteral("GEBRUIKSOVEREENKOMST"), {360, 2760, 4455, 495},
          font::arial(14.25, Bold | ui::Underline), colours::Red);
    textBox("Text2", ui::contentText("frmGebruik", "Text2"), {360, 3360, 11535, 3735}, font::standard(),
            {.colour = 0x00000000, .accessibleName = QStringLiteral("gebruiksovereenkomst")});
    onClick(button("cmdSluit", QStringLiteral("Ik heb de overeenkomst gelezen en ga &akkoord"), {4680, 7440, 3375, 615},
                   font::arial(9.75, Bold)),
            this, &frmGebruik::cmdSluit_Click);
}

// Agreeing stores nothing here: the handler just hands control back to the main menu, which was
// hidden, not unloaded, when this screen opened.
void frmGebruik::cmdSluit_Click() { handOff(*this, app::mainMenu()); }
