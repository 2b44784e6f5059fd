// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/SoundLoader.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QObject>
#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#ifndef MUSIVERO_SOUND_MODULE
#define MUSIVERO_SOUND_MODULE "musivero-sound.so"
#endif
// The installed module's folder as seen from the installed program, so it is found under any prefix.
#ifndef MUSIVERO_MODULE_FROM_BIN
#define MUSIVERO_MODULE_FROM_BIN "../lib/musivero"
#endif

namespace audio {
namespace {

// A player whose engine is still on its way: it keeps what it is told and passes it on later.
class WaitingPlayer final : public MediaPlayer {
public:
    explicit WaitingPlayer(SoundLoader::Shared* owner) : owner_(owner) {}
    ~WaitingPlayer() override;

    void setFileName(const QString& path) override
    {
        if (real_) return real_->setFileName(path);
        fileName_ = path;
        fileSet_ = true;
        playing_ = false;
    }
    QString fileName() const override { return real_ ? real_->fileName() : fileName_; }
    void play() override
    {
        if (real_) return real_->play();
        // Nothing to play stays stopped, as a real player does.
        if (!silent_ && !fileName_.isEmpty()) playing_ = true;
    }
    void stop() override
    {
        if (real_) return real_->stop();
        playing_ = false;
    }
    int playState() const override
    {
        if (real_) return real_->playState();
        return playing_ ? Playing : Stopped;
    }
    void setPlayCount(int count) override
    {
        if (real_) return real_->setPlayCount(count);
        playCount_ = count;
        countSet_ = true;
    }
    void setVolume(int hundredthsDb) override
    {
        if (real_) return real_->setVolume(hundredthsDb);
        volume_ = hundredthsDb;
        volumeSet_ = true;
    }

    // The engine is here: the real player takes over what this one kept, in the order a screen sets a
    // player up (its settings, its file, then Play).
    void attach(std::unique_ptr<MediaPlayer> real)
    {
        if (countSet_) real->setPlayCount(playCount_);
        if (volumeSet_) real->setVolume(volume_);
        if (fileSet_) real->setFileName(fileName_);
        if (playing_) real->play();
        real_ = std::move(real);
    }
    // No engine will come: silent and stopped from now on.
    void silence()
    {
        silent_ = true;
        playing_ = false;
    }
    // The loader no longer keeps this player in its lists.
    void orphan() { owner_ = nullptr; }
    // The loader goes first (only at the program's end): nothing is heard from this player any more.
    void release()
    {
        real_.reset();
        silence();
        orphan();
    }

private:
    SoundLoader::Shared* owner_;
    std::unique_ptr<MediaPlayer> real_;
    QString fileName_;
    int playCount_ = 1;
    int volume_ = 0;
    bool fileSet_ = false, countSet_ = false, volumeSet_ = false;
    bool playing_ = false;
    bool silent_ = false;
};

} // namespace

struct SoundLoader::Shared {
    Maker make;
    // The UI thread's side.
    Status status = Status::NotStarted;
    std::unique_ptr<SoundEngine> engine;
    std::vector<WaitingPlayer*> waiting; // in the order they were made
    std::vector<WaitingPlayer*> attached;
    QObject receiver; // takes the engine over on the UI thread
    // Handed from the loading thread to the UI thread.
    std::thread worker;
    std::mutex made;
    std::unique_ptr<SoundEngine> madeEngine;
    QString why;

    void handOver()
    {
        if (worker.joinable()) worker.join();
        {
            const std::lock_guard lock(made);
            engine = std::move(madeEngine);
        }
        std::vector<WaitingPlayer*> players;
        players.swap(waiting);
        if (!engine) {
            status = Status::Failed;
            qCWarning(lcAudio).noquote() << "no sound engine, playing silently:" << why;
            for (WaitingPlayer* p : players) {
                p->silence();
                p->orphan();
            }
            return;
        }
        status = Status::Ready;
        for (WaitingPlayer* p : players) {
            p->attach(engine->createPlayer());
            attached.push_back(p);
        }
    }

    void forget(WaitingPlayer* p)
    {
        waiting.erase(std::remove(waiting.begin(), waiting.end(), p), waiting.end());
        attached.erase(std::remove(attached.begin(), attached.end(), p), attached.end());
    }
};

WaitingPlayer::~WaitingPlayer()
{
    // The real player goes before the engine is told anything else.
    real_.reset();
    if (owner_) owner_->forget(this);
}

SoundLoader::SoundLoader(Maker make) : d_(std::make_unique<Shared>()) { d_->make = std::move(make); }

SoundLoader::~SoundLoader()
{
    if (d_->worker.joinable()) d_->worker.join();
    // Players outliving the loader keep nothing of the engine, which goes now.
    for (WaitingPlayer* p : d_->waiting) p->release();
    for (WaitingPlayer* p : d_->attached) p->release();
    d_->engine.reset();
}

std::unique_ptr<MediaPlayer> SoundLoader::createPlayer()
{
    // Always a waiting player, even once the engine is here, so that one outliving the loader is let
    // go in time.
    auto p = std::make_unique<WaitingPlayer>(d_.get());
    switch (d_->status) {
    case Status::Ready:
        p->attach(d_->engine->createPlayer());
        d_->attached.push_back(p.get());
        break;
    case Status::Failed:
        p->silence();
        p->orphan();
        break;
    case Status::NotStarted:
    case Status::Loading: d_->waiting.push_back(p.get()); break;
    }
    return p;
}

void SoundLoader::start()
{
    if (d_->status != Status::NotStarted) return;
    d_->status = Status::Loading;
    d_->worker = std::thread([d = d_.get()] {
        QString why;
        std::unique_ptr<SoundEngine> engine = d->make(why);
        {
            const std::lock_guard lock(d->made);
            d->madeEngine = std::move(engine);
            d->why = why;
        }
        QMetaObject::invokeMethod(
            &d->receiver, [d] { d->handOver(); }, Qt::QueuedConnection);
    });
}

SoundLoader::Status SoundLoader::status() const { return d_->status; }

SoundEngine* SoundLoader::engine() const { return d_->engine.get(); }

SoundLoader::Maker SoundLoader::fromModule(const QStringList& modules)
{
    return [modules](QString& why) -> std::unique_ptr<SoundEngine> {
        for (const QString& path : modules) {
            if (!QFileInfo(path).isFile()) continue;
            // Left loaded for the rest of the process (QLibrary does not unload it when it goes): the
            // engine and its players run the module's code until the very end.
            QLibrary library(path);
            if (!library.load()) {
                why = library.errorString();
                return nullptr;
            }
            const auto factory = reinterpret_cast<SoundModuleFactory>(library.resolve(kSoundModuleFactory));
            if (!factory) {
                why = path + QStringLiteral(" has no ") + QLatin1String(kSoundModuleFactory);
                library.unload();
                return nullptr;
            }
            std::unique_ptr<SoundEngine> engine(factory(kSoundModuleVersion));
            if (!engine) why = path + QStringLiteral(" belongs to another version of the program");
            return engine;
        }
        why = QStringLiteral("no sound module at ") + modules.join(QStringLiteral(" or "));
        return nullptr;
    };
}

QStringList SoundLoader::moduleCandidates()
{
    const QString beside = QCoreApplication::applicationDirPath();
    return {beside + QStringLiteral("/" MUSIVERO_SOUND_MODULE),
            QDir::cleanPath(beside + QStringLiteral("/" MUSIVERO_MODULE_FROM_BIN "/" MUSIVERO_SOUND_MODULE))};
}

} // namespace audio
