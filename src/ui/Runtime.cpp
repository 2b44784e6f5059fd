// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Runtime.h"

#include "platform/ExitDeadline.h"
#include "platform/Folders.h"
#include "audio/MediaPlayer.h"
#include "picture/Picture.h"
#include "ui/FocusRing.h"
#include "ui/Screen.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QPixmapCache>
#include <QStyleHints>
#include <QTimer>
#include <QVariant>
#include <QWindow>
#include <QWidget>
#include <algorithm>
#include <malloc.h>
#include <map>
#include <optional>

namespace ui {
namespace {
Runtime* current = nullptr;
}

// Input that arrives for a screen which has just hidden or unloaded itself is dropped: a fast second
// click or key press would otherwise run that screen's handler again and open a second screen.
// A screen shown by a click or key takes no input stamped within a double click's time of that click
// or key: the second click of a double click, or a key held a moment too long, was meant for the
// screen before it. The times are the input events' own (the display server's clock), so a screen that
// took long to build still drops the clicks that queued up behind it.
class InputGate : public QObject {
public:
    int settleMs = -1; // -1: the system's double-click interval

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* s = qobject_cast<Screen*>(watched); s && lastInput_) {
                s->setProperty(kShownByMs, lastInput_->ms);
                s->setProperty(kShownByServer, lastInput_->server);
            }
            return false;
        }
        if (!isInput(event->type())) return false;
        const Screen* screen = nullptr;
        if (watched->isWidgetType()) {
            screen = qobject_cast<const Screen*>(static_cast<QWidget*>(watched)->window());
        } else if (watched->isWindowType()) {
            // Caught at the window, before Qt hands a pressed control the keyboard: a dropped click
            // must not move the focus either.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->windowHandle() == watched) screen = qobject_cast<const Screen*>(w);
        }
        const Stamp stamp = stampOf(event);
        if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            pressedAt_[static_cast<QKeyEvent*>(event)->key()] = stamp;
        const bool drop = screen && (screen->isUnloaded() || !screen->isVisible() || tooSoon(*screen, stamp, event));
        // What the program acts on may show the next screen; remember when it was made.
        if (!drop) lastInput_ = stamp;
        return drop;
    }

private:
    // When an input event was made: the display server's time where the event carries one, otherwise
    // when it arrived here. Two stamps compare only within the same clock.
    struct Stamp {
        bool server = false;
        quint32 ms = 0;
    };

    static bool isInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::ContextMenu: return true;
        default: return false;
        }
    }

    // A shortcut event is no input event and carries no time: it stands for the key that made it.
    Stamp stampOf(QEvent* event)
    {
        if (event->type() == QEvent::Shortcut) return lastInput_.value_or(Stamp{false, now()});
        const auto* input = static_cast<const QInputEvent*>(event);
        if (input->timestamp() != 0) return {true, quint32(input->timestamp())};
        return {false, now()};
    }

    bool tooSoon(const Screen& screen, const Stamp& stamp, QEvent* event)
    {
        const QVariant by = screen.property(kShownByMs);
        if (!by.isValid()) return false;
        const Stamp shownBy{screen.property(kShownByServer).toBool(), by.value<quint32>()};
        // Signed differences, so the server clock's wrap after 49 days does no harm; an event stamped
        // before the screen's cause was queued behind it and is dropped as well.
        const auto before = [&shownBy](const Stamp& a, qint64 within) {
            return a.server == shownBy.server && qint32(a.ms - shownBy.ms) < within;
        };
        // A key still held from before the screen came repeats into it: it was pressed for the old one.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const auto pressed = pressedAt_.find(key->key());
            if (key->isAutoRepeat() && pressed != pressedAt_.end() && before(pressed->second, 1)) return true;
        }
        return before(stamp, settle());
    }

    quint32 now() const { return quint32(clock_.elapsed()); }
    int settle() const { return settleMs >= 0 ? settleMs : QGuiApplication::styleHints()->mouseDoubleClickInterval(); }
    QElapsedTimer clock_ = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    std::optional<Stamp> lastInput_;
    std::map<int, Stamp> pressedAt_; // the first press of each key, however long it is held
    static constexpr char kShownByMs[] = "musivero_shownByMs";
    static constexpr char kShownByServer[] = "musivero_shownByServer";
};

Runtime::Runtime()
{
    Q_ASSERT(!current);
    current = this;
    quit_ = [] { QCoreApplication::exit(0); };
    setUpHeap();
    // The style keeps drawn button faces in this cache; one screen's worth (the chooser's five large
    // buttons, about 0.5 MB at 1024x768) is all it ever reuses, and more would sit in memory for the
    // rest of the lesson.
    QPixmapCache::setCacheLimit(1024);
    tidy_ = std::make_unique<QTimer>();
    tidy_->setSingleShot(true);
    // Late enough to stay out of the next screen's first paint, and once for a quick run of clicks.
    tidy_->setInterval(400);
    QObject::connect(tidy_.get(), &QTimer::timeout, [] {
        picture::Picture::trimRenderCache();
        // Freed pages inside the heaps (a screen's controls, texts and small pictures) stay resident
        // until they are trimmed; after every screen they would add up over a lesson.
        malloc_trim(0);
    });
    if (QCoreApplication* app = QCoreApplication::instance()) {
        inputGate_ = std::make_unique<InputGate>();
        app->installEventFilter(inputGate_.get());
        if (qobject_cast<QApplication*>(app)) focusRing_ = std::make_unique<FocusRing>();
    }
}

Runtime::~Runtime()
{
    unloadAll();
    // Screens handed to deleteLater() go now, while the runtime they report to still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::setProgramFolderOverride(QString());
    current = nullptr;
}

void Runtime::setUpHeap()
{
    // A picture is a large buffer that lives for one screen. glibc moves such buffers into the heap
    // once one has been freed, and the heap keeps them resident after they are freed; with a fixed
    // threshold every buffer above 128 KiB is mapped on its own and handed back when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // Each thread that allocates would get a heap of its own (the sound's loader and device threads,
    // Qt's), each keeping its freed pages; two are plenty for a program that allocates on one thread.
    mallopt(M_ARENA_MAX, 2);
}

Runtime& Runtime::get()
{
    Q_ASSERT(current);
    return *current;
}

bool Runtime::exists() { return current != nullptr; }

Screen* Runtime::findDefault(const std::type_index& key) const
{
    const auto it = defaults_.find(key);
    return it == defaults_.end() ? nullptr : it->second;
}

bool Runtime::isDefault(const Screen& s) const
{
    const auto it = defaults_.find(std::type_index(typeid(s)));
    return it != defaults_.end() && it->second == &s;
}

void Runtime::forget(Screen& s)
{
    QObject::connect(&s, &QObject::destroyed, tidy_.get(), [this] { tidy_->start(); });
    live_.erase(std::remove(live_.begin(), live_.end(), &s), live_.end());
    const auto it = defaults_.find(std::type_index(typeid(s)));
    if (it != defaults_.end() && it->second == &s) defaults_.erase(it);
}

void Runtime::releaseHiddenSiblings(Screen& shownDefault)
{
    const std::type_index key(typeid(shownDefault));
    std::vector<Screen*> doomed;
    for (Screen* s : live_) {
        if (s != &shownDefault && std::type_index(typeid(*s)) == key && s->isLoaded() && s->isHidden()
            && s->testAttribute(Qt::WA_WState_ExplicitShowHide))
            doomed.push_back(s);
    }
    for (Screen* s : doomed) s->unload();
}

void Runtime::unloadAll()
{
    // Newest first, so the main menu (loaded early) and its players go last.
    while (!live_.empty()) {
        Screen* s = live_.back();
        s->unload();
    }
}

void Runtime::end()
{
    if (ended_) return;
    ended_ = true;
    // From here the program is gone within a moment, even should sound hold the end up.
    if (quitsTheProgram_) platform::armExitDeadline();
    unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (quit_) quit_();
}

void Runtime::setProgramFolder(const QString& folder) { platform::setProgramFolderOverride(folder); }

void Runtime::setInputSettle(int ms)
{
    if (inputGate_) inputGate_->settleMs = ms;
}

std::unique_ptr<audio::MediaPlayer> Runtime::makePlayer() const
{
    if (!playerFactory_)
        qFatal("ui::Runtime::makePlayer: no player factory installed; call setPlayerFactory() before "
               "the first screen that plays sound loads");
    return playerFactory_();
}

} // namespace ui
