// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/SoundfontLoader.h"

#include "audio/MediaReader.h"

#include "platform/Log.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <fluidsynth.h>
#include <malloc.h>
#include <pthread.h>

namespace audio {
namespace {

const char* const kSoundfonts[] = {
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
};

// FluidSynth's file hooks carry no pointer of ours, so what they count lives here, once for the process
// (it has one engine): every read of the soundfont, and whether the audio thread made it. The audio
// thread is known by its id, not by a thread-local flag: a module's thread-local data is made on a
// thread's first use, and with memory short glibc aborts the process when it cannot make it.
std::atomic<long long> fontReadsAudio{0}, fontReadsElsewhere{0};
std::atomic<pthread_t> audioThread{};
bool onAudioThread() { return pthread_equal(audioThread.load(std::memory_order_relaxed), pthread_self()); }

void* fontOpen(const char* path) { return std::fopen(path, "rb"); }
int fontRead(void* buf, fluid_long_long_t count, void* handle)
{
    (onAudioThread() ? fontReadsAudio : fontReadsElsewhere).fetch_add(1, std::memory_order_relaxed);
    return std::fread(buf, size_t(count), 1, static_cast<FILE*>(handle)) == 1 ? FLUID_OK : FLUID_FAILED;
}
int fontSeek(void* handle, fluid_long_long_t offset, int origin)
{
    return fseeko(static_cast<FILE*>(handle), off_t(offset), origin) == 0 ? FLUID_OK : FLUID_FAILED;
}
fluid_long_long_t fontTell(void* handle) { return ftello(static_cast<FILE*>(handle)); }
int fontClose(void* handle) { return std::fclose(static_cast<FILE*>(handle)) == 0 ? FLUID_OK : FLUID_FAILED; }

// FluidSynth explains one fault in several lines; we write our own single line per fault instead.
void fluidLog(int, const char* message, void*) { qCDebug(lcAudio) << "fluidsynth:" << message; }

} // namespace

void SoundfontLoader::SettingsDeleter::operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
void SoundfontLoader::SynthDeleter::operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }

SoundfontLoader::Reads SoundfontLoader::reads()
{
    return {fontReadsAudio.load(std::memory_order_relaxed), fontReadsElsewhere.load(std::memory_order_relaxed)};
}

void SoundfontLoader::markAudioThread() { audioThread.store(pthread_self(), std::memory_order_relaxed); }

SoundfontLoader::SoundfontLoader(int synthCount, const QString& soundfont)
    : synthCount_(synthCount), soundfont_(soundfont)
{
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, fluidLog, nullptr);
    settings_.reset(new_fluid_settings());
    fluid_settings_setnum(settings_.get(), "synth.sample-rate", kRate);
    fluid_settings_setint(settings_.get(), "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings_.get(), "synth.cpu-cores", 1);
    // Only the audio callback plays the synthesizers, so FluidSynth's own locking is not needed.
    fluid_settings_setint(settings_.get(), "synth.threadsafe-api", 0);
    // A background tune and a percussion sound need no chorus unit, and 64 voices are more than the
    // densest tune holds at once apart from fading tails; with linear interpolation (makeSynth) a playing
    // tune costs less than half of what FluidSynth's defaults would.
    fluid_settings_setint(settings_.get(), "synth.chorus.active", 0);
    fluid_settings_setint(settings_.get(), "synth.polyphony", 64);
    // The soundfont's owner only pins instruments and never plays: the least a synthesizer can be.
    pinSettings_.reset(new_fluid_settings());
    fluid_settings_setint(pinSettings_.get(), "synth.polyphony", 1);
    fluid_settings_setint(pinSettings_.get(), "synth.reverb.active", 0);
    fluid_settings_setint(pinSettings_.get(), "synth.chorus.active", 0);
    fluid_settings_setint(pinSettings_.get(), "synth.threadsafe-api", 0);
    fluid_settings_setint(pinSettings_.get(), "synth.dynamic-sample-loading", 1);
}

SoundfontLoader::~SoundfontLoader() { stop(std::chrono::hours(1)); }

void SoundfontLoader::start(std::function<void()> first, std::function<void()> beforeReady)
{
    // The synthesizers and the soundfont take a moment to make; the splash screen's seconds hide it.
    thread_ = std::thread([this, first = std::move(first), beforeReady = std::move(beforeReady)] {
        if (first) first();
        loadSoundfont();
        if (beforeReady) beforeReady();
        {
            std::lock_guard lock(readyMutex_);
            ready_.store(true, std::memory_order_release);
        }
        readyCv_.notify_all();
        serve();
        std::lock_guard lock(jobMutex_);
        finished_ = true;
        idleCv_.notify_all();
    });
}

bool SoundfontLoader::stopping() const { return stopping_.load(std::memory_order_acquire); }

bool SoundfontLoader::stop(std::chrono::milliseconds within)
{
    stopping_.store(true, std::memory_order_release);
    {
        std::unique_lock lock(jobMutex_);
        quitting_ = true;
        jobCv_.notify_all();
        idleCv_.notify_all();
        // A loader blocked in a read (a hung disk) is let go: the engine's end never waits on it.
        if (thread_.joinable() && !idleCv_.wait_for(lock, within, [this] { return finished_; })) {
            thread_.detach();
            return false;
        }
    }
    if (thread_.joinable()) thread_.join();
    // The borrowers of the soundfont before its owner.
    for (size_t i = synths_.size(); i-- > 0;) {
        if (synths_[i] && sharedFont_) fluid_synth_remove_sfont(synths_[i].get(), sharedFont_);
        synths_[i].reset();
    }
    synths_.clear();
    pinSynth_.reset();
    sharedFont_ = nullptr;
    settings_.reset();
    pinSettings_.reset();
    return true;
}

void SoundfontLoader::waitUntilReady()
{
    std::unique_lock lock(readyMutex_);
    readyCv_.wait(lock, [this] { return ready_.load(); });
}

void SoundfontLoader::waitUntilIdle()
{
    waitUntilReady();
    std::unique_lock lock(jobMutex_);
    idleCv_.wait(lock, [this] { return quitting_ || (jobs_.empty() && !busy_); });
}

fluid_synth_t* SoundfontLoader::synth(int index) const
{
    return made_[size_t(index % synthCount_)].load(std::memory_order_acquire);
}

void SoundfontLoader::prepare(std::shared_ptr<Content> content, int synth) { ask({true, std::move(content), synth}); }

void SoundfontLoader::unpin(std::shared_ptr<Content> content) { ask({false, std::move(content)}); }

void SoundfontLoader::ask(Job job)
{
    {
        std::lock_guard lock(jobMutex_);
        if (quitting_) return;
        jobs_.push_back(std::move(job));
    }
    jobCv_.notify_one();
}

// One soundfont for every synthesizer, so its sample data is held once.
void SoundfontLoader::loadSoundfont()
{
    synths_.resize(size_t(synthCount_));
    pinSynth_.reset(new_fluid_synth(pinSettings_.get()));
    if (pinSynth_) {
        // The soundfont is read through our own file hooks, which note the thread that reads.
        fluid_sfloader_t* reader = new_fluid_defsfloader(settings_.get());
        if (reader) {
            fluid_sfloader_set_callbacks(reader, fontOpen, fontRead, fontSeek, fontTell, fontClose);
            fluid_synth_add_sfloader(pinSynth_.get(), reader);
        }
    }
    QString font = soundfont_;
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
    } else if (!font.isEmpty() && pinSynth_) {
        id = fluid_synth_sfload(pinSynth_.get(), QFile::encodeName(font).constData(), 0);
        if (id == FLUID_FAILED) qCWarning(lcAudio).noquote() << "soundfont unreadable; MIDI stays silent:" << font;
    }
    if (id != FLUID_FAILED) {
        fontId_ = id;
        sharedFont_ = fluid_synth_get_sfont_by_id(pinSynth_.get(), id);
        makeSynth(0);
    }
    // Reading the soundfont leaves a few megabytes of freed parse buffers in this thread's heap.
    malloc_trim(0);
}

// A synthesizer on the shared soundfont, with no instrument chosen until a file asks.
void SoundfontLoader::makeSynth(int index)
{
    if (!sharedFont_ || synths_[size_t(index)]) return;
    Synth s(new_fluid_synth(settings_.get()));
    if (!s) return;
    // A synthesizer given a soundfont chooses the piano and the drum kit on every channel at once,
    // reading megabytes for nothing; with its channels disabled meanwhile it chooses nothing.
    fluid_synth_reset_basic_channel(s.get(), -1);
    fluid_synth_add_sfont(s.get(), sharedFont_);
    fluid_synth_set_basic_channel(s.get(), 0, FLUID_CHANNEL_MODE_OMNION_POLY, 0);
    for (int ch = 0; ch < 16; ++ch) fluid_synth_unset_program(s.get(), ch);
    fluid_synth_set_interp_method(s.get(), -1, FLUID_INTERP_LINEAR);
    made_[size_t(index)].store(s.get(), std::memory_order_release);
    synths_[size_t(index)] = std::move(s);
}

// The loader thread's life once it is ready: the players' requests until the engine ends.
void SoundfontLoader::serve()
{
    std::unique_lock lock(jobMutex_);
    for (;;) {
        jobCv_.wait(lock, [this] { return quitting_ || !jobs_.empty(); });
        if (quitting_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        if (job.prepare) {
            prepareNow(job);
        } else {
            std::lock_guard font(fontMutex_);
            unpinNow(*job.content);
        }
        // Samples let go are freed in this thread's heap, which glibc does not hand back by itself.
        const bool let = !job.prepare;
        job.content.reset();
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idleCv_.notify_all();
        if (let && jobs_.empty()) {
            lock.unlock();
            malloc_trim(0);
            lock.lock();
        }
    }
}

// The preset a program change finds, with FluidSynth's own substitutes for one the soundfont lacks.
std::optional<std::pair<int, int>> SoundfontLoader::presetFor(int bank, int program) const
{
    const auto has = [this](int b, int p) { return fluid_sfont_get_preset(sharedFont_, b, p) != nullptr; };
    if (has(bank, program)) return std::pair{bank, program};
    if (bank == 128) return has(128, 0) ? std::optional(std::pair{128, 0}) : std::nullopt;
    if (has(0, program)) return std::pair{0, program};
    if (has(0, 0)) return std::pair{0, 0};
    return std::nullopt;
}

void SoundfontLoader::prepareNow(const Job& job)
{
    Content& c = *job.content;
    // A player that has moved on already (a storm of clicks) does not want it decoded at all.
    if (c.unwanted.load(std::memory_order_acquire)) {
        c.bytes = {};
        c.state.store(Content::Failed, std::memory_order_release);
        return;
    }
    QString fault;
    bool playable = false;
    try {
        playable = decode(c, &fault);
    } catch (const std::bad_alloc&) { // a sound too large for the memory there is: this one stays silent
        fault = QStringLiteral("no memory to decode the sound:");
    }
    // Said once per file: a screen asks for the same file at every click.
    if (!fault.isEmpty() && !said_.contains(c.name)) {
        said_.insert(c.name);
        qCWarning(lcAudio).noquote() << fault << c.name;
    }
    if (!playable) {
        c.state.store(Content::Failed, std::memory_order_release);
        return;
    }
    if (c.midi) {
        std::lock_guard font(fontMutex_);
        if (job.synth > 0) makeSynth(job.synth);
        pinNow(c);
    }
    c.state.store(Content::Ready, std::memory_order_release);
}

// Font lock held. A preset two players want is pinned once and let go after both.
void SoundfontLoader::pinNow(Content& in)
{
    if (sharedFont_) {
        for (const auto& [bank, program] : in.asked) {
            const auto preset = presetFor(bank, program);
            if (!preset) continue;
            in.found.push_back(*preset);
            if (pinCount_[*preset]++ == 0)
                fluid_synth_pin_preset(pinSynth_.get(), fontId_, preset->first, preset->second);
        }
    }
}

void SoundfontLoader::unpinNow(Content& in)
{
    for (const auto& preset : in.found) {
        auto it = pinCount_.find(preset);
        if (it == pinCount_.end() || --it->second > 0) continue;
        pinCount_.erase(it);
        fluid_synth_unpin_preset(pinSynth_.get(), fontId_, preset.first, preset.second);
    }
    in.found.clear();
}

Media::~Media()
{
    if (preparedBy && midi) preparedBy->unpin(std::move(content));
}

} // namespace audio
