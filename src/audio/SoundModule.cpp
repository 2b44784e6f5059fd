// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module's one entry point: the engine behind audio/SoundEngine.h. Everything else in the
// module stays hidden, so it neither clashes with nor borrows from the program's own symbols.

#include "audio/AudioEngine.h"
#include "audio/SoundEngine.h"

#include "platform/Log.h"

#include <QFile>
#include <SDL.h>
#include <new>
#include <sys/resource.h>
#include <system_error>
#include <type_traits>

namespace {

// What the engine takes of the address space once it plays: its threads' stacks and heaps, the
// soundfont's description, a tune's samples and a decoded sound, the libraries. The sound libraries
// do not survive running out of memory (glib ends the process), so the engine is not made without it.
constexpr unsigned long long kEngineAddressSpace = 192ULL << 20;

class ModuleEngine final : public audio::SoundEngine {
public:
    std::unique_ptr<audio::MediaPlayer> createPlayer() override { return engine_.createPlayer(); }
    const char* driverName() const override { return engine_.driverName(); }

private:
    audio::AudioEngine engine_;
};

// Players that keep what they are told and stay stopped: the program runs on, silently.
class SilentPlayer final : public audio::MediaPlayer {
public:
    void setFileName(const QString& path) override { fileName_ = path; }
    QString fileName() const override { return fileName_; }
    void play() override {}
    void stop() override {}
    int playState() const override { return Stopped; }
    void setPlayCount(int) override {}
    void setVolume(int) override {}

private:
    QString fileName_;
};

class SilentEngine final : public audio::SoundEngine {
public:
    std::unique_ptr<audio::MediaPlayer> createPlayer() override { return std::make_unique<SilentPlayer>(); }
    const char* driverName() const override { return "none"; }
};

// The address space the process may still take, or -1 without a limit.
long long addressSpaceLeft()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return -1;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return (long long)limit.rlim_cur - line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

} // namespace

extern "C" __attribute__((visibility("default"))) audio::SoundEngine* musivero_sound_engine(int version)
{
    if (version != audio::kSoundModuleVersion) return nullptr;
    const long long left = addressSpaceLeft();
    std::unique_ptr<audio::SoundEngine> engine;
    if (left >= 0 && (unsigned long long)left < kEngineAddressSpace) {
        qCWarning(lcAudio).noquote()
            << QStringLiteral("too little memory for sound (%1 MiB of address space left), playing silently")
                   .arg(left >> 20);
        engine = std::make_unique<SilentEngine>();
    } else {
        try {
            engine = std::make_unique<ModuleEngine>();
        } catch (const std::exception& e) { // no memory for the engine or no thread for its loader
            qCWarning(lcAudio).noquote() << "no memory for sound, playing silently:" << e.what();
            engine = std::make_unique<SilentEngine>();
        }
    }
    // The engine is made on the program's loading thread, which SDL did not start and so would never
    // free the error text it keeps for it.
    SDL_TLSCleanup();
    // A C entry point hands over a plain pointer; the caller owns it and deletes it through the interface.
    return engine.release();
}

static_assert(std::is_same_v<decltype(&musivero_sound_engine), audio::SoundModuleFactory>);
