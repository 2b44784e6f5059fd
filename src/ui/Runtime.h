// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one object that owns the program's global state: the screens that are alive, the default
// instance of each screen class, the message-box answerer, the player factory and End. The program's main() (or a
// test) creates it once; destroying it unloads every screen in a known order.

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

class QTimer;

namespace audio {
class MediaPlayer;
}

namespace ui {

class Screen;
class InputGate;
class FocusRing;

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Sets the C heap up for a program whose large buffers live for one screen: each is mapped on its
    // own and handed back when freed, and the threads share two heaps instead of one each. Called
    // first thing in main(), before any thread starts.
    static void setUpHeap();
    static Runtime& get();
    static bool exists();

    template <class T> T& defaultInstance()
    {
        const std::type_index key(typeid(T));
        if (Screen* s = findDefault(key)) return static_cast<T&>(*s);
        T* s = create<T>();
        defaults_[key] = s;
        return *s;
    }
    template <class T> T& newInstance() { return *create<T>(); }

    bool isDefault(const Screen& s) const;
    // Called by Screen::unload(): the screen is no longer alive, and a default instance is forgotten
    // so its next use creates it afresh.
    void forget(Screen& s);
    // A hidden new instance of a class can never be shown again once that class's default instance is
    // shown by a return; release it so memory stays flat.
    void releaseHiddenSiblings(Screen& shownDefault);
    const std::vector<Screen*>& liveScreens() const { return live_; }

    // End: every screen goes (the main menu takes its players with it), then the event loop quits.
    void end();
    bool ended() const { return ended_; }
    // A runtime with its own quit handler (a test's) does not end the process.
    void setQuitHandler(std::function<void()> quit)
    {
        quit_ = std::move(quit);
        quitsTheProgram_ = false;
    }

    using Responder = std::function<int(const QString& prompt, int buttons, const QString& title)>;
    void setMessageBoxResponder(Responder r) { responder_ = std::move(r); }
    const Responder& messageBoxResponder() const { return responder_; }

    // Every player comes from the factory the program (real sound) or a test (a recording fake)
    // installs; asking for one without a factory is a programming error and stops the program.
    using PlayerFactory = std::function<std::unique_ptr<audio::MediaPlayer>()>;
    void setPlayerFactory(PlayerFactory f) { playerFactory_ = std::move(f); }
    std::unique_ptr<audio::MediaPlayer> makePlayer() const;

    // How long after the click or key that showed it a screen ignores clicks and keys (by the input
    // events' own time stamps), in ms; -1 (the default) is the system's
    // double-click interval. Tests that click at machine speed set 0.
    void setInputSettle(int ms);

    // The program folder for as long as this runtime lives (platform::programFolder()).
    void setProgramFolder(const QString& folder);

private:
    template <class T> T* create()
    {
        T* s = new T(); // owned by this runtime until unload() hands it to deleteLater
        live_.push_back(s);
        return s;
    }
    Screen* findDefault(const std::type_index& key) const;
    void unloadAll();

    std::vector<Screen*> live_;
    std::map<std::type_index, Screen*> defaults_;
    std::function<void()> quit_;
    bool quitsTheProgram_ = true;
    Responder responder_;
    PlayerFactory playerFactory_;
    std::unique_ptr<InputGate> inputGate_;
    std::unique_ptr<FocusRing> focusRing_;
    // Runs a moment after a screen has gone: what it alone held is handed back to the system.
    std::unique_ptr<QTimer> tidy_;
    bool ended_ = false;
};

// The two ways the screens name another screen: its class (the default instance) and New.
template <class T> T& Default() { return Runtime::get().defaultInstance<T>(); }
template <class T> T& New() { return Runtime::get().newInstance<T>(); }
// End: terminates the program.
inline void end() { Runtime::get().end(); }

} // namespace ui
