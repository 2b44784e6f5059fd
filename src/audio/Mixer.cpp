// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/Mixer.h"

#include "audio/Channels.h"
#include "audio/SoundfontLoader.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fluidsynth.h>

namespace audio {
namespace {

// A stop, restart or switch fades out over 8 ms and every start fades in over 3 ms: short enough to
// feel instant, long enough that no step is heard.
constexpr float kFadeOutStep = 1.0f / (0.008f * kRate);
constexpr float kFadeInStep = 1.0f / (0.003f * kRate);
// The GM synthesizer plays a single instrument far below the MP3 sounds, which are all normalised to
// one loudness; a sound player lifts its MIDI by this much (about 20.4 dB) and a limiter keeps the
// lifted peaks under full scale.
constexpr float kSoundMidiGain = 10.5f;
// The tunes are written for three times FluidSynth's default gain: a leading part is lifted by the gain
// instead of by copies of itself on extra channels, which would cost the synthesizer their voices.
constexpr float kTuneMidiGain = 3.0f;
constexpr float kLimitCeiling = 0.94f; // -0.5 dBFS
// The whole mix, whatever a tune holds (twenty thousand notes at once), stays below full scale; the
// shipped sounds and tunes never reach it, so they pass untouched.
constexpr float kOutputCeiling = 0.98f;
constexpr float kOutputRelease = 1.0f / (0.05f * kRate);
constexpr int kMaxEventsPerBuffer = 512;
// A stopped tune's reverb dies away within 3 s; rendering it away costs a few blocks per buffer.
constexpr int kFlushBlocks = int(3 * kRate / kBlockFrames);
constexpr int kFlushBlocksPerBuffer = 8;

std::int64_t nanoseconds(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

std::int64_t threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

} // namespace

Mixer::Mixer(SoundfontLoader& fonts, int synthCount) : fonts_(fonts)
{
    left_.resize(kBlockFrames);
    right_.resize(kBlockFrames);
    nothing.content = std::make_shared<Content>();
    nothing.content->state.store(Content::Ready, std::memory_order_release);
    for (size_t i = 0; i < tracks_.size(); ++i) {
        const bool tune = i % size_t(synthCount) == 0;
        tracks_[i].midiGain = tune ? kTuneMidiGain : kSoundMidiGain;
        tracks_[i].limited = !tune;
    }
}

void Mixer::takeOffer(Track& t)
{
    const Media* m = offered[size_t(slotOf(t))].exchange(nullptr, std::memory_order_acq_rel);
    if (!m) return;
    t.generation = m->generation;
    if (t.phase == Track::Phase::Idle) {
        t.media = m;
        t.hasNext = false;
        t.waiting = false;
    } else {
        t.next = m;
        t.hasNext = true;
        t.restart = false;
        beginStop(t);
    }
}

// Says which media the callback holds now, then counts the buffer: the UI frees a retired media only
// once a buffer that began after it was taken has finished without it.
void Mixer::publish()
{
    for (int i = 0; i < kMaxVoices; ++i) {
        const Track& t = tracks_[size_t(i)];
        inUse[size_t(3 * i)].store(t.media, std::memory_order_release);
        inUse[size_t(3 * i + 1)].store(t.hasNext ? t.next : nullptr, std::memory_order_release);
        inUse[size_t(3 * i + 2)].store(t.held, std::memory_order_release);
    }
    callbacks.fetch_add(1, std::memory_order_acq_rel);
}

void Mixer::drain()
{
    for (Track& t : tracks_) takeOffer(t);
    queue.drain([this](const Command& c) { apply(c); });
}

void Mixer::apply(const Command& c)
{
    Track& t = tracks_[c.voice];
    switch (c.type) {
    case Command::Play:
        // The media this Play is for was offered before it was sent: take it now if it came late.
        if (c.generation != t.generation) takeOffer(t);
        if (c.generation != t.generation) break; // a newer file came since: this Play is void
        t.nextToken = c.token;
        t.nextCount = c.count;
        if (t.phase == Track::Phase::Idle) {
            start(t);
        } else {
            t.restart = true;
            beginStop(t);
        }
        break;
    case Command::Stop:
        t.restart = false;
        if (t.phase != Track::Phase::Idle) beginStop(t);
        break;
    case Command::Gain: t.gain = c.gain; break;
    }
}

void Mixer::start(Track& t)
{
    t.token = t.nextToken;
    t.count = t.nextCount;
    t.playsLeft = std::max(1, t.count);
    t.restart = false;
    if (!t.media) {
        report(t);
        return;
    }
    t.pos = 0;
    t.event = 0;
    t.env = 0;
    t.envStep = kFadeInStep;
    t.limit = 1;
    t.phase = Track::Phase::Playing;
    // It plays once the loader has decoded it (and for a MIDI file, once its synthesizer is set up).
    t.waiting = true;
    t.sequencing = false;
    if (t.media->midi && t.synth && fonts_.ready())
        flushEffects(t, kFlushBlocksPerBuffer); // a restart at once after a stop: what time allows
}

void Mixer::beginStop(Track& t)
{
    if (t.phase == Track::Phase::Playing) {
        t.phase = Track::Phase::Stopping;
        t.envStep = -kFadeOutStep;
    }
    if (t.waiting) finishStop(t); // nothing was heard yet
}

void Mixer::finishStop(Track& t)
{
    if (t.media && t.media->midi && t.synth && !t.waiting) {
        fluid_synth_all_sounds_off(t.synth, -1);
        t.flushBlocks = kFlushBlocks;
    }
    t.phase = Track::Phase::Idle;
    t.sequencing = false;
    t.waiting = false;
    t.env = 0;
    if (t.hasNext) {
        t.media = t.next;
        t.next = nullptr;
        t.hasNext = false;
    }
    if (t.restart) start(t);
}

void Mixer::report(const Track& t) { ended[size_t(slotOf(t))].store(t.token, std::memory_order_release); }

// Whether the track's file is still being decoded; a file that could not be ends the Play at once.
bool Mixer::stillDecoding(Track& t)
{
    const int state = t.media->state();
    if (state == Content::Pending) return true;
    if (state == Content::Failed) {
        t.waiting = false;
        t.phase = Track::Phase::Idle;
        report(t);
        return true;
    }
    return false;
}

void Mixer::mixPcm(Track& t, float* out, int n)
{
    if (t.waiting) {
        if (stillDecoding(t)) return;
        t.waiting = false;
    }
    const std::vector<float>& pcm = t.media->content->pcm;
    for (int i = 0; i < n; ++i) {
        if (t.pos + 1 >= pcm.size()) {
            if (--t.playsLeft > 0) {
                t.pos = 0;
            } else {
                report(t);
                // A sound that ends while it fades still owes the Play or switch that asked for the fade.
                if (t.phase == Track::Phase::Stopping) finishStop(t);
                else t.phase = Track::Phase::Idle;
                return;
            }
        }
        t.env = std::clamp(t.env + t.envStep, 0.0f, 1.0f);
        const float g = t.gain * t.env;
        out[2 * i] += g * pcm[t.pos];
        out[2 * i + 1] += g * pcm[t.pos + 1];
        t.pos += 2;
        if (t.phase == Track::Phase::Stopping && t.env <= 0.0f) {
            finishStop(t);
            return; // a restart begins in the next buffer
        }
    }
}

// Readies the synthesizer for the track's file: its instruments' samples are in memory (pinned by the
// loader thread), no note of the last file sounds, and the channels are as a new device's. Until then
// the track waits in silence, a buffer at a time.
bool Mixer::setUp(Track& t, std::unique_lock<std::mutex>& font)
{
    if (!fonts_.ready()) return false;
    // A sound's synthesizer was made, if at all, before its first file's instruments were pinned.
    if (!t.synth) t.synth = fonts_.synth(slotOf(t));
    if (!t.synth) return true;          // no soundfont: the file ends at once, in silence
    if (!font.try_lock()) return false; // the loader thread is pinning: try again next buffer
    if (fluid_synth_get_active_voice_count(t.synth) > 0) {
        // Notes cut at a stop end in the next rendered block; the file starts once they have.
        fluid_synth_all_sounds_off(t.synth, -1);
        fluid_synth_write_float(t.synth, kBlockFrames, left_.data(), 0, 1, right_.data(), 0, 1);
        if (fluid_synth_get_active_voice_count(t.synth) > 0) return false;
    }
    resetChannels(t.synth, t.media->content->song.channels);
    t.held = t.media;
    return true;
}

// Drops the instruments of a file the track no longer plays, so the loader thread may let go of their
// samples: only then do they leave memory, and never here.
void Mixer::release(Track& t)
{
    std::unique_lock font(fonts_.fontLock(), std::try_to_lock);
    if (!font.owns_lock()) return;
    if (fluid_synth_get_active_voice_count(t.synth) > 0) {
        fluid_synth_all_sounds_off(t.synth, -1);
        t.flushBlocks = std::max(t.flushBlocks, 1); // renders the cut notes to their end
        return;
    }
    for (int ch = 0; ch < 16; ++ch) fluid_synth_unset_program(t.synth, ch);
    t.held = nullptr;
}

void Mixer::mixMidi(Track& t, float* out, int n)
{
    std::unique_lock<std::mutex> font(fonts_.fontLock(), std::defer_lock);
    if (t.waiting) {
        if (stillDecoding(t) || !setUp(t, font)) return;
        t.waiting = false;
        t.sequencing = true;
    }
    if (!t.synth) {
        t.phase = Track::Phase::Idle;
        report(t);
        return;
    }
    const MidiSong& m = t.media->content->song;
    float* l = left_.data();
    float* r = right_.data();
    int budget = kMaxEventsPerBuffer;
    bool heldBack = false; // a program change waits for the loader thread: the file pauses till then
    for (int done = 0; done < n;) {
        int chunk = n - done;
        if (t.sequencing && !heldBack) {
            // However dense the file, one buffer sends a bounded number of messages; the rest follow a
            // moment late rather than holding up the device (and the program's exit) for seconds.
            for (; budget > 0 && t.event < m.events.size() && m.events[t.event].frame <= t.pos; --budget) {
                const MidiEvent& e = m.events[t.event];
                if (!font.owns_lock() && changesInstrument(t.synth, e) && !font.try_lock()) {
                    heldBack = true;
                    break;
                }
                sendMidi(t.synth, e);
                ++t.event;
            }
            if (heldBack) {
                chunk = n - done;
            } else if (t.pos >= m.frames) {
                // Notes a cut-off file never let go are released here, as a player's Stop would.
                for (int ch = 0; ch < 16; ++ch) fluid_synth_cc(t.synth, ch, 123, 0);
                if (--t.playsLeft > 0) {
                    // The next round follows at once: a file that ends where its music ends repeats
                    // without a gap.
                    t.pos = 0;
                    t.event = 0;
                    continue;
                }
                t.sequencing = false;
                report(t);
            } else {
                std::uint64_t until = m.frames;
                if (t.event < m.events.size() && m.events[t.event].frame > t.pos)
                    until = std::min(until, m.events[t.event].frame);
                chunk = int(std::min<std::uint64_t>(std::uint64_t(chunk), until - t.pos));
            }
        }
        fluid_synth_write_float(t.synth, chunk, l + done, 0, 1, r + done, 0, 1);
        if (t.sequencing && !heldBack) t.pos += size_t(chunk);
        done += chunk;
    }
    const float g0 = t.gain * t.midiGain;
    for (int i = 0; i < n; ++i) {
        t.env = std::clamp(t.env + t.envStep, 0.0f, 1.0f);
        float sl = l[i] * g0, sr = r[i] * g0;
        if (t.limited) {
            // Instant attack, 10 ms release: a lifted MIDI sound never clips.
            const float peak = std::max(std::fabs(sl), std::fabs(sr)) * t.limit;
            if (peak > kLimitCeiling) t.limit *= kLimitCeiling / peak;
            else t.limit = std::min(1.0f, t.limit + (1.0f - t.limit) * (1.0f / (0.01f * kRate)));
            sl *= t.limit;
            sr *= t.limit;
        }
        out[2 * i] += t.env * sl;
        out[2 * i + 1] += t.env * sr;
        if (t.phase == Track::Phase::Stopping && t.env <= 0.0f) {
            finishStop(t);
            return;
        }
    }
    // The tails of the last notes ring out; once they are gone the synthesizer is left alone.
    if (!t.sequencing && fluid_synth_get_active_voice_count(t.synth) == 0) {
        if (t.phase == Track::Phase::Stopping) {
            finishStop(t);
        } else {
            t.phase = Track::Phase::Idle;
            t.flushBlocks = kFlushBlocks;
        }
    }
}

// A synthesizer left alone keeps its reverb's tail frozen, and the next start would begin with it.
// Rendering on in silence lets that tail die away as it would in a room, a few blocks per buffer.
void Mixer::flushEffects(Track& t, int blocks)
{
    for (; blocks > 0 && t.flushBlocks > 0 && t.synth; --blocks) {
        fluid_synth_write_float(t.synth, kBlockFrames, left_.data(), 0, 1, right_.data(), 0, 1);
        float loudest = 0;
        for (int i = 0; i < kBlockFrames; ++i)
            loudest = std::max({loudest, std::fabs(left_[size_t(i)]), std::fabs(right_[size_t(i)])});
        t.flushBlocks = loudest < 1e-7f ? 0 : t.flushBlocks - 1;
    }
}

void Mixer::mix(float* out, int n)
{
    for (int slot = 0; slot < kMaxVoices; ++slot) {
        Track& t = tracks_[size_t(slot)];
        if (t.flushBlocks > 0 && t.phase == Track::Phase::Idle) flushEffects(t, kFlushBlocksPerBuffer);
        if (t.held && t.held != t.media && t.phase == Track::Phase::Idle) release(t);
        if (t.phase == Track::Phase::Idle || !t.media) continue;
        if (t.media->midi) mixMidi(t, out, n);
        else mixPcm(t, out, n);
    }
}

// Instant attack, so no sample passes the ceiling; a 50 ms release back to full gain.
void Mixer::limit(float* out, int n)
{
    for (int i = 0; i < n; ++i) {
        const float peak = std::max(std::fabs(out[2 * i]), std::fabs(out[2 * i + 1]));
        if (peak * outGain_ > kOutputCeiling) outGain_ = kOutputCeiling / peak;
        out[2 * i] *= outGain_;
        out[2 * i + 1] *= outGain_;
        outGain_ = std::min(1.0f, outGain_ + (1.0f - outGain_) * kOutputRelease);
    }
}

void Mixer::callback(void* self, std::uint8_t* stream, int len)
{
    SoundfontLoader::markAudioThread();
    const auto began = std::chrono::steady_clock::now();
    const std::int64_t cpuBegan = threadCpuNs();
    auto* d = static_cast<Mixer*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = len / int(2 * sizeof(float));
    std::memset(stream, 0, size_t(len));
    d->drain();
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, kBlockFrames);
        d->mix(out + 2 * done, n);
        d->limit(out + 2 * done, n);
        done += n;
    }
    // What the tracks hold now (a fade may have finished) is what the UI thread may not free.
    d->publish();
    d->frames.fetch_add(frames, std::memory_order_release);
    const std::uint32_t timed = d->buffersTimed.load(std::memory_order_relaxed);
    d->bufferBegan[timed % kTimedBuffers].store(nanoseconds(began), std::memory_order_relaxed);
    d->bufferTook[timed % kTimedBuffers].store(nanoseconds(std::chrono::steady_clock::now()) - nanoseconds(began),
                                               std::memory_order_relaxed);
    d->bufferCpu[timed % kTimedBuffers].store(threadCpuNs() - cpuBegan, std::memory_order_relaxed);
    d->buffersTimed.store(timed + 1, std::memory_order_release);
}

} // namespace audio
