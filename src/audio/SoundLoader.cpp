// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/SoundLoader.h"

#include "platform/Log.h"
#include "platform/Module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QObject>
#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>
#include <dlfcn.h>

#ifndef MUSIVERO_SOUND_MODULE
#define MUSIVERO_SOUND_MODULE "musivero-sound.so"
#endif
// Where the program and its module are installed, fixed when the program is built.
#ifndef MUSIVERO_INSTALLED_BINDIR
#define MUSIVERO_INSTALLED_BINDIR "/usr/bin"
#endif
#ifndef MUSIVERO_INSTALLED_MODULEDIR
#define MUSIVERO_INSTALLED_MODULEDIR "/usr/lib/musivero"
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

// What the loading thread hands to the UI thread. Shared with that thread, which may outlive the loader:
// a load stuck in the disk, the dynamic loader or the module's own start is never waited for.
struct Handoff {
    std::mutex m;
    bool done = false;  // the thread has made its engine (or failed) and is about to end
    bool letGo = false; // the loader went first; nobody takes what the thread makes
    std::unique_ptr<SoundEngine> engine;
    QString why;
    QObject* receiver = nullptr; // alive as long as letGo is false
};

// Engines that arrived after their loader was let go, at the program's end: kept rather than deleted,
// since closing a device that was slow to open could hold the end up once more.
void keepForever(std::unique_ptr<SoundEngine> engine)
{
    static std::mutex m;
    static auto* kept = new std::vector<SoundEngine*>;
    const std::lock_guard lock(m);
    kept->push_back(engine.release());
}

struct SoundLoader::Shared {
    Maker make;
    // The UI thread's side.
    Status status = Status::NotStarted;
    std::unique_ptr<SoundEngine> engine;
    std::vector<WaitingPlayer*> waiting; // in the order they were made
    std::vector<WaitingPlayer*> attached;
    QObject receiver; // takes the engine over on the UI thread
    std::thread worker;
    std::shared_ptr<Handoff> handoff = std::make_shared<Handoff>();

    void handOver()
    {
        QString why;
        {
            const std::lock_guard lock(handoff->m);
            engine = std::move(handoff->engine);
            why = handoff->why;
        }
        if (worker.joinable()) worker.join(); // done: it only has to return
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
    if (d_->worker.joinable()) {
        bool stuck = false;
        {
            const std::lock_guard lock(d_->handoff->m);
            stuck = !d_->handoff->done;
            d_->handoff->letGo = stuck;
            d_->handoff->receiver = nullptr;
        }
        if (stuck) {
            d_->worker.detach();
            letGo_ = true;
        } else {
            d_->worker.join();
        }
    }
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
    d_->handoff->receiver = &d_->receiver;
    // The thread never touches the loader itself (`d` only travels to the UI thread, where the receiver,
    // part of it, drops the call should the loader have gone).
    d_->worker = std::thread([make = d_->make, h = d_->handoff, d = d_.get()] {
        QString why;
        std::unique_ptr<SoundEngine> engine = make(why);
        const std::lock_guard lock(h->m);
        h->done = true;
        if (h->letGo) {
            keepForever(std::move(engine));
            return;
        }
        h->engine = std::move(engine);
        h->why = why;
        // Posted under the lock: the receiver cannot go while this is under way.
        QMetaObject::invokeMethod(
            h->receiver, [d] { d->handOver(); }, Qt::QueuedConnection);
    });
}

SoundLoader::Status SoundLoader::status() const { return d_->status; }

SoundEngine* SoundLoader::engine() const { return d_->engine.get(); }

SoundLoader::Maker SoundLoader::fromModule(const QStringList& modules)
{
    return [modules](QString& why) -> std::unique_ptr<SoundEngine> {
        for (const QString& path : modules) {
            if (!platform::somethingAt(path)) continue;
            // Checked and kept open, then loaded through the open file: the bytes checked are the
            // bytes loaded, whatever happens to the name meanwhile.
            platform::CheckedModule checked(path);
            if (!checked.ok()) {
                why = path + QStringLiteral(" not loaded: ") + checked.problem();
                return nullptr;
            }
            // Left loaded for the rest of the process (it is never closed): the engine and its players
            // run the module's code until the very end.
            void* library = ::dlopen(QFile::encodeName(checked.loadPath()).constData(), RTLD_NOW | RTLD_LOCAL);
            if (!library) {
                why = path + QStringLiteral(" not loaded: ") + QString::fromLocal8Bit(::dlerror());
                return nullptr;
            }
            checked.keepOpen();
            const auto factory = reinterpret_cast<SoundModuleFactory>(::dlsym(library, kSoundModuleFactory));
            if (!factory) {
                why = path + QStringLiteral(" has no ") + QLatin1String(kSoundModuleFactory);
                ::dlclose(library);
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

QStringList SoundLoader::moduleCandidates() { return moduleCandidatesFor(QCoreApplication::applicationDirPath()); }

QStringList SoundLoader::moduleCandidatesFor(const QString& programFolder)
{
    QStringList out{programFolder + QStringLiteral("/" MUSIVERO_SOUND_MODULE)};
    // The installed module's folder only for the installed program: derived from the program's own
    // folder, it would be "../lib" of any folder the program was copied to (/tmp/x -> /tmp/lib).
    const QString here = QFileInfo(programFolder).canonicalFilePath();
    if (!here.isEmpty() && here == QFileInfo(QStringLiteral(MUSIVERO_INSTALLED_BINDIR)).canonicalFilePath())
        out << QStringLiteral(MUSIVERO_INSTALLED_MODULEDIR "/" MUSIVERO_SOUND_MODULE);
    return out;
}

} // namespace audio
