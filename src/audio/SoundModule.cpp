// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module's one entry point: the engine behind audio/SoundEngine.h. Everything else in the
// module stays hidden, so it neither clashes with nor borrows from the program's own symbols.

#include "audio/AudioEngine.h"
#include "audio/SoundEngine.h"

#include <SDL.h>
#include <type_traits>

namespace {

class ModuleEngine final : public audio::SoundEngine {
public:
    std::unique_ptr<audio::MediaPlayer> createPlayer() override { return engine_.createPlayer(); }
    const char* driverName() const override { return engine_.driverName(); }

private:
    audio::AudioEngine engine_;
};

} // namespace

extern "C" __attribute__((visibility("default"))) audio::SoundEngine* musivero_sound_engine(int version)
{
    if (version != audio::kSoundModuleVersion) return nullptr;
    auto engine = std::make_unique<ModuleEngine>();
    // The engine is made on the program's loading thread, which SDL did not start and so would never
    // free the error text it keeps for it.
    SDL_TLSCleanup();
    // A C entry point hands over a plain pointer; the caller owns it and deletes it through the interface.
    return engine.release();
}

static_assert(std::is_same_v<decltype(&musivero_sound_engine), audio::SoundModuleFactory>);
