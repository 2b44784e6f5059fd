// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/AudioEngine.h"

#include "audio/CommandQueue.h"
#include "audio/MidiFile.h"

#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTimer>
#include <SDL.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <dlfcn.h>
#include <malloc.h>
#include <map>
#include <fluidsynth.h>
#include <mpg123.h>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace audio {
namespace {

constexpr int kRate = 44100;
// One device buffer (23 ms): the synthesizer renders a tune in fewer, larger calls and the audio thread
// wakes half as often as with 512 frames (figures in bench/RESULTS.md), while a sound still starts
// within a buffer of the click.
constexpr int kBlockFrames = 1024;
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
constexpr int kMaxVoices = 8;
constexpr unsigned kQueueSize = 1024; // commands in flight; a power of two
constexpr int kMaxEventsPerBuffer = 512;
constexpr int kMaxSoundSeconds = 60;
// A sound or tune file larger than this is no instrument sound: it is not read at all.
constexpr qsizetype kMaxSoundFileBytes = 32 * 1024 * 1024;
// A stopped tune's reverb dies away within 3 s; rendering it away costs a few blocks per buffer.
constexpr int kFlushBlocks = int(3 * kRate / kBlockFrames);
constexpr int kFlushBlocksPerBuffer = 8;
// A device that has asked for nothing for this long has stopped; a working one asks every 23 ms.
constexpr auto kStallTime = std::chrono::seconds(3);

const char* const kSoundfonts[] = {
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
};

// FluidSynth's file hooks carry no pointer of ours, so what they count lives here, once for the process
// (it has one engine): every read of the soundfont, and whether the audio thread made it.
std::atomic<long long> fontReadsAudio{0}, fontReadsElsewhere{0};
thread_local bool onAudioThread = false;

void* fontOpen(const char* path) { return std::fopen(path, "rb"); }
int fontRead(void* buf, fluid_long_long_t count, void* handle)
{
    (onAudioThread ? fontReadsAudio : fontReadsElsewhere).fetch_add(1, std::memory_order_relaxed);
    return std::fread(buf, size_t(count), 1, static_cast<FILE*>(handle)) == 1 ? FLUID_OK : FLUID_FAILED;
}
int fontSeek(void* handle, fluid_long_long_t offset, int origin)
{
    return fseeko(static_cast<FILE*>(handle), off_t(offset), origin) == 0 ? FLUID_OK : FLUID_FAILED;
}
fluid_long_long_t fontTell(void* handle) { return ftello(static_cast<FILE*>(handle)); }
int fontClose(void* handle) { return std::fclose(static_cast<FILE*>(handle)) == 0 ? FLUID_OK : FLUID_FAILED; }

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

// FluidSynth explains one fault in several lines; we write our own single line per fault instead.
void fluidLog(int, const char* message, void*) { qCDebug(lcAudio) << "fluidsynth:" << message; }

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

struct Mpg123Deleter {
    void operator()(mpg123_handle* h) const
    {
        mpg123_close(h);
        mpg123_delete(h);
    }
};
struct FluidSettingsDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
struct FluidSynthDeleter {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};
using FluidSettings = std::unique_ptr<fluid_settings_t, FluidSettingsDeleter>;
using FluidSynth = std::unique_ptr<fluid_synth_t, FluidSynthDeleter>;

// SDL's audio subsystem and the device opened on it, closed in the opposite order.
class SdlAudioDevice {
public:
    SdlAudioDevice() = default;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    ~SdlAudioDevice() { close(); }
    bool open(const SDL_AudioSpec& want)
    {
        close();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        subsystem_ = true;
        SDL_AudioSpec have{};
        id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (id_ == 0) close();
        return id_ != 0;
    }
    void close()
    {
        if (id_) SDL_CloseAudioDevice(id_);
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        id_ = 0;
        subsystem_ = false;
    }
    SDL_AudioDeviceID id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

private:
    SDL_AudioDeviceID id_ = 0;
    bool subsystem_ = false;
};

constexpr int kDrumChannel = 9;

// The instruments a MIDI file chooses, as (bank, program), and whether their samples are in memory.
// Made on the UI thread; the loader thread pins them and then sets `pinned`, which is all the callback
// reads of it.
struct Instruments {
    std::vector<std::pair<int, int>> asked;
    std::vector<std::pair<int, int>> found; // loader thread only: the presets the soundfont gave for them
    std::atomic<bool> pinned{false};
};

// What a player plays: a decoded MP3 or a MIDI file's events. Made and freed on the UI thread only.
struct Media {
    Media() = default;
    Media(const Media&) = delete;
    Media& operator=(const Media&) = delete;
    ~Media();               // a MIDI file's instruments are let go with it
    std::vector<float> pcm; // interleaved stereo
    MidiSong song;
    bool midi = false;
    std::uint32_t generation = 0;             // which setFileName made it; a Play names the one it is for
    std::shared_ptr<Instruments> instruments; // MIDI only
    AudioEngine::Impl* pinnedBy = nullptr;    // the engine that was asked to pin them
};

// Every preset the file's program changes choose, in the bank the channel has then. Each file starts
// with bank 0 on every channel; the drum channel always plays from the percussion bank.
std::vector<std::pair<int, int>> instrumentsOf(const MidiSong& song)
{
    std::array<int, 16> bank{};
    std::vector<std::pair<int, int>> out;
    for (const MidiEvent& e : song.events) {
        const int ch = e.status & 0x0F;
        if ((e.status & 0xF0) == 0xB0 && e.a == 0 && ch != kDrumChannel) bank[size_t(ch)] = e.b;
        if ((e.status & 0xF0) == 0xC0) {
            const std::pair<int, int> key{ch == kDrumChannel ? 128 : bank[size_t(ch)], e.a};
            if (std::find(out.begin(), out.end(), key) == out.end()) out.push_back(key);
        }
    }
    return out;
}

// Whether a message chooses another instrument than its channel has: the same one again (a tune that
// starts over) is left as it is, without touching the soundfont.
bool changesInstrument(fluid_synth_t* s, const MidiEvent& e)
{
    if ((e.status & 0xF0) != 0xC0) return false;
    const int ch = e.status & 0x0F;
    int font = 0, bank = 0, program = -1, bankSelect = 0;
    fluid_synth_get_program(s, ch, &font, &bank, &program);
    fluid_synth_get_cc(s, ch, 0, &bankSelect);
    return !(font != 0 && program == e.a && (ch == kDrumChannel ? bank == 128 : bank == bankSelect));
}

void sendMidi(fluid_synth_t* s, const MidiEvent& e)
{
    const int ch = e.status & 0x0F;
    switch (e.status & 0xF0) {
    case 0x80: fluid_synth_noteoff(s, ch, e.a); break;
    case 0x90:
        if (e.b) fluid_synth_noteon(s, ch, e.a, e.b);
        else fluid_synth_noteoff(s, ch, e.a);
        break;
    case 0xA0: fluid_synth_key_pressure(s, ch, e.a, e.b); break;
    case 0xB0: fluid_synth_cc(s, ch, e.a, e.b); break;
    case 0xC0:
        if (changesInstrument(s, e)) fluid_synth_program_change(s, ch, e.a);
        break;
    case 0xD0: fluid_synth_channel_pressure(s, ch, e.a); break;
    case 0xE0: fluid_synth_pitch_bend(s, ch, e.a | (e.b << 7)); break;
    default: break;
    }
}

// Every file starts on channels as a GM device would have them, whatever the last file left behind: no
// channel holds an earlier file's instrument, and each chooses its own with a program change (the MIDI
// reader adds one where a file plays without).
void resetChannels(fluid_synth_t* s, std::uint16_t used)
{
    for (int ch = 0; ch < 16; ++ch) {
        fluid_synth_unset_program(s, ch);
        fluid_synth_bank_select(s, ch, 0);
        if (!(used & (1u << ch))) continue;
        fluid_synth_cc(s, ch, 121, 0); // reset all controllers
        fluid_synth_cc(s, ch, 7, 100);
        fluid_synth_cc(s, ch, 10, 64);
        fluid_synth_cc(s, ch, 91, 40);
        fluid_synth_cc(s, ch, 93, 0);
        fluid_synth_pitch_bend(s, ch, 8192);
    }
}

// A cut-off sound ends on whatever sample the cut left; bring its last 3 ms down to silence so the
// end is not a click.
void taperEnd(std::vector<float>& pcm)
{
    const size_t frames = pcm.size() / 2;
    const size_t n = std::min<size_t>(frames, size_t(0.003 * kRate));
    for (size_t i = 0; i < n; ++i) {
        const float g = float(i) / float(n);
        pcm[2 * (frames - 1 - i)] *= g;
        pcm[2 * (frames - 1 - i) + 1] *= g;
    }
}

} // namespace

std::vector<float> decodeMp3(const QString& localPath, bool* cutShort, bool* capped)
{
    if (cutShort) *cutShort = false;
    if (capped) *capped = false;
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, Mpg123Deleter> h(mpg123_new(nullptr, &err));
    if (!h) return {};
    mpg123_param(h.get(), MPG123_FORCE_RATE, kRate, 0);
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(h.get());
    if (mpg123_format(h.get(), kRate, MPG123_STEREO, MPG123_ENC_FLOAT_32) != MPG123_OK) return {};
    if (mpg123_open(h.get(), QFile::encodeName(localPath).constData()) != MPG123_OK) return {};
    // The length the file's own header promises; a file cut short decodes to less.
    const off_t promised = mpg123_length(h.get());
    // An instrument sound lasts seconds; a file of an hour would hold gigabytes decoded.
    constexpr size_t kMaxFloats = size_t(kMaxSoundSeconds * kRate) * 2;
    std::vector<float> out;
    if (promised > 0) out.reserve(std::min(size_t(promised) * 2, kMaxFloats)); // no doubling on the way
    std::vector<unsigned char> buf(16384);
    bool broken = false;
    for (;;) {
        if (out.size() >= kMaxFloats) {
            out.resize(kMaxFloats);
            out.shrink_to_fit();
            taperEnd(out);
            if (capped) *capped = true;
            return out;
        }
        size_t done = 0;
        err = mpg123_read(h.get(), buf.data(), buf.size(), &done);
        const size_t floats = done / sizeof(float);
        if (floats > 0) {
            const size_t at = out.size();
            out.resize(at + floats);
            std::memcpy(out.data() + at, buf.data(), floats * sizeof(float));
        }
        if (err == MPG123_DONE) break;
        if (err != MPG123_OK && err != MPG123_NEW_FORMAT) {
            broken = true;
            break;
        }
    }
    out.resize(out.size() & ~size_t(1));
    if (out.capacity() > out.size() + size_t(kRate)) out.shrink_to_fit(); // the header promised more
    const auto frames = off_t(out.size() / 2);
    if (!out.empty() && (broken || (promised > 0 && frames + 1152 < promised))) {
        if (cutShort) *cutShort = true;
        taperEnd(out);
    }
    return out;
}

struct AudioEngine::Impl {
    struct Command {
        enum Type : std::uint8_t { Play, Stop, Gain } type;
        std::uint8_t voice;
        std::uint32_t token;
        int count;
        float gain;
        std::uint32_t generation; // Play: the media it is for
    };

    // What the callback knows of one player. Touched by the callback only (or, with no device at all,
    // by the UI thread, which then is the only thread).
    struct Track {
        // Worked on in place in `tracks`: a copy would be a second player nobody hears.
        Track() = default;
        Track(const Track&) = delete;
        Track& operator=(const Track&) = delete;

        enum class Phase { Idle, Playing, Stopping } phase = Phase::Idle;
        const Media* media = nullptr;
        const Media* next = nullptr;
        // The MIDI file whose instruments the synthesizer's channels hold (or whose notes may still
        // sound): its samples stay pinned until the callback has let go of it.
        const Media* held = nullptr;
        bool hasNext = false;
        bool restart = false;      // start again once the fade-out is done
        bool waitingSynth = false; // a MIDI start waits for the soundfont and its instruments' samples
        bool sequencing = false;   // MIDI events still to send (false: only the tails ring)
        std::uint32_t token = 0, nextToken = 0;
        std::uint32_t generation = 0; // of the media loaded last (playing, or waiting for the fade)
        int count = 1, nextCount = 1, playsLeft = 0;
        size_t pos = 0;   // PCM: float index; MIDI: frame in the file
        size_t event = 0; // MIDI: next event to send
        float env = 0, envStep = 0;
        float gain = 1, limit = 1;
        fluid_synth_t* synth = nullptr;
        float midiGain = 1;
        bool limited = false; // a sound player's lifted MIDI goes through the limiter
        int flushBlocks = 0;  // blocks of silence the synthesizer still renders to empty its reverb
    };

    // Loader thread: it reads the soundfont, then pins and unpins instruments as the players ask, in
    // the order they asked. Declared before anything that holds media, so it outlives them.
    struct Job {
        bool pin;
        std::shared_ptr<Instruments> instruments;
        int synth = -1; // a pin: the synthesizer that will play them, made first if need be
    };
    std::mutex jobMutex;
    std::condition_variable jobCv;
    std::deque<Job> jobs;
    bool quitting = false;
    std::map<std::pair<int, int>, int> pinCount; // loader thread only: players that want each preset
    // Held by the loader thread while it pins or unpins, and by the callback (which only tries for it)
    // while it chooses or drops instruments: both change the soundfont's counts of who uses a sample.
    // A note ending in the callback reads such a count without it; that count never falls to zero
    // meanwhile, because the file that played the note keeps its presets pinned until it is let go.
    std::mutex fontMutex;

    // UI side
    std::mutex readyMutex;
    std::condition_variable readyCv;
    std::thread loader;
    QObject collector; // runs the UI thread's delayed collections; they end with the engine
    bool collectArmed = false;
    std::array<bool, kMaxVoices> slotUsed{};
    std::array<std::uint32_t, kMaxVoices> slotFreedAt{};
    std::uint32_t nextToken = 0, nextGeneration = 0;
    struct Retired {
        std::unique_ptr<Media> media;
        std::uint32_t after; // callbacks finished when the callback had taken it
    };
    std::vector<Retired> retired;
    // A Play or Stop (and a volume) the full queue would not take, one per player, newest kept: a
    // device that stops asking for sound leaves the UI a bounded amount of work and nothing to wait on.
    std::array<std::optional<Command>, kMaxVoices> unsent{}, unsentGain{};
    long long lastFrames = -1;
    std::chrono::steady_clock::time_point lastMove{};
    bool stalled = false;

    // Shared
    CommandQueue<Command, kQueueSize> queue;
    // Each player's newest media, offered to the callback, which takes it at its next buffer. A newer
    // one replaces an offer not yet taken, and the UI frees that one at once.
    std::array<std::atomic<Media*>, kMaxVoices> offered{};
    Media nothing;                           // offered when a player has nothing to play; never freed before the engine
    std::atomic<std::uint32_t> callbacks{0}; // buffers finished, each after publishing `inUse`
    std::array<std::atomic<const Media*>, kMaxVoices * 3> inUse{};
    std::array<std::atomic<std::uint32_t>, kMaxVoices> ended{};
    std::atomic<bool> ready{false};
    std::atomic<long long> frames{0};
    // The last buffers' timing, written by the callback only.
    static constexpr std::uint32_t kTimedBuffers = 1024; // 24 s
    std::array<std::atomic<std::int64_t>, kTimedBuffers> bufferBegan{}, bufferTook{}, bufferCpu{};
    std::atomic<std::uint32_t> buffersTimed{0};

    // Audio side
    std::array<Track, kMaxVoices> tracks{};
    std::vector<float> left, right;

    // Built by the loader thread before `ready`; read-only afterwards except by the callback.
    FluidSettings settings, pinSettings;
    fluid_sfont_t* sharedFont = nullptr;
    // Owns the soundfont and never plays: the loader thread pins instruments through it, so it never
    // touches a synthesizer the callback is playing.
    FluidSynth pinSynth;
    int fontId = -1; // in pinSynth
    // One per group of player slots (the tune's first, then the sounds'); each borrows the soundfont.
    // The tune's is made with the soundfont; a sound's only when a MIDI sound is first asked for (the
    // loader thread makes it, and hands it to the callback through `made`).
    std::vector<FluidSynth> synths;
    std::array<std::atomic<fluid_synth_t*>, kMaxVoices> made{};
    QString soundfont;
    int synthCount = 1;

    SdlAudioDevice device;
    std::string driver;

    void push(const Command& c);
    void flush();
    void collect();
    void watchDevice();
    bool deviceAnswers() const;
    void drain();
    void takeOffer(Track& t);
    void publish();
    void apply(const Command& c);
    void start(Track& t);
    void beginStop(Track& t);
    void finishStop(Track& t, int slot);
    void report(int slot, const Track& t);
    void mix(float* out, int n);
    void mixPcm(Track& t, int slot, float* out, int n);
    void mixMidi(Track& t, int slot, float* out, int n);
    void flushEffects(Track& t, int blocks);
    bool setUp(Track& t, std::unique_lock<std::mutex>& font);
    void release(Track& t);
    void loadSoundfont();
    void makeSynth(int index);
    void serve();
    void ask(Job job);
    void pin(Instruments& in);
    void unpin(Instruments& in);
    std::optional<std::pair<int, int>> presetFor(int bank, int program) const;
    static void callback(void* self, Uint8* stream, int len);
};

void AudioEngine::Impl::push(const Command& c)
{
    flush();
    const size_t slot = c.voice;
    if (c.type == Command::Gain) {
        if (unsentGain[slot] || !queue.push(c)) unsentGain[slot] = c;
    } else if (unsent[slot] || !queue.push(c)) {
        // A Stop after an unsent Play, or a Play after an unsent Stop, says all the older one said.
        unsent[slot] = c;
    }
    if (!device) { // no audio thread at all: the UI thread keeps the players' books itself
        drain();
        publish();
    }
}

// Hands the queue what it would not take before, once the callback has made room.
void AudioEngine::Impl::flush()
{
    for (auto* pending : {&unsent, &unsentGain})
        for (auto& c : *pending)
            if (c && queue.push(*c)) c.reset();
}

// Frees what the callback has let go of.
void AudioEngine::Impl::collect()
{
    flush();
    if (!device) {
        drain();
        publish();
    }
    watchDevice();
    const std::uint32_t done = callbacks.load(std::memory_order_acquire);
    std::erase_if(retired, [&](const Retired& r) {
        if (std::int32_t(done - r.after) <= 0) return false;
        for (const auto& p : inUse)
            if (p.load(std::memory_order_acquire) == r.media.get()) return false;
        return true;
    });
    // A stopped tune's instruments are let go once the callback has dropped them, a few buffers later,
    // whether or not the screens call a player again.
    if (!retired.empty() && !collectArmed && device && !stalled) {
        collectArmed = true;
        QTimer::singleShot(100, &collector, [this] {
            collectArmed = false;
            collect();
        });
    }
}

// A device that stops asking for sound (a sound server that hangs, a driver writing into a full pipe)
// is said once; the players then behave as on a silent device and the program goes on.
void AudioEngine::Impl::watchDevice()
{
    const long long now = frames.load(std::memory_order_acquire);
    const auto clock = std::chrono::steady_clock::now();
    if (now != lastFrames || !device) {
        if (stalled) qCDebug(lcAudio) << "sound device asks for sound again";
        lastFrames = now;
        lastMove = clock;
        stalled = false;
    } else if (!stalled && clock - lastMove > kStallTime) {
        stalled = true;
        qCWarning(lcAudio) << "sound device stopped asking for sound; going on silently";
    }
}

// Whether the callback still runs: a working device asks for a buffer every 23 ms.
bool AudioEngine::Impl::deviceAnswers() const
{
    const long long before = frames.load(std::memory_order_acquire);
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (frames.load(std::memory_order_acquire) != before) return true;
    }
    return false;
}

void AudioEngine::Impl::takeOffer(Track& t)
{
    const int slot = int(&t - tracks.data());
    const Media* m = offered[size_t(slot)].exchange(nullptr, std::memory_order_acq_rel);
    if (!m) return;
    t.generation = m->generation;
    if (t.phase == Track::Phase::Idle) {
        t.media = m;
        t.hasNext = false;
        t.waitingSynth = false;
    } else {
        t.next = m;
        t.hasNext = true;
        t.restart = false;
        beginStop(t);
    }
}

// Says which media the callback holds now, then counts the buffer: the UI frees a retired media only
// once a buffer that began after it was taken has finished without it.
void AudioEngine::Impl::publish()
{
    for (int i = 0; i < kMaxVoices; ++i) {
        const Track& t = tracks[size_t(i)];
        inUse[size_t(3 * i)].store(t.media, std::memory_order_release);
        inUse[size_t(3 * i + 1)].store(t.hasNext ? t.next : nullptr, std::memory_order_release);
        inUse[size_t(3 * i + 2)].store(t.held, std::memory_order_release);
    }
    callbacks.fetch_add(1, std::memory_order_acq_rel);
}

void AudioEngine::Impl::drain()
{
    for (Track& t : tracks) takeOffer(t);
    queue.drain([this](const Command& c) { apply(c); });
}

void AudioEngine::Impl::apply(const Command& c)
{
    Track& t = tracks[c.voice];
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

void AudioEngine::Impl::start(Track& t)
{
    t.token = t.nextToken;
    t.count = t.nextCount;
    t.playsLeft = std::max(1, t.count);
    t.restart = false;
    const int slot = int(&t - tracks.data());
    if (!t.media) {
        ended[size_t(slot)].store(t.token, std::memory_order_release);
        return;
    }
    t.pos = 0;
    t.event = 0;
    t.env = 0;
    t.envStep = kFadeInStep;
    t.limit = 1;
    t.phase = Track::Phase::Playing;
    // A MIDI file plays once its synthesizer is set up for it (mixMidi).
    t.waitingSynth = t.media->midi;
    t.sequencing = false;
    if (t.media->midi && t.synth && ready.load(std::memory_order_acquire))
        flushEffects(t, kFlushBlocksPerBuffer); // a restart at once after a stop: what time allows
}

void AudioEngine::Impl::beginStop(Track& t)
{
    if (t.phase == Track::Phase::Playing) {
        t.phase = Track::Phase::Stopping;
        t.envStep = -kFadeOutStep;
    }
    if (t.waitingSynth) finishStop(t, int(&t - tracks.data())); // nothing was heard yet
}

void AudioEngine::Impl::finishStop(Track& t, int)
{
    if (t.media && t.media->midi && t.synth && !t.waitingSynth) {
        fluid_synth_all_sounds_off(t.synth, -1);
        t.flushBlocks = kFlushBlocks;
    }
    t.phase = Track::Phase::Idle;
    t.sequencing = false;
    t.waitingSynth = false;
    t.env = 0;
    if (t.hasNext) {
        t.media = t.next;
        t.next = nullptr;
        t.hasNext = false;
    }
    if (t.restart) start(t);
}

void AudioEngine::Impl::report(int slot, const Track& t)
{
    ended[size_t(slot)].store(t.token, std::memory_order_release);
}

void AudioEngine::Impl::mixPcm(Track& t, int slot, float* out, int n)
{
    const std::vector<float>& pcm = t.media->pcm;
    for (int i = 0; i < n; ++i) {
        if (t.pos + 1 >= pcm.size()) {
            if (--t.playsLeft > 0) {
                t.pos = 0;
            } else {
                report(slot, t);
                // A sound that ends while it fades still owes the Play or switch that asked for the fade.
                if (t.phase == Track::Phase::Stopping) finishStop(t, slot);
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
            finishStop(t, slot);
            return; // a restart begins in the next buffer
        }
    }
}

// Readies the synthesizer for the track's file: its instruments' samples are in memory (pinned by the
// loader thread), no note of the last file sounds, and the channels are as a new device's. Until then
// the track waits in silence, a buffer at a time.
bool AudioEngine::Impl::setUp(Track& t, std::unique_lock<std::mutex>& font)
{
    if (!ready.load(std::memory_order_acquire)) return false;
    const Instruments* in = t.media->instruments.get();
    if (in && !in->pinned.load(std::memory_order_acquire)) return false;
    // A sound's synthesizer was made, if at all, before its first file's instruments were pinned.
    if (!t.synth) t.synth = made[size_t(int(&t - tracks.data()) % synthCount)].load(std::memory_order_acquire);
    if (!t.synth) return true;          // no soundfont: the file ends at once, in silence
    if (!font.try_lock()) return false; // the loader thread is pinning: try again next buffer
    if (fluid_synth_get_active_voice_count(t.synth) > 0) {
        // Notes cut at a stop end in the next rendered block; the file starts once they have.
        fluid_synth_all_sounds_off(t.synth, -1);
        fluid_synth_write_float(t.synth, kBlockFrames, left.data(), 0, 1, right.data(), 0, 1);
        if (fluid_synth_get_active_voice_count(t.synth) > 0) return false;
    }
    resetChannels(t.synth, t.media->song.channels);
    t.held = t.media;
    return true;
}

// Drops the instruments of a file the track no longer plays, so the loader thread may let go of their
// samples: only then do they leave memory, and never here.
void AudioEngine::Impl::release(Track& t)
{
    std::unique_lock font(fontMutex, std::try_to_lock);
    if (!font.owns_lock()) return;
    if (fluid_synth_get_active_voice_count(t.synth) > 0) {
        fluid_synth_all_sounds_off(t.synth, -1);
        t.flushBlocks = std::max(t.flushBlocks, 1); // renders the cut notes to their end
        return;
    }
    for (int ch = 0; ch < 16; ++ch) fluid_synth_unset_program(t.synth, ch);
    t.held = nullptr;
}

void AudioEngine::Impl::mixMidi(Track& t, int slot, float* out, int n)
{
    std::unique_lock<std::mutex> font(fontMutex, std::defer_lock);
    if (t.waitingSynth) {
        if (!setUp(t, font)) return;
        t.waitingSynth = false;
        t.sequencing = true;
    }
    if (!t.synth) {
        t.phase = Track::Phase::Idle;
        report(slot, t);
        return;
    }
    const MidiSong& m = t.media->song;
    float* l = left.data();
    float* r = right.data();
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
                report(slot, t);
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
            finishStop(t, slot);
            return;
        }
    }
    // The tails of the last notes ring out; once they are gone the synthesizer is left alone.
    if (!t.sequencing && fluid_synth_get_active_voice_count(t.synth) == 0) {
        if (t.phase == Track::Phase::Stopping) {
            finishStop(t, slot);
        } else {
            t.phase = Track::Phase::Idle;
            t.flushBlocks = kFlushBlocks;
        }
    }
}

// A synthesizer left alone keeps its reverb's tail frozen, and the next start would begin with it.
// Rendering on in silence lets that tail die away as it would in a room, a few blocks per buffer.
void AudioEngine::Impl::flushEffects(Track& t, int blocks)
{
    for (; blocks > 0 && t.flushBlocks > 0 && t.synth; --blocks) {
        fluid_synth_write_float(t.synth, kBlockFrames, left.data(), 0, 1, right.data(), 0, 1);
        float loudest = 0;
        for (int i = 0; i < kBlockFrames; ++i)
            loudest = std::max({loudest, std::fabs(left[size_t(i)]), std::fabs(right[size_t(i)])});
        t.flushBlocks = loudest < 1e-7f ? 0 : t.flushBlocks - 1;
    }
}

void AudioEngine::Impl::mix(float* out, int n)
{
    for (int slot = 0; slot < kMaxVoices; ++slot) {
        Track& t = tracks[size_t(slot)];
        if (t.flushBlocks > 0 && t.phase == Track::Phase::Idle) flushEffects(t, kFlushBlocksPerBuffer);
        if (t.held && t.held != t.media && t.phase == Track::Phase::Idle) release(t);
        if (t.phase == Track::Phase::Idle || !t.media) continue;
        if (t.media->midi) mixMidi(t, slot, out, n);
        else mixPcm(t, slot, out, n);
    }
}

void AudioEngine::Impl::callback(void* self, Uint8* stream, int len)
{
    onAudioThread = true;
    const auto began = std::chrono::steady_clock::now();
    const std::int64_t cpuBegan = threadCpuNs();
    auto* d = static_cast<Impl*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = len / int(2 * sizeof(float));
    std::memset(stream, 0, size_t(len));
    d->drain();
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, kBlockFrames);
        d->mix(out + 2 * done, n);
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

// Runs on the loader thread: one soundfont for every synthesizer, so its sample data is held once.
void AudioEngine::Impl::loadSoundfont()
{
    synths.resize(size_t(synthCount));
    pinSynth.reset(new_fluid_synth(pinSettings.get()));
    if (pinSynth) {
        // The soundfont is read through our own file hooks, which note the thread that reads.
        fluid_sfloader_t* reader = new_fluid_defsfloader(settings.get());
        if (reader) {
            fluid_sfloader_set_callbacks(reader, fontOpen, fontRead, fontSeek, fontTell, fontClose);
            fluid_synth_add_sfloader(pinSynth.get(), reader);
        }
    }
    QString font = soundfont;
    if (font.isEmpty()) {
        for (const char* candidate : kSoundfonts) {
            if (QFileInfo::exists(QString::fromLatin1(candidate))) {
                font = QString::fromLatin1(candidate);
                break;
            }
        }
        if (font.isEmpty()) qCWarning(lcAudio) << "no General MIDI soundfont found; MIDI stays silent";
    }
    int id = FLUID_FAILED;
    QFile file(font);
    // Only a RIFF "sfbk" file goes to FluidSynth: its other loaders would each report a garbage file
    // in lines of their own.
    const bool looksRight = file.open(QIODevice::ReadOnly) && file.read(12).mid(8) == "sfbk";
    file.close();
    if (!font.isEmpty() && !looksRight) {
        qCWarning(lcAudio).noquote() << "soundfont unreadable; MIDI stays silent:" << font;
    } else if (!font.isEmpty() && pinSynth) {
        id = fluid_synth_sfload(pinSynth.get(), QFile::encodeName(font).constData(), 0);
        if (id == FLUID_FAILED) qCWarning(lcAudio).noquote() << "soundfont unreadable; MIDI stays silent:" << font;
    }
    if (id != FLUID_FAILED) {
        fontId = id;
        sharedFont = fluid_synth_get_sfont_by_id(pinSynth.get(), id);
        makeSynth(0);
    }
    // Reading the soundfont leaves a few megabytes of freed parse buffers in this thread's heap.
    malloc_trim(0);
    for (size_t i = 0; i < tracks.size(); ++i)
        tracks[i].synth = made[i % synths.size()].load(std::memory_order_relaxed);
    {
        std::lock_guard lock(readyMutex);
        ready.store(true, std::memory_order_release);
    }
    readyCv.notify_all();
}

// Loader thread: a synthesizer on the shared soundfont, with no instrument chosen until a file asks.
void AudioEngine::Impl::makeSynth(int index)
{
    if (!sharedFont || synths[size_t(index)]) return;
    FluidSynth s(new_fluid_synth(settings.get()));
    if (!s) return;
    // A synthesizer given a soundfont chooses the piano and the drum kit on every channel at once,
    // reading megabytes for nothing; with its channels disabled meanwhile it chooses nothing.
    fluid_synth_reset_basic_channel(s.get(), -1);
    fluid_synth_add_sfont(s.get(), sharedFont);
    fluid_synth_set_basic_channel(s.get(), 0, FLUID_CHANNEL_MODE_OMNION_POLY, 0);
    for (int ch = 0; ch < 16; ++ch) fluid_synth_unset_program(s.get(), ch);
    fluid_synth_set_interp_method(s.get(), -1, FLUID_INTERP_LINEAR);
    made[size_t(index)].store(s.get(), std::memory_order_release);
    synths[size_t(index)] = std::move(s);
}

// The loader thread's life: the soundfont first, then the players' requests until the engine ends.
void AudioEngine::Impl::serve()
{
    loadSoundfont();
    std::unique_lock lock(jobMutex);
    for (;;) {
        jobCv.wait(lock, [this] { return quitting || !jobs.empty(); });
        if (quitting) return;
        Job job = std::move(jobs.front());
        jobs.pop_front();
        lock.unlock();
        {
            std::lock_guard font(fontMutex);
            if (job.pin && job.synth > 0) makeSynth(job.synth);
            if (job.pin) pin(*job.instruments);
            else unpin(*job.instruments);
        }
        // Samples let go are freed in this thread's heap, which glibc does not hand back by itself.
        const bool let = !job.pin;
        job.instruments.reset();
        lock.lock();
        if (let && jobs.empty()) {
            lock.unlock();
            malloc_trim(0);
            lock.lock();
        }
    }
}

void AudioEngine::Impl::ask(Job job)
{
    {
        std::lock_guard lock(jobMutex);
        if (quitting) return;
        jobs.push_back(std::move(job));
    }
    jobCv.notify_one();
}

// The preset a program change finds, with FluidSynth's own substitutes for one the soundfont lacks.
std::optional<std::pair<int, int>> AudioEngine::Impl::presetFor(int bank, int program) const
{
    const auto has = [this](int b, int p) { return fluid_sfont_get_preset(sharedFont, b, p) != nullptr; };
    if (has(bank, program)) return std::pair{bank, program};
    if (bank == 128) return has(128, 0) ? std::optional(std::pair{128, 0}) : std::nullopt;
    if (has(0, program)) return std::pair{0, program};
    if (has(0, 0)) return std::pair{0, 0};
    return std::nullopt;
}

// Loader thread, font lock held. A preset two players want is pinned once and let go after both.
void AudioEngine::Impl::pin(Instruments& in)
{
    if (sharedFont) {
        for (const auto& [bank, program] : in.asked) {
            const auto preset = presetFor(bank, program);
            if (!preset) continue;
            in.found.push_back(*preset);
            if (pinCount[*preset]++ == 0) fluid_synth_pin_preset(pinSynth.get(), fontId, preset->first, preset->second);
        }
    }
    in.pinned.store(true, std::memory_order_release);
}

void AudioEngine::Impl::unpin(Instruments& in)
{
    for (const auto& preset : in.found) {
        auto it = pinCount.find(preset);
        if (it == pinCount.end() || --it->second > 0) continue;
        pinCount.erase(it);
        fluid_synth_unpin_preset(pinSynth.get(), fontId, preset.first, preset.second);
    }
    in.found.clear();
}

Media::~Media()
{
    if (pinnedBy && instruments) pinnedBy->ask({false, std::move(instruments)});
}

// A player as the screens see it. Lives on the UI thread; talks to the callback through the queue.
class EnginePlayer final : public MediaPlayer {
public:
    EnginePlayer(AudioEngine::Impl& e, int slot) : e_(e), slot_(slot) {}
    ~EnginePlayer() override
    {
        if (slot_ < 0) return;
        push(AudioEngine::Impl::Command::Stop);
        offer(nullptr);
        e_.slotUsed[size_t(slot_)] = false;
        e_.slotFreedAt[size_t(slot_)] = e_.queue.pushed();
        e_.collect();
    }

    void setFileName(const QString& path) override
    {
        fileName_ = path;
        state_ = Stopped;
        reload_ = false;
        auto media = load(platform::toLocalPath(path));
        if (slot_ < 0) return;
        offer(std::move(media));
        e_.collect();
    }
    QString fileName() const override { return fileName_; }

    void play() override
    {
        if (refresh() == Playing || slot_ < 0) return;
        if (reload_) {
            reload_ = false;
            offer(load(platform::toLocalPath(fileName_)));
        }
        if (!media_) return; // nothing to play: the player stays stopped
        token_ = ++e_.nextToken;
        AudioEngine::Impl::Command c{
            AudioEngine::Impl::Command::Play, std::uint8_t(slot_), token_, playCount_, 0, media_->generation};
        e_.push(c);
        state_ = Playing;
        e_.collect();
    }
    void stop() override
    {
        state_ = Stopped;
        if (slot_ >= 0) push(AudioEngine::Impl::Command::Stop);
        // A decoded sound, or the samples of a file's instruments, are megabytes that a page left
        // behind would keep; the next Play reads them again, in the time a click takes.
        if (slot_ >= 0 && media_) {
            offer(nullptr);
            reload_ = true;
        }
        e_.collect();
    }
    // A MIDI file is still opening until the soundfont and its instruments' samples are in memory.
    int playState() const override
    {
        if (refresh() == Playing && media_->midi
            && (!e_.ready.load(std::memory_order_acquire)
                || !media_->instruments->pinned.load(std::memory_order_acquire)))
            return Waiting;
        return state_;
    }
    void setPlayCount(int count) override { playCount_ = count; }
    void setVolume(int hundredthsDb) override
    {
        if (slot_ < 0) return;
        AudioEngine::Impl::Command c{AudioEngine::Impl::Command::Gain,
                                     std::uint8_t(slot_),
                                     0,
                                     0,
                                     float(std::pow(10.0, std::min(hundredthsDb, 0) / 2000.0)),
                                     0};
        e_.push(c);
    }

private:
    void push(AudioEngine::Impl::Command::Type type) { e_.push({type, std::uint8_t(slot_), 0, 0, 0, 0}); }
    // Offers the callback the player's new media (none: silence). The last one, if the callback never
    // took it, is freed at once; if it did, once the callback has let go of it.
    void offer(std::unique_ptr<Media> media)
    {
        if (media) media->generation = ++e_.nextGeneration;
        if (media && media->instruments) {
            // The loader thread reads the file's instruments now; the callback plays it once they are in.
            media->pinnedBy = &e_;
            e_.ask({true, media->instruments, slot_ % e_.synthCount});
        }
        Media* const next = media ? media.get() : &e_.nothing;
        if (e_.offered[size_t(slot_)].exchange(next, std::memory_order_acq_rel)) media_.reset();
        else if (media_) e_.retired.push_back({std::move(media_), e_.callbacks.load(std::memory_order_acquire)});
        media_ = std::move(media);
    }
    int refresh() const
    {
        e_.collect();
        if (e_.stalled) state_ = Stopped; // nothing is heard, so nothing plays
        if (state_ == Playing && e_.ended[size_t(std::max(slot_, 0))].load(std::memory_order_acquire) == token_)
            state_ = Stopped;
        return state_;
    }
    static std::unique_ptr<Media> load(const QString& local)
    {
        // Only a regular file, opened without waiting: a named pipe in place of a sound must not hang
        // the screen. An instrument sound or tune is far smaller than the limit.
        const platform::FileBytes file = platform::readRegularFile(local, kMaxSoundFileBytes);
        if (!file.ok()) {
            if (file.status == platform::FileBytes::Missing)
                qCWarning(lcAudio).noquote() << "sound not found:" << local;
            else qCWarning(lcAudio).noquote() << "sound not played (" + file.problem() + "):" << local;
            return nullptr;
        }
        auto media = std::make_unique<Media>();
        if (file.bytes.startsWith("MThd")) {
            const QByteArray& bytes = file.bytes;
            const MidiRead how =
                readMidi(reinterpret_cast<const unsigned char*>(bytes.constData()), size_t(bytes.size()), media->song);
            if (how == MidiRead::Unreadable) {
                qCWarning(lcAudio).noquote() << "sound unreadable:" << local;
                return nullptr;
            }
            if (how == MidiRead::TooLong || how == MidiRead::TooMany) {
                qCWarning(lcAudio).noquote() << "sound too long, not played:" << local;
                return nullptr;
            }
            media->midi = true;
            media->instruments = std::make_shared<Instruments>();
            media->instruments->asked = instrumentsOf(media->song);
            if (how == MidiRead::CutShort)
                qCWarning(lcAudio).noquote() << "sound cut short, playing what is there:" << local;
            return media;
        }
        bool cut = false, capped = false;
        media->pcm = decodeMp3(local, &cut, &capped);
        if (media->pcm.empty()) {
            qCWarning(lcAudio).noquote() << "sound unreadable:" << local;
            return nullptr;
        }
        if (capped)
            qCWarning(lcAudio).noquote() << "sound longer than" << kMaxSoundSeconds << "s, playing its start:" << local;
        else if (cut) qCWarning(lcAudio).noquote() << "sound cut short, playing what is there:" << local;
        return media;
    }

    AudioEngine::Impl& e_;
    const int slot_;
    QString fileName_;
    std::unique_ptr<Media> media_;
    mutable int state_ = Stopped;
    std::uint32_t token_ = 0;
    int playCount_ = 1;
    bool reload_ = false; // stopped, its decoded sound freed
};

AudioEngine::AudioEngine(int players, const QString& soundfont) : d_(std::make_unique<Impl>())
{
    // A decoded sound (and a decoded picture) is a large buffer that lives for one screen. glibc moves
    // such buffers into the heap once one has been freed, and the heap keeps them resident after they
    // are freed, megabytes after a walk through the screens. With a fixed
    // threshold every buffer above 128 KiB is mapped on its own and handed back when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    d_->left.resize(kBlockFrames);
    d_->right.resize(kBlockFrames);
    d_->soundfont = soundfont;
    // The program makes its engine on a loading thread that ends soon after; the delayed collections
    // must run where the players are called, on the UI thread's event loop.
    if (const QCoreApplication* app = QCoreApplication::instance()) d_->collector.moveToThread(app->thread());

    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, fluidLog, nullptr);
    d_->settings.reset(new_fluid_settings());
    fluid_settings_setnum(d_->settings.get(), "synth.sample-rate", kRate);
    fluid_settings_setint(d_->settings.get(), "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(d_->settings.get(), "synth.cpu-cores", 1);
    // Only the audio callback plays the synthesizers, so FluidSynth's own locking is not needed.
    fluid_settings_setint(d_->settings.get(), "synth.threadsafe-api", 0);
    // A background tune and a percussion sound need no chorus unit, and 64 voices are more than the
    // densest tune holds at once apart from fading tails; with linear interpolation (below) a playing
    // tune costs less than half of what FluidSynth's defaults would.
    fluid_settings_setint(d_->settings.get(), "synth.chorus.active", 0);
    fluid_settings_setint(d_->settings.get(), "synth.polyphony", 64);
    // The soundfont's owner only pins instruments and never plays: the least a synthesizer can be.
    d_->pinSettings.reset(new_fluid_settings());
    fluid_settings_setint(d_->pinSettings.get(), "synth.polyphony", 1);
    fluid_settings_setint(d_->pinSettings.get(), "synth.reverb.active", 0);
    fluid_settings_setint(d_->pinSettings.get(), "synth.chorus.active", 0);
    fluid_settings_setint(d_->pinSettings.get(), "synth.threadsafe-api", 0);
    fluid_settings_setint(d_->pinSettings.get(), "synth.dynamic-sample-loading", 1);
    const int synthCount = std::clamp(players, 1, kMaxVoices);
    d_->synthCount = synthCount;
    for (size_t i = 0; i < d_->tracks.size(); ++i) {
        const bool tune = i % size_t(synthCount) == 0;
        d_->tracks[i].midiGain = tune ? kTuneMidiGain : kSoundMidiGain;
        d_->tracks[i].limited = !tune;
    }

    // The synthesizers and the soundfont take a moment to make; the splash screen's seconds hide it.
    d_->loader = std::thread([d = d_.get()] { d->serve(); });

    // The program's own signal handling stays as it was: SDL would turn Ctrl+C and SIGTERM into events
    // nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    quietAlsa();
    auto open = [this] {
        SDL_AudioSpec want{};
        want.freq = kRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = kBlockFrames;
        want.callback = &Impl::callback;
        want.userdata = d_.get();
        if (!d_->device.open(want)) return false;
        const char* name = SDL_GetCurrentAudioDriver();
        d_->driver = name ? name : "";
        SDL_PauseAudioDevice(d_->device.id(), 0);
        return true;
    };
    if (!open()) {
        // No sound device is normal in a classroom or on a build machine: keep the clock running silently.
        qCWarning(lcAudio).noquote() << "no sound device, playing silently:" << SDL_GetError();
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!open()) qCWarning(lcAudio).noquote() << "no audio driver at all:" << SDL_GetError();
    }
    qCDebug(lcAudio) << "audio driver" << d_->driver.c_str();
}

AudioEngine::~AudioEngine()
{
    // Closing a device whose thread hangs in the driver would wait for it for ever, and the program
    // must end. Such an engine is left as it is, still reachable, for the process's end to take.
    if (d_->device && !d_->deviceAnswers()) {
        // Never destroyed: destroying it would close the device after all.
        static auto* abandoned = new std::vector<Impl*>;
        abandoned->push_back(d_.release());
        return;
    }
    // The device first, so the callback no longer runs; then the synthesizers, the borrowers of the
    // soundfont before its owner.
    d_->device.close();
    {
        std::lock_guard lock(d_->jobMutex);
        d_->quitting = true;
    }
    d_->jobCv.notify_all();
    if (d_->loader.joinable()) d_->loader.join();
    for (size_t i = d_->synths.size(); i-- > 0;) {
        if (d_->synths[i] && d_->sharedFont) fluid_synth_remove_sfont(d_->synths[i].get(), d_->sharedFont);
        d_->synths[i].reset();
    }
    d_->synths.clear();
    d_->pinSynth.reset();
    d_->settings.reset();
    d_->pinSettings.reset();
}

std::unique_ptr<MediaPlayer> AudioEngine::createPlayer()
{
    d_->collect();
    const std::uint32_t done = d_->queue.taken();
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
    return std::make_unique<EnginePlayer>(*d_, slot);
}

const char* AudioEngine::driverName() const { return d_->driver.c_str(); }

void AudioEngine::waitUntilReady()
{
    std::unique_lock lock(d_->readyMutex);
    d_->readyCv.wait(lock, [this] { return d_->ready.load(); });
}

long long AudioEngine::framesMixed() const { return d_->frames.load(); }

std::vector<AudioEngine::BufferTime> AudioEngine::recentBuffers() const
{
    const std::uint32_t n = d_->buffersTimed.load(std::memory_order_acquire);
    std::vector<BufferTime> out;
    for (std::uint32_t i = n > Impl::kTimedBuffers ? n - Impl::kTimedBuffers : 0; i < n; ++i)
        out.push_back({d_->bufferBegan[i % Impl::kTimedBuffers].load(std::memory_order_relaxed),
                       d_->bufferTook[i % Impl::kTimedBuffers].load(std::memory_order_relaxed),
                       d_->bufferCpu[i % Impl::kTimedBuffers].load(std::memory_order_relaxed)});
    return out;
}

AudioEngine::FontReads AudioEngine::soundfontReads() const
{
    return {fontReadsAudio.load(std::memory_order_relaxed), fontReadsElsewhere.load(std::memory_order_relaxed)};
}

} // namespace audio
