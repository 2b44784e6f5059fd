// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/AudioEngine.h"

#include "host/Folders.h"
#include "host/Log.h"

#include <QFile>
#include <QFileInfo>
#include <SDL.h>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <fluidsynth.h>
#include <mpg123.h>
#include <mutex>
#include <thread>
#include <vector>

namespace host {
namespace {

constexpr int kRate = 44100;
constexpr int kBufferFrames = 512;

const char* const kSoundfonts[] = {
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
};

void fluidLog(int level, const char* message, void*)
{
    if (level <= FLUID_ERR) qCWarning(lcAudio) << "fluidsynth:" << message;
    else qCDebug(lcAudio) << "fluidsynth:" << message;
}

bool isMidi(const QByteArray& head) { return head.startsWith("MThd") || head.startsWith("RIFF"); }

struct Mpg123Deleter {
    void operator()(mpg123_handle* h) const
    {
        mpg123_close(h);
        mpg123_delete(h);
    }
};

} // namespace

std::vector<float> decodeMp3(const QString& localPath)
{
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, Mpg123Deleter> h(mpg123_new(nullptr, &err));
    if (!h) return {};
    mpg123_param(h.get(), MPG123_FORCE_RATE, kRate, 0);
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(h.get());
    if (mpg123_format(h.get(), kRate, MPG123_STEREO, MPG123_ENC_FLOAT_32) != MPG123_OK) return {};
    if (mpg123_open(h.get(), QFile::encodeName(localPath).constData()) != MPG123_OK) return {};
    std::vector<float> out;
    std::vector<unsigned char> buf(16384);
    for (;;) {
        size_t done = 0;
        err = mpg123_read(h.get(), buf.data(), buf.size(), &done);
        const size_t floats = done / sizeof(float);
        if (floats > 0) {
            const size_t at = out.size();
            out.resize(at + floats);
            std::memcpy(out.data() + at, buf.data(), floats * sizeof(float));
        }
        if (err == MPG123_DONE) break;
        if (err != MPG123_OK && err != MPG123_NEW_FORMAT) return {};
    }
    out.resize(out.size() & ~size_t(1));
    return out;
}

struct Voice;

struct AudioEngine::Impl {
    std::mutex mutex; // held by the audio callback while it mixes, by the players for a few steps
    std::vector<Voice*> voices;
    fluid_settings_t* settings = nullptr;
    std::vector<fluid_synth_t*> synths;
    std::atomic<bool> ready{false};
    std::mutex readyMutex;
    std::condition_variable readyCv;
    std::thread loader;
    SDL_AudioDeviceID device = 0;
    std::string driver;
    std::atomic<long long> frames{0};
    int nextSlot = 0;
    int slots = 1;
    std::vector<float> left, right;

    static void callback(void* self, Uint8* stream, int len);
    void mix(float* out, int frames);
    void startMidi(Voice& v);
    void dropMidiPlayer(Voice& v);
};

struct Voice final : MediaPlayer {
    Voice(AudioEngine::Impl& e, int slot) : engine(e), slot(slot)
    {
        std::lock_guard lock(engine.mutex);
        engine.voices.push_back(this);
    }
    ~Voice() override
    {
        std::lock_guard lock(engine.mutex);
        engine.dropMidiPlayer(*this);
        stopSynthLocked();
        std::erase(engine.voices, this);
    }

    void setFileName(const QString& path) override
    {
        fileNameText = path;
        const QString local = toLocalPath(path);
        QFile file(local);
        QByteArray bytes;
        std::vector<float> samples;
        const bool opened = file.open(QIODevice::ReadOnly);
        bool midi = false;
        if (!opened) {
            warn(QStringLiteral("sound not found: %1").arg(local));
        } else if (isMidi(file.peek(4))) {
            bytes = file.readAll();
            midi = true;
        } else {
            file.close();
            samples = decodeMp3(local);
            if (samples.empty()) warn(QStringLiteral("sound unreadable: %1").arg(local));
        }
        auto pcmData = std::make_shared<const std::vector<float>>(std::move(samples));
        std::lock_guard lock(engine.mutex);
        engine.dropMidiPlayer(*this);
        stopSynthLocked();
        kind = midi ? Kind::Midi : (pcmData->empty() ? Kind::None : Kind::Pcm);
        midiBytes = std::move(bytes);
        pcm = std::move(pcmData);
        pos = 0;
        pendingStart = false;
        state = Stopped;
    }
    QString fileName() const override { return fileNameText; }

    void play() override
    {
        std::lock_guard lock(engine.mutex);
        if (state == Playing || state == Waiting) return;
        playsLeft = std::max(1, playCount);
        if (kind == Kind::Pcm) {
            pos = 0;
            state = Playing;
        } else if (kind == Kind::Midi) {
            if (engine.ready) engine.startMidi(*this);
            else {
                pendingStart = true;
                state = Waiting;
            }
        }
    }
    void stop() override
    {
        std::lock_guard lock(engine.mutex);
        engine.dropMidiPlayer(*this);
        stopSynthLocked();
        pendingStart = false;
        pos = 0;
        state = Stopped;
    }
    int playState() const override { return state.load(); }
    void setPlayCount(int count) override
    {
        std::lock_guard lock(engine.mutex);
        playCount = count;
    }
    void setVolume(int hundredthsDb) override
    {
        std::lock_guard lock(engine.mutex);
        gain = static_cast<float>(std::pow(10.0, std::min(hundredthsDb, 0) / 2000.0));
    }

    void stopSynthLocked()
    {
        if (engine.ready && slot < static_cast<int>(engine.synths.size()) && engine.synths[slot])
            fluid_synth_all_sounds_off(engine.synths[slot], -1);
    }

    enum class Kind { None, Midi, Pcm };
    AudioEngine::Impl& engine;
    const int slot;
    QString fileNameText; // UI thread only
    // Guarded by engine.mutex:
    Kind kind = Kind::None;
    QByteArray midiBytes;
    std::shared_ptr<const std::vector<float>> pcm;
    size_t pos = 0;
    int playCount = 1;
    int playsLeft = 0;
    float gain = 1.0f;
    bool pendingStart = false;
    fluid_player_t* player = nullptr;
    std::atomic<int> state{Stopped};
};

void AudioEngine::Impl::dropMidiPlayer(Voice& v)
{
    if (!v.player) return;
    fluid_player_stop(v.player);
    delete_fluid_player(v.player);
    v.player = nullptr;
}

void AudioEngine::Impl::startMidi(Voice& v)
{
    dropMidiPlayer(v);
    v.pendingStart = false;
    fluid_synth_t* synth = v.slot < static_cast<int>(synths.size()) ? synths[v.slot] : nullptr;
    if (!synth) {
        v.state = MediaPlayer::Stopped;
        return;
    }
    fluid_synth_system_reset(synth);
    // A fresh player per play: seeking an old one back to the start can drop the first note.
    v.player = new_fluid_player(synth);
    if (!v.player || fluid_player_add_mem(v.player, v.midiBytes.constData(), v.midiBytes.size()) != FLUID_OK
        || fluid_player_set_loop(v.player, 1) != FLUID_OK || fluid_player_play(v.player) != FLUID_OK) {
        dropMidiPlayer(v);
        v.state = MediaPlayer::Stopped;
        return;
    }
    v.state = MediaPlayer::Playing;
}

void AudioEngine::Impl::callback(void* self, Uint8* stream, int len)
{
    auto* d = static_cast<Impl*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = len / static_cast<int>(2 * sizeof(float));
    std::memset(stream, 0, static_cast<size_t>(len));
    std::lock_guard lock(d->mutex);
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, kBufferFrames);
        d->mix(out + 2 * done, n);
        done += n;
    }
    d->frames += frames;
}

void AudioEngine::Impl::mix(float* out, int n)
{
    for (Voice* v : voices) {
        if (v->kind == Voice::Kind::Midi && ready) {
            if (v->state == MediaPlayer::Waiting && v->pendingStart) startMidi(*v);
            if (v->player && fluid_player_get_status(v->player) == FLUID_PLAYER_DONE) {
                if (--v->playsLeft > 0) startMidi(*v);
                else {
                    dropMidiPlayer(*v);
                    v->state = MediaPlayer::Stopped;
                }
            }
            fluid_synth_t* synth = synths[v->slot];
            if (synth && (v->player || fluid_synth_get_active_voice_count(synth) > 0)) {
                fluid_synth_write_float(synth, n, left.data(), 0, 1, right.data(), 0, 1);
                for (int i = 0; i < n; ++i) {
                    out[2 * i] += v->gain * left[i];
                    out[2 * i + 1] += v->gain * right[i];
                }
            }
        } else if (v->kind == Voice::Kind::Pcm && v->state == MediaPlayer::Playing) {
            const std::vector<float>& pcm = *v->pcm;
            for (int i = 0; i < n && v->state == MediaPlayer::Playing; ++i) {
                if (v->pos + 1 >= pcm.size()) {
                    v->pos = 0;
                    if (--v->playsLeft <= 0) {
                        v->state = MediaPlayer::Stopped;
                        break;
                    }
                }
                out[2 * i] += v->gain * pcm[v->pos];
                out[2 * i + 1] += v->gain * pcm[v->pos + 1];
                v->pos += 2;
            }
        }
    }
}

AudioEngine::AudioEngine(int players) : d_(std::make_unique<Impl>())
{
    d_->left.resize(kBufferFrames);
    d_->right.resize(kBufferFrames);

    fluid_set_log_function(FLUID_PANIC, fluidLog, nullptr);
    fluid_set_log_function(FLUID_ERR, fluidLog, nullptr);
    fluid_set_log_function(FLUID_WARN, fluidLog, nullptr);
    fluid_set_log_function(FLUID_INFO, fluidLog, nullptr);
    fluid_set_log_function(FLUID_DBG, fluidLog, nullptr);
    d_->settings = new_fluid_settings();
    fluid_settings_setnum(d_->settings, "synth.sample-rate", kRate);
    fluid_settings_setint(d_->settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(d_->settings, "synth.cpu-cores", 1);
    d_->slots = std::max(players, 1);
    d_->synths.assign(static_cast<size_t>(d_->slots), nullptr);

    // The soundfont takes a moment to read; the splash screen's seconds hide it.
    d_->loader = std::thread([d = d_.get()] {
        const char* font = nullptr;
        for (const char* candidate : kSoundfonts) {
            if (QFileInfo::exists(QString::fromLatin1(candidate))) {
                font = candidate;
                break;
            }
        }
        if (!font) warn(QStringLiteral("no General MIDI soundfont found; tunes stay silent"));
        std::vector<fluid_synth_t*> made;
        for (int i = 0; i < d->slots; ++i) {
            fluid_synth_t* s = new_fluid_synth(d->settings);
            if (s && font && fluid_synth_sfload(s, font, 1) == FLUID_FAILED) warn(QStringLiteral("soundfont unreadable: %1").arg(QLatin1String(font)));
            made.push_back(s);
        }
        {
            std::lock_guard lock(d->mutex);
            d->synths = made;
            d->ready = true;
        }
        std::lock_guard lock(d->readyMutex);
        d->readyCv.notify_all();
    });

    // The program's own signal handling stays as it was: SDL would turn Ctrl+C and SIGTERM into events
    // nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    auto open = [this] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        SDL_AudioSpec want{};
        want.freq = kRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = kBufferFrames;
        want.callback = &Impl::callback;
        want.userdata = d_.get();
        SDL_AudioSpec have{};
        d_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (d_->device == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        const char* name = SDL_GetCurrentAudioDriver();
        d_->driver = name ? name : "";
        SDL_PauseAudioDevice(d_->device, 0);
        return true;
    };
    if (!open()) {
        // No sound device is normal in a classroom or on a build machine: keep the clock running silently.
        warn(QStringLiteral("no sound device (%1); playing silently").arg(QString::fromUtf8(SDL_GetError())));
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!open()) warn(QStringLiteral("no audio driver at all: %1").arg(QString::fromUtf8(SDL_GetError())));
    }
    qCDebug(lcAudio) << "audio driver" << d_->driver.c_str();
}

AudioEngine::~AudioEngine()
{
    // The device first, so the callback no longer runs; then the synthesizers.
    if (d_->device) SDL_CloseAudioDevice(d_->device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (d_->loader.joinable()) d_->loader.join();
    for (Voice* v : d_->voices) d_->dropMidiPlayer(*v);
    for (fluid_synth_t* s : d_->synths)
        if (s) delete_fluid_synth(s);
    delete_fluid_settings(d_->settings);
}

std::unique_ptr<MediaPlayer> AudioEngine::createPlayer()
{
    const int slot = d_->nextSlot++ % d_->slots;
    return std::make_unique<Voice>(*d_, slot);
}

const char* AudioEngine::driverName() const { return d_->driver.c_str(); }

void AudioEngine::waitUntilReady()
{
    std::unique_lock lock(d_->readyMutex);
    d_->readyCv.wait(lock, [this] { return d_->ready.load(); });
}

long long AudioEngine::framesMixed() const { return d_->frames.load(); }

} // namespace host
