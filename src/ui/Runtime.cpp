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
#include <QGuiApplication>
#include <QPixmapCache>
#include <QStyleHints>
#include <QTimer>
#include <QVariant>
#include <QWindow>
#include <QWidget>
#include <algorithm>
#include <malloc.h>

namespace ui {
namespace {
Runtime* current = nullptr;
}

// Input that arrives for a screen which has just hidden or unloaded itself is dropped: a fast second
// click or key press would otherwise run that screen's handler again and open a second screen.
// A screen just shown takes no input either until a double click's time has passed: the second click
// of a double click, or a key held a moment too long, was meant for the screen before it.
class InputGate : public QObject {
public:
    int settleMs = -1; // -1: the system's double-click interval

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (qobject_cast<Screen*>(watched)) watched->setProperty(kShownAt, clock_.elapsed());
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::ContextMenu: break;
        default: return false;
        }
        const Screen* screen = nullptr;
        if (watched->isWidgetType()) {
            screen = qobject_cast<const Screen*>(static_cast<QWidget*>(watched)->window());
        } else if (watched->isWindowType()) {
            // Caught at the window, before Qt hands a pressed control the keyboard: a dropped click
            // must not move the focus either.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->windowHandle() == watched) screen = qobject_cast<const Screen*>(w);
        }
        if (!screen) return false;
        if (screen->isUnloaded() || !screen->isVisible()) return true;
        const QVariant shown = screen->property(kShownAt);
        return shown.isValid() && clock_.elapsed() - shown.toLongLong() < settle();
    }

private:
    int settle() const { return settleMs >= 0 ? settleMs : QGuiApplication::styleHints()->mouseDoubleClickInterval(); }
    QElapsedTimer clock_ = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    static constexpr char kShownAt[] = "musivero_shownAt";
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
