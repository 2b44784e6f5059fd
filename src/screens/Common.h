// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What many screens share: the caption, the header line and the way handlers are wired.

#include "app/App.h"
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

// The usual forward hand-off: a new instance of T becomes eenForm and is shown, then the own screen goes.
template <class T> void forwardTo(ui::Screen& own)
{
    ui::Screen& next = ui::New<T>();
    app::setEenForm(next);
    next.show();
    own.unload();
}

using ui::onTick;

} // namespace screens
