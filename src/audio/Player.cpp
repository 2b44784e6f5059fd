// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/Player.h"

#include "audio/MediaReader.h"
#include "audio/EngineImpl.h"

#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>

namespace audio {
namespace {

// A sound or tune file larger than this is no instrument sound: it is not read at all.
constexpr qsizetype kMaxSoundFileBytes = 32 * 1024 * 1024;

// A player as the screens see it. Lives on the UI thread; talks to the callback through the queue.
class EnginePlayer final : public MediaPlayer {
public:
    EnginePlayer(AudioEngine::Impl& e, int slot) : e_(e), slot_(slot) {}
    ~EnginePlayer() override
    {
        if (slot_ < 0) return;
        push(Command::Stop);
        offer(nullptr);
        e_.slotUsed[size_t(slot_)] = false;
        e_.slotFreedAt[size_t(slot_)] = e_.mixer.queue.pushed();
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
        e_.push({Command::Play, std::uint8_t(slot_), token_, playCount_, 0, media_->generation});
        state_ = Playing;
        e_.collect();
    }
    void stop() override
    {
        state_ = Stopped;
        if (slot_ >= 0) push(Command::Stop);
        // A decoded sound is megabytes that a page left behind would keep; the next Play decodes it
        // again, in the time a click takes. A MIDI file keeps its instruments' samples while the
        // player keeps the file: a tune switched off and on again (UIT, AAN) starts in the next
        // buffer instead of reading them from the soundfont again.
        if (slot_ >= 0 && media_ && !media_->midi) {
            offer(nullptr);
            reload_ = true;
        }
        e_.collect();
    }
    // A file is still opening until it is decoded (a MIDI file: until the soundfont and its
    // instruments' samples are in memory).
    int playState() const override
    {
        if (refresh() == Playing && (media_->state() == Content::Pending || (media_->midi && !e_.fonts.ready())))
            return Waiting;
        return state_;
    }
    void setPlayCount(int count) override { playCount_ = count; }
    void setVolume(int hundredthsDb) override
    {
        if (slot_ < 0) return;
        e_.push(
            {Command::Gain, std::uint8_t(slot_), 0, 0, float(std::pow(10.0, std::min(hundredthsDb, 0) / 2000.0)), 0});
    }

private:
    void push(Command::Type type) { e_.push({type, std::uint8_t(slot_), 0, 0, 0, 0}); }
    // Offers the callback the player's new media (none: silence). The last one, if the callback never
    // took it, is freed at once; if it did, once the callback has let go of it.
    void offer(std::unique_ptr<Media> media)
    {
        if (media) media->generation = ++e_.nextGeneration;
        if (media) {
            // The loader thread decodes it now; the callback plays it once it is ready.
            media->preparedBy = &e_.fonts;
            e_.fonts.prepare(media->content, slot_ % e_.fonts.synthCount());
        }
        // What the loader has not come to yet it need not decode any more.
        if (media_) media_->content->unwanted.store(true, std::memory_order_release);
        Media* const next = media ? media.get() : &e_.mixer.nothing;
        if (e_.mixer.offered[size_t(slot_)].exchange(next, std::memory_order_acq_rel)) media_.reset();
        else if (media_) e_.retired.push_back({std::move(media_), e_.mixer.callbacks.load(std::memory_order_acquire)});
        media_ = std::move(media);
    }
    int refresh() const
    {
        e_.collect();
        if (e_.stalled) state_ = Stopped; // nothing is heard, so nothing plays
        if (state_ == Playing && e_.mixer.ended[size_t(std::max(slot_, 0))].load(std::memory_order_acquire) == token_)
            state_ = Stopped;
        return state_;
    }
    // Reads the file once, here, and hands its bytes to the loader thread, which decodes them: the
    // UI thread only looks at the first bytes. Only a regular file, opened without waiting (a named
    // pipe in place of a sound must not hang the screen); an instrument sound or tune is far smaller
    // than the limit.
    std::unique_ptr<Media> load(const QString& local)
    {
        const platform::FileBytes file = platform::readRegularFile(local, kMaxSoundFileBytes);
        if (!file.ok()) {
            if (file.status == platform::FileBytes::Missing)
                qCWarning(lcAudio).noquote() << "sound not found:" << local;
            else qCWarning(lcAudio).noquote() << "sound not played (" + file.problem() + "):" << local;
            return nullptr;
        }
        const Kind kind = firstLook(file.bytes);
        if (kind == Kind::Neither) {
            // Said once per file: a screen asks for the same file at every click.
            if (!e_.refused.contains(local)) {
                e_.refused.insert(local);
                qCWarning(lcAudio).noquote() << "sound unreadable (no MP3 or MIDI), not played:" << local;
            }
            return nullptr;
        }
        auto media = std::make_unique<Media>();
        media->midi = kind == Kind::Midi;
        media->content = std::make_shared<Content>();
        media->content->bytes = file.bytes;
        media->content->name = local;
        media->content->midi = media->midi;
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

} // namespace

std::unique_ptr<MediaPlayer> makePlayer(AudioEngine::Impl& engine, int slot)
{
    return std::make_unique<EnginePlayer>(engine, slot);
}

} // namespace audio
