// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Players at once, sound a moment later. The sound engine and its libraries take longer to read from
// disk than the whole first window; the program asks the loader for its players right away and lets it
// make the engine in the background once that window is up.
//
// Until the engine exists a player keeps what the screens set (file name, play count, volume, playing
// or not) and answers its state from that: Playing after play(), so a screen that toggles the tune by
// its state toggles it the same way before and after. When the engine arrives, every living player
// gets its real one, in the order the players were made (the first plays the tune), and hands it the
// state it kept; from then on every call goes straight through. Should the engine never come (the
// module missing or broken), one log line says so and the players stay silent and report Stopped,
// as with no sound device.
//
// Only the UI thread calls the loader and its players; the engine is made on a thread of its own.

#include "audio/SoundEngine.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace audio {

class SoundLoader {
public:
    // Makes the engine, or returns nullptr and says why. Runs on the loader's own thread.
    using Maker = std::function<std::unique_ptr<SoundEngine>(QString& why)>;
    enum class Status { NotStarted, Loading, Ready, Failed };

    explicit SoundLoader(Maker make);
    // Never waits for a load still under way (it may be stuck in a slow disk or the module's own start):
    // that thread is let go, and letGo() tells the program not to end through exit(), whose clean-up
    // would wait for it. Players still alive lose their real player first.
    ~SoundLoader();
    SoundLoader(const SoundLoader&) = delete;
    SoundLoader& operator=(const SoundLoader&) = delete;

    std::unique_ptr<MediaPlayer> createPlayer();
    // Starts making the engine; later calls do nothing. The players get their real ones from the UI
    // thread's event loop once it is made.
    void start();
    Status status() const;
    SoundEngine* engine() const;

    // Loads the engine from the first of `modules` that exists (a missing file is skipped; one that is
    // there but is refused or fails to load is the answer). A module is loaded only after the checks
    // of platform/Module.h.
    static Maker fromModule(const QStringList& modules);
    // Where the program's sound module may be: beside the program (a build folder, or a folder the
    // program was copied to), then, only for the program in the folder it was installed in, the
    // private library folder it was installed with.
    static QStringList moduleCandidates();
    static QStringList moduleCandidatesFor(const QString& programFolder);

    // A loader destroyed while its thread was still making the engine (see the destructor).
    static bool letGo() { return letGo_; }

    struct Shared;

private:
    std::shared_ptr<Shared> d_;
    static inline bool letGo_ = false;
};

} // namespace audio
