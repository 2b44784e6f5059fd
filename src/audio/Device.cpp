// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/Device.h"

#include "platform/Log.h"

#include <SDL.h>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#include <mutex>
#include <system_error>
#include <vector>

namespace audio {
namespace {

// A device that has asked for nothing for this long has stopped; a working one asks every 23 ms.
constexpr auto kStallTime = std::chrono::seconds(3);

// SDL tries ALSA first and ALSA prints its own lines on stderr for every missing card. They are only
// the detail of "no sound device", which we report in one line, so they go to the debug log. SDL loads
// ALSA itself; we only reach for its error hook when the library is there.
void alsaLog(const char* file, int line, const char* function, int err, const char* fmt, ...)
{
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    qCDebug(lcAudio) << "alsa:" << file << line << function << err << text;
}

void quietAlsa()
{
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"))) set(&alsaLog);
    // The library stays loaded: SDL uses the same copy and our hook must outlive it.
}

} // namespace

// What the opening thread and the device share. The thread may still be blocked in the driver when the
// device has given up on it; it then finds `abandoned` and leaves what it opened paused and alone.
struct Device::Opener {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false, abandoned = false;
    std::uint32_t id = 0;
    const char* driver = "";
};

namespace {

// SDL knows its driver names for the life of the process; ours are literals.
const char* driverNow()
{
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

std::uint32_t openWith(int rate, int frames, Device::Callback callback, void* userdata)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = Uint16(frames);
    want.callback = callback;
    want.userdata = userdata;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return id;
}

} // namespace

Device::~Device() { close(); }

void Device::open(int rate, int frames, Callback callback, void* userdata)
{
    rate_ = rate;
    frames_ = frames;
    callback_ = callback;
    userdata_ = userdata;
    began_ = std::chrono::steady_clock::now();
    state_.store(Opening, std::memory_order_release);
    opener_ = std::make_shared<Opener>();
    std::thread([o = opener_, rate, frames, callback, userdata] {
        // The program's own signal handling stays as it was: SDL would turn Ctrl+C and SIGTERM into
        // events nobody reads.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        quietAlsa();
        std::uint32_t id = openWith(rate, frames, callback, userdata);
        if (!id) {
            // No sound device is normal in a classroom or on a build machine: keep the clock running
            // silently.
            qCWarning(lcAudio).noquote() << "no sound device, playing silently:" << SDL_GetError();
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            id = openWith(rate, frames, callback, userdata);
            if (!id) qCWarning(lcAudio).noquote() << "no audio driver at all:" << SDL_GetError();
        }
        {
            const std::lock_guard lock(o->mutex);
            o->finished = true;
            o->id = id;
            o->driver = id ? driverNow() : "";
            // Too late: the engine plays on its silent clock, and the device stays paused.
            if (id && !o->abandoned) SDL_PauseAudioDevice(id, 0);
        }
        o->done.notify_all();
        // SDL keeps an error text per thread, which it frees only for threads it started itself.
        SDL_TLSCleanup();
    }).detach();
}

void Device::settle(std::chrono::milliseconds limit)
{
    if (!opener_) return;
    std::unique_lock lock(opener_->mutex);
    if (!opener_->done.wait_until(lock, began_ + limit, [this] { return opener_->finished; })) {
        opener_->abandoned = true;
        lock.unlock();
        qCWarning(lcAudio).noquote() << "sound device did not open within"
                                     << std::chrono::duration<double>(limit).count() << "s; playing silently";
    } else if (opener_->id) {
        id_ = opener_->id;
        driver_.store(opener_->driver, std::memory_order_release);
        state_.store(Open, std::memory_order_release);
        qCDebug(lcAudio) << "audio driver" << opener_->driver;
        return;
    } else {
        lock.unlock();
    }
    driver_.store("none", std::memory_order_release);
    try {
        clock_ = std::thread([this] { runClock(); });
        state_.store(Clock, std::memory_order_release);
    } catch (const std::system_error&) {
        qCWarning(lcAudio) << "no thread for the silent clock; the players stay where they are";
        state_.store(Closed, std::memory_order_release);
    }
}

// A device's pace without a device: a buffer's worth of frames, a buffer's time apart.
void Device::runClock()
{
    std::vector<std::uint8_t> buffer(size_t(frames_) * 2 * sizeof(float));
    const auto period = std::chrono::nanoseconds(std::int64_t(frames_) * 1'000'000'000 / rate_);
    auto next = std::chrono::steady_clock::now();
    while (!clockStop_.load(std::memory_order_acquire)) {
        callback_(userdata_, buffer.data(), int(buffer.size()));
        next += period;
        std::this_thread::sleep_until(next);
    }
}

bool Device::close()
{
    // Whoever ends the engine closes it once: the engine's owner, or the loader when the engine ended
    // while the device was opening.
    int state = state_.load(std::memory_order_acquire);
    do {
        if (state == Opening) return false;
        if (state == Closed) return true;
    } while (!state_.compare_exchange_weak(state, Closed, std::memory_order_acq_rel));
    switch (state) {
    case Open:
        SDL_CloseAudioDevice(id_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        break;
    case Clock:
        clockStop_.store(true, std::memory_order_release);
        if (clock_.joinable()) clock_.join();
        break;
    default: break;
    }
    return true;
}

bool DeviceWatch::stalled(long long frames, bool hasDevice)
{
    const auto clock = std::chrono::steady_clock::now();
    if (frames != lastFrames_ || !hasDevice) {
        if (stalled_) qCDebug(lcAudio) << "sound device asks for sound again";
        lastFrames_ = frames;
        lastMove_ = clock;
        stalled_ = false;
    } else if (!stalled_ && clock - lastMove_ > kStallTime) {
        stalled_ = true;
        qCWarning(lcAudio) << "sound device stopped asking for sound; going on silently";
    }
    return stalled_;
}

} // namespace audio
