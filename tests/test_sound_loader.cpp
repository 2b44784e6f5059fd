// SPDX-License-Identifier: GPL-3.0-or-later
// The players the program gets before its sound engine exists: what they keep, what they hand over when
// the engine comes, and how they stay silent when it never does.

#include "audio/SoundLoader.h"

#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <condition_variable>
#include <mutex>

namespace {

using Log = std::shared_ptr<QStringList>;

// Writes every call into a log the test keeps after the player is gone.
class LoggingPlayer final : public audio::MediaPlayer {
public:
    explicit LoggingPlayer(Log log) : log_(std::move(log)) {}
    void setFileName(const QString& path) override
    {
        *log_ << QStringLiteral("FileName=") + path;
        fileName_ = path;
        state_ = Stopped;
    }
    QString fileName() const override { return fileName_; }
    void play() override
    {
        *log_ << QStringLiteral("Play");
        state_ = Playing;
    }
    void stop() override
    {
        *log_ << QStringLiteral("Stop");
        state_ = Stopped;
    }
    int playState() const override { return state_; }
    void setPlayCount(int count) override { *log_ << QStringLiteral("PlayCount=%1").arg(count); }
    void setVolume(int hundredthsDb) override { *log_ << QStringLiteral("Volume=%1").arg(hundredthsDb); }

private:
    Log log_;
    QString fileName_;
    int state_ = Stopped;
};

// One log per player the engine made, in the order it made them.
class FakeEngine final : public audio::SoundEngine {
public:
    explicit FakeEngine(std::vector<Log>& made) : made_(made) {}
    std::unique_ptr<audio::MediaPlayer> createPlayer() override
    {
        made_.push_back(std::make_shared<QStringList>());
        return std::make_unique<LoggingPlayer>(made_.back());
    }
    const char* driverName() const override { return "fake"; }

private:
    std::vector<Log>& made_;
};

// Holds the loading thread until the test opens it, so calls are surely made before the engine exists.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    void wait()
    {
        std::unique_lock lock(m);
        cv.wait(lock, [this] { return open; });
    }
    void release()
    {
        {
            const std::lock_guard lock(m);
            open = true;
        }
        cv.notify_all();
    }
};

const QRegularExpression kSilentLine(QStringLiteral("^no sound engine, playing silently: "));

} // namespace

class TestSoundLoader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What a screen does before the engine exists reaches the real players when it comes, in the order
    // the players were made and the order a player is set up; later calls go straight through.
    void handOver()
    {
        std::vector<Log> made;
        Gate gate;
        audio::SoundLoader loader([&](QString&) -> std::unique_ptr<audio::SoundEngine> {
            gate.wait();
            return std::make_unique<FakeEngine>(made);
        });
        auto tune = loader.createPlayer();
        auto gone = loader.createPlayer();
        auto sound = loader.createPlayer();
        loader.start();

        tune->setPlayCount(10);
        tune->setVolume(-200);
        tune->setFileName(QStringLiteral("Geluid/radetsky.mid"));
        QCOMPARE(tune->playState(), int(audio::MediaPlayer::Stopped));
        tune->play();
        // A screen that switches the tune by its state must find it playing.
        QCOMPARE(tune->playState(), int(audio::MediaPlayer::Playing));
        tune->stop();
        QCOMPARE(tune->playState(), int(audio::MediaPlayer::Stopped));
        tune->play();

        sound->setFileName(QStringLiteral("Geluid2/viool.mp3"));
        sound->play();
        sound->setFileName(QStringLiteral("Geluid2/cello.mp3")); // a new file stops the old one
        QCOMPARE(sound->playState(), int(audio::MediaPlayer::Stopped));
        QCOMPARE(sound->fileName(), QStringLiteral("Geluid2/cello.mp3"));
        gone->play();
        gone.reset();

        QCOMPARE(loader.status(), audio::SoundLoader::Status::Loading);
        gate.release();
        QTRY_COMPARE(loader.status(), audio::SoundLoader::Status::Ready);
        QCOMPARE(made.size(), size_t(2)); // the player that went before the engine came got none
        QCOMPARE(*made[0], (QStringList{QStringLiteral("PlayCount=10"), QStringLiteral("Volume=-200"),
                                        QStringLiteral("FileName=Geluid/radetsky.mid"), QStringLiteral("Play")}));
        QCOMPARE(*made[1], QStringList{QStringLiteral("FileName=Geluid2/cello.mp3")});

        QCOMPARE(tune->playState(), int(audio::MediaPlayer::Playing));
        tune->stop();
        sound->play();
        QCOMPARE(made[0]->last(), QStringLiteral("Stop"));
        QCOMPARE(sound->playState(), int(audio::MediaPlayer::Playing));
        QCOMPARE(made[1]->last(), QStringLiteral("Play"));

        auto later = loader.createPlayer();
        later->setVolume(-500);
        QCOMPARE(made.size(), size_t(3));
        QCOMPARE(*made[2], QStringList{QStringLiteral("Volume=-500")});
        QCOMPARE(loader.engine()->driverName(), "fake");
    }

    void failedLoad_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("engine refused") << QStringLiteral("refused");
        QTest::newRow("no module file") << QStringLiteral("missing");
        QTest::newRow("not a library") << QStringLiteral("garbage");
        QTest::newRow("library without the factory") << QStringLiteral("foreign");
    }
    // With no engine the program goes on silent: one log line, and every player, old or new, reports
    // Stopped whatever it is told, while still knowing its file.
    void failedLoad()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        audio::SoundLoader::Maker make;
        if (kind == QLatin1String("refused")) {
            make = [](QString& why) -> std::unique_ptr<audio::SoundEngine> {
                why = QStringLiteral("refused");
                return nullptr;
            };
        } else if (kind == QLatin1String("missing")) {
            make = audio::SoundLoader::fromModule({dir.filePath(QStringLiteral("musivero-sound.so"))});
        } else if (kind == QLatin1String("garbage")) {
            QFile file(dir.filePath(QStringLiteral("musivero-sound.so")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a library at all\n");
            file.close();
            make = audio::SoundLoader::fromModule({file.fileName()});
        } else {
            make = audio::SoundLoader::fromModule(
                {QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6")});
        }
        audio::SoundLoader loader(make);
        auto tune = loader.createPlayer();
        tune->setFileName(QStringLiteral("Geluid/radetsky.mid"));
        tune->play();
        QCOMPARE(tune->playState(), int(audio::MediaPlayer::Playing));

        QTest::ignoreMessage(QtWarningMsg, kSilentLine);
        loader.start();
        QTRY_COMPARE(loader.status(), audio::SoundLoader::Status::Failed);
        QVERIFY(!loader.engine());
        auto sound = loader.createPlayer();
        for (audio::MediaPlayer* p : {tune.get(), sound.get()}) {
            QCOMPARE(p->playState(), int(audio::MediaPlayer::Stopped));
            p->setFileName(QStringLiteral("Geluid2/viool.mp3"));
            p->play();
            QCOMPARE(p->playState(), int(audio::MediaPlayer::Stopped));
            QCOMPARE(p->fileName(), QStringLiteral("Geluid2/viool.mp3"));
        }
    }

    // At the program's end the loader may go before a player (and while the engine is still being made):
    // it waits for the engine, and the player left over is silent rather than dangling.
    void loaderGoesFirst()
    {
        std::vector<Log> made;
        std::unique_ptr<audio::MediaPlayer> early, late;
        {
            audio::SoundLoader loader([&](QString&) -> std::unique_ptr<audio::SoundEngine> {
                QThread::msleep(50);
                return std::make_unique<FakeEngine>(made);
            });
            early = loader.createPlayer();
            early->setFileName(QStringLiteral("Geluid/radetsky.mid"));
            early->play();
            loader.start();
        }
        QCOMPARE(early->playState(), int(audio::MediaPlayer::Stopped));
        early->play();
        QCOMPARE(early->playState(), int(audio::MediaPlayer::Stopped));
        {
            audio::SoundLoader loader(
                [&](QString&) -> std::unique_ptr<audio::SoundEngine> { return std::make_unique<FakeEngine>(made); });
            loader.start();
            QTRY_COMPARE(loader.status(), audio::SoundLoader::Status::Ready);
            late = loader.createPlayer();
            late->setFileName(QStringLiteral("Geluid2/viool.mp3"));
            late->play();
        }
        QCOMPARE(late->playState(), int(audio::MediaPlayer::Stopped));
        late->stop();
        QCOMPARE(made.back()->last(), QStringLiteral("Play")); // nothing reached the engine after it went
    }

    // The built module: found by its file, its factory exported, and its engine playing a tune that was
    // asked for before it was loaded.
    void realModule()
    {
        audio::SoundLoader loader(audio::SoundLoader::fromModule(
            {QStringLiteral("/nonexistent/musivero-sound.so"), QStringLiteral(MUSIVERO_SOUND_MODULE_PATH)}));
        auto tune = loader.createPlayer();
        tune->setPlayCount(10);
        tune->setFileName(QStringLiteral(MUSIVERO_SOURCE_DIR "/media/Geluid/radetsky.mid"));
        tune->play();
        loader.start();
        QTRY_COMPARE_WITH_TIMEOUT(loader.status(), audio::SoundLoader::Status::Ready, 20000);
        QVERIFY(qstrlen(loader.engine()->driverName()) > 0);
        // The engine's own answer now: waiting for its soundfont, then playing.
        QTRY_COMPARE_WITH_TIMEOUT(tune->playState(), int(audio::MediaPlayer::Playing), 20000);
        tune->stop();
        QCOMPARE(tune->playState(), int(audio::MediaPlayer::Stopped));
    }
};

QTEST_GUILESS_MAIN(TestSoundLoader)
#include "test_sound_loader.moc"
