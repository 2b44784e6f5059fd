// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/AudioEngine.h"

#include "audio/EngineImpl.h"
#include "audio/Player.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <malloc.h>
#include <thread>

namespace audio {
namespace {

// A device that has not opened by then is given up; a working one opens in milliseconds.
constexpr auto kDeviceLimit = std::chrono::milliseconds(2000);
// The loader ends within a file's decoding; longer means a read that hangs.
constexpr auto kLoaderLimit = std::chrono::milliseconds(300);

} // namespace

void AudioEngine::Impl::push(const Command& c)
{
    flush();
    const size_t slot = c.voice;
    if (c.type == Command::Gain) {
        if (unsentGain[slot] || !mixer.queue.push(c)) unsentGain[slot] = c;
    } else if (unsent[slot] || !mixer.queue.push(c)) {
        // A Stop after an unsent Play, or a Play after an unsent Stop, says all the older one said.
        unsent[slot] = c;
    }
}

// Hands the queue what it would not take before, once the callback has made room.
void AudioEngine::Impl::flush()
{
    for (auto* pending : {&unsent, &unsentGain})
        for (auto& c : *pending)
            if (c && mixer.queue.push(*c)) c.reset();
}

void AudioEngine::Impl::collect()
{
    flush();
    stalled = watch.stalled(mixer.frames.load(std::memory_order_acquire), device.running());
    const std::uint32_t done = mixer.callbacks.load(std::memory_order_acquire);
    std::erase_if(retired, [&](const Retired& r) {
        if (std::int32_t(done - r.after) <= 0) return false;
        for (const auto& p : mixer.inUse)
            if (p.load(std::memory_order_acquire) == r.media.get()) return false;
        return true;
    });
    // A stopped tune's instruments are let go once the callback has dropped them, a few buffers later,
    // whether or not the screens call a player again.
    if (!retired.empty() && !collectArmed && !stalled) {
        collectArmed = true;
        QTimer::singleShot(100, &collector, [this] {
            collectArmed = false;
            collect();
        });
    }
}

bool AudioEngine::Impl::deviceAnswers() const
{
    const long long before = mixer.frames.load(std::memory_order_acquire);
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (mixer.frames.load(std::memory_order_acquire) != before) return true;
    }
    return false;
}

AudioEngine::AudioEngine(int players, const QString& soundfont)
    : d_(std::make_unique<Impl>(std::clamp(players, 1, kMaxVoices), soundfont))
{
    // A decoded sound (and a decoded picture) is a large buffer that lives for one screen. glibc moves
    // such buffers into the heap once one has been freed, and the heap keeps them resident after they
    // are freed, megabytes after a walk through the screens. With a fixed
    // threshold every buffer above 128 KiB is mapped on its own and handed back when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // The program makes its engine on a loading thread that ends soon after; the delayed collections
    // must run where the players are called, on the UI thread's event loop.
    if (const QCoreApplication* app = QCoreApplication::instance()) d_->collector.moveToThread(app->thread());
    // The device opens beside the soundfont's reading, and may take until the engine is ready: a
    // device that does not open by then is given up for a silent clock.
    Impl* d = d_.get();
    d->fonts.start([d] { d->device.open(kRate, kBlockFrames, &Mixer::callback, &d->mixer); },
                   [d] {
                       d->device.settle(kDeviceLimit);
                       if (d->fonts.stopping()) d->device.close(); // the engine ended meanwhile
                   });
}

AudioEngine::~AudioEngine()
{
    // Nothing here waits on a device or a loader that hangs (a driver stuck in a write or an open, a
    // soundfont on a hung disk): the program must end. Such an engine is left as it is, still
    // reachable, for the process's end to take; the loader closes a device that opens after all.
    const auto abandon = [this] {
        static auto* abandoned = new std::vector<Impl*>; // never destroyed: that would close the device
        abandoned->push_back(d_.release());
    };
    if (d_->device.opening() || (d_->device.running() && !d_->deviceAnswers())) {
        d_->fonts.stop(std::chrono::milliseconds(0));
        abandon();
        return;
    }
    // The device first, so the callback no longer runs; then the synthesizers.
    if (!d_->device.close() || !d_->fonts.stop(kLoaderLimit)) abandon();
}

std::unique_ptr<MediaPlayer> AudioEngine::createPlayer()
{
    d_->collect();
    const std::uint32_t done = d_->mixer.queue.taken();
    int slot = -1;
    for (int i = 0; i < kMaxVoices; ++i) {
        // A slot is taken again only after the callback has seen its last player go.
        if (!d_->slotUsed[size_t(i)] && std::int32_t(done - d_->slotFreedAt[size_t(i)]) >= 0) {
            slot = i;
            break;
        }
    }
    if (slot < 0) qCWarning(lcAudio) << "too many players; this one stays silent";
    else d_->slotUsed[size_t(slot)] = true;
    return makePlayer(*d_, slot);
}

const char* AudioEngine::driverName() const { return d_->device.driverName(); }

void AudioEngine::waitUntilReady() { d_->fonts.waitUntilReady(); }

void AudioEngine::waitUntilIdle() { d_->fonts.waitUntilIdle(); }

long long AudioEngine::framesMixed() const { return d_->mixer.frames.load(); }

std::vector<AudioEngine::BufferTime> AudioEngine::recentBuffers() const
{
    const Mixer& m = d_->mixer;
    const std::uint32_t n = m.buffersTimed.load(std::memory_order_acquire);
    std::vector<BufferTime> out;
    for (std::uint32_t i = n > Mixer::kTimedBuffers ? n - Mixer::kTimedBuffers : 0; i < n; ++i)
        out.push_back({m.bufferBegan[i % Mixer::kTimedBuffers].load(std::memory_order_relaxed),
                       m.bufferTook[i % Mixer::kTimedBuffers].load(std::memory_order_relaxed),
                       m.bufferCpu[i % Mixer::kTimedBuffers].load(std::memory_order_relaxed)});
    return out;
}

AudioEngine::FontReads AudioEngine::soundfontReads() const
{
    const SoundfontLoader::Reads r = SoundfontLoader::reads();
    return {r.audioThread, r.elsewhere};
}

} // namespace audio
