// SPDX-License-Identifier: GPL-3.0-or-later
// The players the program gets before its sound engine exists: what they keep, what they hand over when
// the engine comes, and how they stay silent when it never does.

#include "audio/SoundLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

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
// Shared with that thread, which may outlive the test function; opened by a scope guard, so a failed
// check never leaves the thread waiting.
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
    bool isOpen()
    {
        const std::lock_guard lock(m);
        return open;
    }
    void waitFor(std::chrono::milliseconds most)
    {
        std::unique_lock lock(m);
        cv.wait_for(lock, most, [this] { return open; });
    }
};

auto openedOnExit(const std::shared_ptr<Gate>& gate)
{
    return qScopeGuard([gate] { gate->release(); });
}

// Every message while it lives, so a case can say how many lines it gave.
struct Lines {
    static inline QStringList kept;
    QtMessageHandler previous;
    Lines()
        : previous(qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { kept << m; }))
    {
        kept.clear();
    }
    ~Lines() { qInstallMessageHandler(previous); }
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
        const auto gate = std::make_shared<Gate>();
        audio::SoundLoader loader([&made, gate](QString&) -> std::unique_ptr<audio::SoundEngine> {
            gate->wait();
            return std::make_unique<FakeEngine>(made);
        });
        const auto opener = openedOnExit(gate);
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
        gate->release();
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
            // The library itself, not the link to it that the system keeps.
            make = audio::SoundLoader::fromModule(
                {QFileInfo(QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6"))
                     .canonicalFilePath()});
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

    // At the program's end the loader may go before a player, and while the engine is still being made
    // (a load stuck in a slow disk or in the module's own start): it does not wait for that load, and a
    // player left over is silent rather than dangling.
    void loaderGoesFirst()
    {
        std::vector<Log> made;
        std::unique_ptr<audio::MediaPlayer> early, late;
        const auto gate = std::make_shared<Gate>();
        // Opened after three seconds at the latest: a loader that waited for its thread would then go
        // on, and the check below fail, instead of the test hanging.
        std::thread timer([gate] {
            gate->waitFor(std::chrono::seconds(3));
            gate->release();
        });
        const auto joinTimer = qScopeGuard([&timer] { timer.join(); });
        const auto opener = openedOnExit(gate);
        {
            audio::SoundLoader loader([&made, gate](QString&) -> std::unique_ptr<audio::SoundEngine> {
                gate->wait();
                return std::make_unique<FakeEngine>(made);
            });
            early = loader.createPlayer();
            early->setFileName(QStringLiteral("Geluid/radetsky.mid"));
            early->play();
            loader.start();
        }
        QVERIFY2(!gate->isOpen(), "the loader waited for its thread");
        QVERIFY(audio::SoundLoader::letGo());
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

    // A module is looked for beside the program only, or in the installed library folder only when the
    // program runs from the installed program folder: never in "../lib" of wherever the program lies.
    void plantedModuleNeverRuns()
    {
        QTemporaryDir top;
        const QString bin = top.filePath(QStringLiteral("X")), mark = top.filePath(QStringLiteral("ran"));
        QVERIFY(QDir().mkpath(bin));
        for (const QString& lib : {QStringLiteral("lib/x86_64-linux-gnu/musivero"), QStringLiteral("lib/musivero")}) {
            QVERIFY(QDir().mkpath(top.filePath(lib)));
            QVERIFY(
                QFile::copy(QStringLiteral(MUSIVERO_PLANTED_MODULE_PATH), top.filePath(lib + "/musivero-sound.so")));
        }
        const QStringList candidates = audio::SoundLoader::moduleCandidatesFor(bin);
        QCOMPARE(candidates, QStringList{bin + QStringLiteral("/musivero-sound.so")});
        qputenv("MUSIVERO_PLANTED_MARK", QFile::encodeName(mark));
        const auto unmark = qScopeGuard([] { qunsetenv("MUSIVERO_PLANTED_MARK"); });
        const Lines lines;
        {
            audio::SoundLoader loader(audio::SoundLoader::fromModule(candidates));
            loader.start();
            QTRY_COMPARE(loader.status(), audio::SoundLoader::Status::Failed);
        }
        QCOMPARE(lines.kept.size(), 1);
        QVERIFY2(lines.kept[0].contains(QStringLiteral("no sound module at")), qPrintable(lines.kept[0]));
        QVERIFY(!QFile::exists(mark));
    }

    void hostileModuleRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        QTest::newRow("cut short at 30,000 bytes") << QStringLiteral("cut30000") << QStringLiteral("cut short");
        QTest::newRow("cut short at 60,000 bytes") << QStringLiteral("cut60000") << QStringLiteral("cut short");
        // Its code whole, only the section headers at its end lost: it would load, and run.
        QTest::newRow("last bytes missing") << QStringLiteral("cutEnd") << QStringLiteral("cut short");
        QTest::newRow("writable by the group")
            << QStringLiteral("groupWritable") << QStringLiteral("writable by other");
        QTest::newRow("in a folder anyone can write")
            << QStringLiteral("openFolder") << QStringLiteral("its folder is writable by other");
        QTest::newRow("owned by another user") << QStringLiteral("stranger") << QStringLiteral("owned by another user");
        QTest::newRow("a symbolic link") << QStringLiteral("link") << QStringLiteral("symbolic link");
        QTest::newRow("a named pipe") << QStringLiteral("pipe") << QStringLiteral("not a regular file");
        QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("not a regular file");
        QTest::newRow("not a library") << QStringLiteral("text") << QStringLiteral("not a shared library");
    }
    // Refused before it is loaded (the planted module's constructor never runs), with one line, at once.
    void hostileModuleRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        QTemporaryDir top;
        const QString bin = top.filePath(QStringLiteral("bin")), mark = top.filePath(QStringLiteral("ran"));
        const QString module = bin + QStringLiteral("/musivero-sound.so");
        QVERIFY(QDir().mkpath(bin));
        const QByteArray local = QFile::encodeName(module);
        const auto copyCut = [&](const char* from, qint64 size) {
            QFile source(QString::fromUtf8(from));
            QVERIFY(source.open(QIODevice::ReadOnly));
            QByteArray bytes = source.readAll();
            QVERIFY(size < bytes.size());
            bytes.truncate(size < 0 ? bytes.size() + size : size);
            QFile target(module);
            QVERIFY(target.open(QIODevice::WriteOnly));
            target.write(bytes);
        };
        if (kind == u"cut30000") copyCut(MUSIVERO_SOUND_MODULE_PATH, 30000);
        else if (kind == u"cut60000") copyCut(MUSIVERO_SOUND_MODULE_PATH, 60000);
        else if (kind == u"cutEnd") copyCut(MUSIVERO_PLANTED_MODULE_PATH, -16);
        else if (kind == u"pipe") QCOMPARE(::mkfifo(local.constData(), 0600), 0);
        else if (kind == u"folder") QVERIFY(QDir().mkpath(module));
        else if (kind == u"link") QVERIFY(QFile::link(QStringLiteral(MUSIVERO_PLANTED_MODULE_PATH), module));
        else if (kind == u"text") {
            QFile f(module);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a library at all\n");
        } else {
            QVERIFY(QFile::copy(QStringLiteral(MUSIVERO_PLANTED_MODULE_PATH), module));
            QCOMPARE(::chmod(local.constData(), 0644), 0);
        }
        if (kind == u"groupWritable") QCOMPARE(::chmod(local.constData(), 0664), 0);
        if (kind == u"openFolder") QCOMPARE(::chmod(QFile::encodeName(bin).constData(), 0777), 0);
        if (kind == u"stranger") {
            if (::geteuid() != 0) QSKIP("only root can give a file to another user");
            QCOMPARE(::chown(local.constData(), 65534, 65534), 0);
        }
        qputenv("MUSIVERO_PLANTED_MARK", QFile::encodeName(mark));
        const auto unmark = qScopeGuard([] { qunsetenv("MUSIVERO_PLANTED_MARK"); });
        const Lines lines;
        {
            audio::SoundLoader loader(audio::SoundLoader::fromModule(audio::SoundLoader::moduleCandidatesFor(bin)));
            auto tune = loader.createPlayer();
            loader.start();
            QTRY_COMPARE(loader.status(), audio::SoundLoader::Status::Failed);
            tune->play();
            QCOMPARE(tune->playState(), int(audio::MediaPlayer::Stopped));
        }
        QCOMPARE(lines.kept.size(), 1);
        QVERIFY2(lines.kept[0].contains(why), qPrintable(lines.kept[0]));
        QVERIFY(!QFile::exists(mark));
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
        // The engine's own answer now: waiting for its soundfont, then playing on its device (which
        // opens beside the soundfont).
        QTRY_COMPARE_WITH_TIMEOUT(tune->playState(), int(audio::MediaPlayer::Playing), 20000);
        QVERIFY(qstrlen(loader.engine()->driverName()) > 0);
        tune->stop();
        QCOMPARE(tune->playState(), int(audio::MediaPlayer::Stopped));
    }
};

QTEST_GUILESS_MAIN(TestSoundLoader)
#include "test_sound_loader.moc"
