// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/frame/frmIntro.h"

#include "screens/Common.h"
#include "screens/frame/frmInleiding.h"
#include "screens/frame/frmStart.h"

using namespace screens;

// Shows the splash screen and, after one timer tick, starts the rest of the program. build() fills
// a frame with the logo, the name and some hints, gathers the hints for a screen reader and adds
// the timer. The tick shows the introduction, loads the main menu behind it and then unloads the
// splash.
frmIntro::frmIntro()
    : Screen("frmIntro", QStringLiteral("Musivero"), colours::LightGrey, Window::Splash, {0, 0, 7665, 6270})
{
}

void frmIntro::build()
{
    // Everything stands in the frame; positions are the frame's own.
    auto* f = frame("FrameIntro", {240, 240, 7200, 5730}, colours::LightGrey);
    image("imgDolmix", {120, 240, 2895, 2175}, true, QStringLiteral("DOLMIX"),
          ui::contentPicture("frmIntro", "imgDolmix"), false, f);
    // The product name is split over two labels on one line, at 3360 and 4800; moving one or
    // changing the font means adjusting the other.
    autoLabel("Label3", QStringLiteral("Musi"), 3360, 240, font::arial(32.25, Bold), colours::Red, f);
    autoLabel("Label2", QStringLiteral("vero"), 4800, 240, font::arial(32.25, Bold), colours::Red, f);
    autoLabel("Label4", QStringLiteral("deel 5"), 4080, 840, font::arial(27.75, Bold), colours::Green, f);
    autoLabel("Label5", QStringLiteral("Instrumenten 1"), 3120, 1440, font::arial(27.75, Bold), colours::Green, f);
    autoLabel("lblVersion", QStringLiteral("Versie 2.0"), 4320, 2160, font::arial(12, Bold), colours::Blue, f);
    const QFont small = font::arial(9.75, Bold);
    label("lblIntro1", QStringLiteral(" HET VOLGENDE SCHERM BEVAT INFORMATIE :"), {600, 2880, 6375, 255}, small,
          colours::Blue, Qt::AlignLeft, f);
    label("lblIntro2", QStringLiteral(" DEZE SOFTWARE IS \"FREEWARE\" (GRATIS)."), {600, 3480, 6375, 255}, small,
          colours::Blue, Qt::AlignLeft, f);
    label("lblIntro3", QStringLiteral(" KLIK OP DE KNOP \"INFO DOLMIX\" VOOR UITLEG."), {600, 3720, 6375, 255}, small,
          colours::Blue, Qt::AlignLeft, f);
    label("lblIntro4", QStringLiteral(" WIL JE WETEN HOE HET PROGRAMMA WERKT ?"), {600, 4200, 5055, 255}, small,
          colours::Blue, Qt::AlignLeft, f);
    label("lblIntro5", QStringLiteral(" DAN KLIK JE OP DE KNOP \"INFO MUSIVERO\". "), {600, 4440, 5415, 255}, small,
          colours::Blue, Qt::AlignLeft, f);
    label("lblDank", ui::contentText("frmIntro", "lblDank"), {600, 4800, 5415, 735}, small, colours::Red, Qt::AlignLeft,
          f);
    // A screen reader reads the splash's lines as it appears: they are gone three seconds later.
    QStringList lines;
    // The texts are read back from the labels by name, so this loop has to come after they are
    // made. simplified() drops the leading space each caption carries for its layout.
    for (const char* line : {"lblIntro1", "lblIntro2", "lblIntro3", "lblIntro4", "lblIntro5", "lblDank"})
        lines << text(ui::ControlName(line)).simplified();
    ui::setSpokenText(this, lines.join(QLatin1Char(' ')));
    onTick(addTimer(Timer1, 3000), this, &frmIntro::Timer1_Timer);
}

void frmIntro::Timer1_Timer()
{
    // The 3000 here and the one given to addTimer must stay equal: a changed interval would make
    // every tick return early and the splash would stay.
    if (timer(Timer1)->interval() != 3000) return;
    ui::New<frmInleiding>().show();
    // The main menu loads now, hidden, so its tune starts while the introduction is read.
    ui::Default<frmStart>().ensureLoaded();
    // Last, because the introduction must be up and the menu loaded before the splash goes.
    unload();
}
