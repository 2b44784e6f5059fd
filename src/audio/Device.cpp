// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/Device.h"

#include "platform/Log.h"

#include <SDL.h>
#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>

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

bool Device::openWith(int rate, int frames, Callback callback, void* userdata)
{
    close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = Uint16(frames);
    want.callback = callback;
    want.userdata = userdata;
    SDL_AudioSpec have{};
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id_ == 0) {
        close();
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    SDL_PauseAudioDevice(id_, 0);
    return true;
}

bool Device::open(int rate, int frames, Callback callback, void* userdata)
{
    // The program's own signal handling stays as it was: SDL would turn Ctrl+C and SIGTERM into events
    // nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    quietAlsa();
    bool opened = openWith(rate, frames, callback, userdata);
    if (!opened) {
        // No sound device is normal in a classroom or on a build machine: keep the clock running silently.
        qCWarning(lcAudio).noquote() << "no sound device, playing silently:" << SDL_GetError();
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        opened = openWith(rate, frames, callback, userdata);
        if (!opened) qCWarning(lcAudio).noquote() << "no audio driver at all:" << SDL_GetError();
    }
    qCDebug(lcAudio) << "audio driver" << driver_.c_str();
    return opened;
}

void Device::close()
{
    if (id_) SDL_CloseAudioDevice(id_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    id_ = 0;
    subsystem_ = false;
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
