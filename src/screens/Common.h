// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What many screens share: the caption, the header line and the way handlers are wired.

#include "app/App.h"
#include "audio/MediaPlayer.h"
#include "ui/Accessible.h"
#include "ui/Content.h"
#include "ui/Design.h"
#include "platform/Folders.h"
#include "ui/Runtime.h"
#include "ui/Screen.h"

namespace screens {

inline const QString kReken = QStringLiteral("MUSIVERO : uit liefde voor muziek.");
inline const QString kInfoCaption = QStringLiteral("Uitleg over het programma MUSIVERO - DEEL 5 - INSTRUMENTEN 1");

using ui::Bold;
using ui::Twips;
namespace colours = ui::colours;
namespace font = ui::font;

// Runs a handler of the screen on a click.
template <class S, class W> void onClick(W* widget, S* screen, void (S::*handler)())
{
    if constexpr (std::is_base_of_v<ui::ImageBox, W>)
        QObject::connect(widget, &ui::ImageBox::clicked, screen, [screen, handler] { (screen->*handler)(); });
    else QObject::connect(widget, &W::clicked, screen, [screen, handler] { (screen->*handler)(); });
}

// How the own screen leaves at the end of a hand-off: it goes, or it stays loaded behind the next one.
enum class Leave { Unload, Hide };

// The hand-off: next becomes eenForm and is shown, the screen's own steps between run in their order,
// then the own screen leaves (unless next is the own screen: with nowhere to go, it stays).
template <class Between = void (*)()>
void handOff(
    ui::Screen& own, ui::Screen& next, Between between = [] {}, Leave leave = Leave::Unload)
{
    app::setEenForm(next);
    next.show();
    between();
    if (&next == &own) return;
    if (leave == Leave::Unload) own.unload();
    else own.hide();
}

// The usual forward hand-off: a new instance of T is the next screen.
template <class T, class Between = void (*)()>
void forwardTo(
    ui::Screen& own, Between between = [] {}, Leave leave = Leave::Unload)
{
    handOff(own, ui::New<T>(), between, leave);
}

// MUZIEK AAN/UIT says whether the tune plays now, so a screen reader tells what the button changes.
inline void sayMusicState(ui::Button* button)
{
    ui::nameFollows(button, [] {
        return app::MediaPlayer1().playState() == audio::MediaPlayer::Stopped
                   ? QStringLiteral("MUZIEK AAN/UIT: de muziek is uit")
                   : QStringLiteral("MUZIEK AAN/UIT: de muziek speelt");
    });
}

using ui::onTick;

} // namespace screens
