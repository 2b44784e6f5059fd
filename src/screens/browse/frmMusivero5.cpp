// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/browse/frmMusivero5.h"

#include "screens/Common.h"
#include "screens/browse/ExplanationPages.h"
#include "screens/frame/frmStart.h"
#include "screens/game/frmLuisterspel.h"

#include <utility>

using namespace screens;

// Lets the child choose a part of the orchestra and opens its first page, or the listening game.
// build() lays out the picture and the buttons and ties each button to its handler. The handlers
// go forward with forwardTo, the two wind buttons by way of openWind(), while the close button
// hands off to the main menu. What the next page needs to know travels in a shared register, not
// in this screen.
frmMusivero5::frmMusivero5() : Screen("frmMusivero5", app::kCaption, colours::LightGreen) {}

void frmMusivero5::build()
{
    label("lblReken", kReken, {360, 0, 11175, 735}, font::arial(27.75, Bold), colours::Blue);
    label("Label2", QStringLiteral("KIES DE KNOP VAN HET DEEL WAARMEE JE WIL BEGINNEN"), {360, 720, 11175, 495},
          font::arial(18, Bold), colours::DarkGreen);
    image("Image9", {480, 1320, 7860, 5940}, true, QStringLiteral("het orkest"),
          ui::contentPicture("frmMusivero5", "Image9"));
    const QFont f = font::arial(18, Bold);
    // The buttons for the families stand 1560 units apart and are 1095 high, so 465 units stay
    // free between them; a new one has to fit that step.
    onClick(button("cmdKiezen", QStringLiteral("2. De strijkers"), {8520, 1560, 3135, 1095}, f, colours::LightRed),
            this, &frmMusivero5::cmdKiezen_Click);
    onClick(button("cmdOmschrijf", QStringLiteral("3. Houtblazers"), {8520, 3120, 3135, 1095}, f, colours::Yellow),
            this, &frmMusivero5::cmdOmschrijf_Click);
    onClick(button("cmdTrappen", QStringLiteral("4. Koperblazers"), {8520, 4680, 3135, 1095}, f, colours::BrightGreen),
            this, &frmMusivero5::cmdTrappen_Click);
    onClick(button("cmdWoorden", QStringLiteral("5. Slagwerkers"), {8520, 6240, 3135, 1095}, f, colours::Pink), this,
            &frmMusivero5::cmdWoorden_Click);
    onClick(button("cmdEinde", QStringLiteral("&Sluiten"), {5400, 7440, 1455, 615}, font::arial(15.75)), this,
            &frmMusivero5::cmdEinde_Click);
    // The face colour is the same number as kOrange in the listening game, where the replay button
    // wears it too; change both together.
    onClick(button("cmdLuisterspel", QStringLiteral("6. &Luisterspel"), {8520, 7440, 3135, 615}, f, 0x0080C0FF), this,
            &frmMusivero5::cmdLuisterspel_Click);
    // The number in front of a caption is its key.
    // clang-format off
    static constexpr std::pair<Qt::Key, const char*> numberKeys[] = {
        {Qt::Key_2, "cmdKiezen"},
        {Qt::Key_3, "cmdOmschrijf"},
        {Qt::Key_4, "cmdTrappen"},
        {Qt::Key_5, "cmdWoorden"},
        {Qt::Key_6, "cmdLuisterspel"},
    };
    // clang-format on
    for (const auto& [key, name] : numberKeys) clickOnKey(ui::ControlName(name), key);
}

void frmMusivero5::cmdKiezen_Click() { forwardTo<frmMusivero6a>(*this); }

// Both wind buttons open the same first page; only txtBlaas2 tells woodwind from brass later on.
void frmMusivero5::openWind(const QString& blaas2)
{
    // The lambda holds blaas2 by reference, and the string built by the caller is gone once
    // openWind() returns, so the lambda has to run within the forwardTo call.
    forwardTo<frmMusivero6b>(*this, [&blaas2] {
        app::setReg(app::Register::txtBlaas2, QString());
        app::setReg(app::Register::txtBlaas2, blaas2);
    });
}

void frmMusivero5::cmdOmschrijf_Click() { openWind(QStringLiteral("1")); }
void frmMusivero5::cmdTrappen_Click() { openWind(QStringLiteral("2")); }

void frmMusivero5::cmdWoorden_Click() { forwardTo<frmMusivero6c>(*this); }

void frmMusivero5::cmdLuisterspel_Click() { forwardTo<frmLuisterspel>(*this); }

void frmMusivero5::cmdEinde_Click() { handOff(*this, app::mainMenu()); }
