// SPDX-License-Identifier: GPL-3.0-or-later
// Where sounds and the word list are read from: the current folder, or the program's own folder when
// the current one (a home folder, say) holds none of them. How outside files are read, and how a
// second start finds the first.

#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/SingleInstance.h"
#include "picture/Picture.h"
#include "ui/Runtime.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <future>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList folderLines;

void keepFolderLines(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (QLatin1String(context.category) == QLatin1String("musivero.folders")) folderLines << message;
}

void makeFolders(const QTemporaryDir& dir, const QStringList& names)
{
    for (const QString& name : names) QVERIFY(QDir(dir.path()).mkdir(name));
}

} // namespace

class TestFolders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void soundFolder_data()
    {
        QTest::addColumn<QStringList>("here"); // folders in the current folder
        QTest::addColumn<QStringList>("own");  // folders in the program folder
        QTest::addColumn<bool>("sameFolder");  // started in the program folder itself
        QTest::addColumn<bool>("fallsBack");
        const QStringList all{"Geluid", "Geluid2", "Data"};
        // clang-format off
        QTest::newRow("program's own layout here") << all << all << false << false;
        QTest::newRow("only tunes here: stays, even with files missing") << QStringList{"Geluid"} << all << false << false;
        QTest::newRow("only the word-list folder here") << QStringList{"Data"} << all << false << false;
        QTest::newRow("home folder: program folder") << QStringList{"Documenten"} << all << false << true;
        QTest::newRow("program folder holds none either") << QStringList{} << QStringList{"Beeld2"} << false << false;
        QTest::newRow("started in the bare program folder") << QStringList{} << QStringList{} << true << false;
        // clang-format on
    }
    void soundFolder()
    {
        QFETCH(QStringList, here);
        QFETCH(QStringList, own);
        QFETCH(bool, sameFolder);
        QFETCH(bool, fallsBack);
        QTemporaryDir current;
        QTemporaryDir program;
        makeFolders(current, here);
        makeFolders(program, own);
        const QString programPath = sameFolder ? current.path() : program.path();
        ui::Runtime runtime;
        runtime.setProgramFolder(programPath);
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(current.path()));
        folderLines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepFolderLines);
        const QString first = platform::currentFolder();
        const QString second = platform::currentFolder();
        qInstallMessageHandler(previous);
        QDir::setCurrent(before);

        const QString expected = fallsBack ? programPath : QDir(current.path()).canonicalPath();
        QCOMPARE(QDir(first).canonicalPath(), QDir(expected).canonicalPath());
        QCOMPARE(second, first);
        // One line says where the sounds come from, however often they are asked for.
        QCOMPARE(folderLines.size(), fallsBack ? 1 : 0);
        if (fallsBack) QVERIFY(folderLines.first().contains(programPath));
    }

    void mediaFileFileByFile_data()
    {
        QTest::addColumn<QStringList>("here"); // files (and folders, ending in '/') in the working folder
        QTest::addColumn<bool>("sameFolder");  // started in the program folder itself
        QTest::addColumn<bool>("fromHere");
        // clang-format off
        QTest::newRow("a copy started from its own folder") << QStringList{"Geluid/duits.mid"} << false << true;
        QTest::newRow("a teacher's own Geluid folder") << QStringList{"Geluid/lied.mid"} << false << false;
        QTest::newRow("a teacher's empty Data folder") << QStringList{"Data/"} << false << false;
        QTest::newRow("a home folder") << QStringList{"Documenten/"} << false << false;
        QTest::newRow("a folder in the file's place is named, not passed over")
            << QStringList{"Geluid/duits.mid/"} << false << true;
        QTest::newRow("the program folder itself, file missing") << QStringList{} << true << true;
        // clang-format on
    }
    void mediaFileFileByFile()
    {
        QFETCH(QStringList, here);
        QFETCH(bool, sameFolder);
        QFETCH(bool, fromHere);
        QTemporaryDir current;
        QTemporaryDir program;
        for (const QString& entry : here) {
            if (entry.endsWith(u'/')) QVERIFY(QDir(current.path()).mkpath(entry));
            else {
                QVERIFY(QDir(current.path()).mkpath(QFileInfo(entry).path()));
                QFile f(current.filePath(entry));
                QVERIFY(f.open(QIODevice::WriteOnly));
            }
        }
        const QString own = sameFolder ? current.path() : program.path();
        const QString chosen = platform::mediaFileIn(current.path(), own, u"\\Geluid\\duits.mid");
        QCOMPARE(chosen, (fromHere ? current.path() : own) + QStringLiteral("\\Geluid\\duits.mid"));
    }

    void installedDataFolder()
    {
        // Installed, the binary's folder holds no pictures; the data folder lies beside it, at the path
        // the build computed from the install folders.
        QTemporaryDir prefix;
        const QString bin = prefix.filePath(QStringLiteral("bin"));
        const QString data = QDir::cleanPath(bin + QStringLiteral("/" MUSIVERO_DATA_FROM_BIN));
        QVERIFY(QDir().mkpath(bin));
        QCOMPARE(platform::programFolderFor(bin), bin); // nothing installed yet: the binary's own folder
        QVERIFY(QDir().mkpath(data + QStringLiteral("/Beeld2")));
        QCOMPARE(platform::programFolderFor(bin), data);
        // A build folder has its pictures beside the binary.
        QVERIFY(QDir().mkpath(bin + QStringLiteral("/Beeld2")));
        QCOMPARE(platform::programFolderFor(bin), bin);
    }

    void readsOnlyRegularFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a file") << QStringLiteral("file") << int(platform::FileBytes::Read)
                                << QByteArray("viool|strijker\n");
        QTest::newRow("an empty file") << QStringLiteral("empty") << int(platform::FileBytes::Read) << QByteArray();
        QTest::newRow("larger than allowed")
            << QStringLiteral("large") << int(platform::FileBytes::TooLarge) << QByteArray(64, 'x');
        QTest::newRow("exactly the limit")
            << QStringLiteral("limit") << int(platform::FileBytes::Read) << QByteArray(64, 'x');
        QTest::newRow("one byte over the limit")
            << QStringLiteral("over") << int(platform::FileBytes::TooLarge) << QByteArray(64, 'x');
        // 8 GB by its size, a few kilobytes on disk: read only as far as the limit.
        QTest::newRow("a sparse file of 8 GB")
            << QStringLiteral("sparse") << int(platform::FileBytes::TooLarge) << QByteArray(64, '\0');
        QTest::newRow("missing") << QStringLiteral("missing") << int(platform::FileBytes::Missing) << QByteArray();
        QTest::newRow("a folder") << QStringLiteral("folder") << int(platform::FileBytes::NotAFile) << QByteArray();
        // Opened for reading the usual way, a pipe without a writer waits for ever.
        QTest::newRow("a named pipe") << QStringLiteral("pipe") << int(platform::FileBytes::NotAFile) << QByteArray();
    }
    void readsOnlyRegularFiles()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Lijst.txt"));
        if (kind == u"file" || kind == u"empty" || kind == u"large" || kind == u"limit" || kind == u"over") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kind == u"large" ? QByteArray(100'000, 'x') : kind == u"over" ? QByteArray(65, 'x') : bytes);
        }
        if (kind == u"sparse") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(8LL << 30));
        }
        if (kind == u"folder") QVERIFY(QDir().mkpath(path));
        if (kind == u"pipe") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        const platform::FileBytes read = platform::readRegularFile(path, 64);
        QCOMPARE(int(read.status), status);
        QCOMPARE(read.bytes, bytes);
        QCOMPARE(read.problem().isEmpty(), read.ok());
        QCOMPARE(int(platform::checkRegularFile(path, 64)), status);
    }

    void oneProgramPerDisplay()
    {
        QTemporaryDir runtime;
        const QString name = platform::instanceName(QStringLiteral(":0"));
        QVERIFY(!name.contains(u':') && !name.contains(u'/'));
        // Left by an earlier program with a longer process id: ours must not end up followed by its digits.
        QFile used(runtime.filePath(name));
        QVERIFY(used.open(QIODevice::WriteOnly));
        used.write("1234567890123\n");
        used.close();
        {
            platform::InstanceLock first(runtime.path(), name);
            QVERIFY(first.first());
            QVERIFY(first.problem().isEmpty());
            platform::InstanceLock second(runtime.path(), name);
            QVERIFY(!second.first());
            QCOMPARE(second.firstProcess(), qint64(::getpid()));
            QVERIFY(platform::isThisProgramOfThisUser(second.firstProcess()));
            // The same X server however its name is spelled.
            for (const char* spelling : {":0.0", "unix:0", "localhost:0.1", "unix/:0"})
                QVERIFY2(
                    !platform::InstanceLock(runtime.path(), platform::instanceName(QLatin1String(spelling))).first(),
                    spelling);
            platform::InstanceLock otherDisplay(runtime.path(), platform::instanceName(QStringLiteral(":1")));
            QVERIFY(otherDisplay.first());
        }
        // The first one gone (or crashed: the lock goes with the process), the next start is first.
        platform::InstanceLock next(runtime.path(), name);
        QVERIFY(next.first());
        // Without a folder to lock in, every start runs.
        QVERIFY(platform::InstanceLock(QString(), name).first());
    }

    void displayKeys_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("key");
        QTest::newRow("local") << QStringLiteral(":63") << QStringLiteral("63");
        QTest::newRow("local, a screen named") << QStringLiteral(":63.0") << QStringLiteral("63");
        QTest::newRow("local socket by name") << QStringLiteral("unix:63") << QStringLiteral("63");
        QTest::newRow("this machine over TCP") << QStringLiteral("localhost:63.2") << QStringLiteral("63");
        QTest::newRow("another machine") << QStringLiteral("PC7:2.1") << QStringLiteral("pc7-2");
        QTest::newRow("a Wayland socket") << QStringLiteral("wayland-0") << QStringLiteral("wayland-0");
        QTest::newRow("no number") << QStringLiteral(":x/../y") << QStringLiteral("-x----y");
    }
    void displayKeys()
    {
        QFETCH(QString, display);
        QFETCH(QString, key);
        QCOMPARE(platform::displayKey(display), key);
    }

    void lockOnlyInAPrivateFolder_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("stranger");
        QTest::addColumn<bool>("locks");
        QTest::newRow("ours, 0700") << 0700 << false << true;
        QTest::newRow("shared with everyone, 1777") << 01777 << false << false;
        QTest::newRow("readable by others, 0755") << 0755 << false << false;
        QTest::newRow("another user's, 0700") << 0700 << true << false;
    }
    // Another user who can write in the folder could hold the lock and name any process in it.
    void lockOnlyInAPrivateFolder()
    {
        QFETCH(int, mode);
        QFETCH(bool, stranger);
        QFETCH(bool, locks);
        QTemporaryDir top;
        const QString folder = top.filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkdir(folder));
        const QByteArray local = QFile::encodeName(folder);
        QCOMPARE(::chmod(local.constData(), mode_t(mode)), 0);
        if (stranger) {
            if (::geteuid() != 0) QSKIP("only root can give a folder to another user");
            QCOMPARE(::chown(local.constData(), 65534, 65534), 0);
        }
        const QString name = platform::instanceName(QStringLiteral(":63"));
        // A stranger's lock, held, naming this very process.
        QFile planted(folder + u'/' + name);
        if (!locks) {
            QVERIFY(planted.open(QIODevice::WriteOnly));
            planted.write(QByteArray::number(qint64(::getpid())));
            planted.flush();
            QCOMPARE(::flock(planted.handle(), LOCK_EX | LOCK_NB), 0);
        }
        platform::InstanceLock lock(folder, name);
        QVERIFY(lock.first());
        QCOMPARE(lock.problem().isEmpty(), locks);
        QCOMPARE(lock.firstProcess(), qint64(0));
        if (locks) QVERIFY(QFile::exists(folder + u'/' + name));
    }

    // The first answers a second start's call once it has come forward; a first that does not run its
    // event loop (stopped, frozen) gives no answer, and the second start hears that in time.
    void comeForwardIsAnswered()
    {
        QTemporaryDir runtime;
        const QString name = platform::instanceName(QStringLiteral(":63"));
        platform::InstanceLock first(runtime.path(), name);
        int calls = 0;
        QVERIFY(first.listen([&calls] { ++calls; }));
        platform::InstanceLock second(runtime.path(), name);
        QVERIFY(!second.first());
        QCOMPARE(second.askFirstToComeForward(200), platform::InstanceLock::Answer::NoAnswer); // no event loop ran
        QCOMPARE(calls, 0);
        std::future<platform::InstanceLock::Answer> answer =
            std::async(std::launch::async, [&second] { return second.askFirstToComeForward(5000); });
        QTRY_VERIFY(answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
        QCOMPARE(answer.get(), platform::InstanceLock::Answer::CameForward);
        QVERIFY(calls >= 1); // the earlier call, queued, may be answered too
    }

    // Before a second start talks to the process the lock names, that process must be this program
    // of this user.
    void onlyThisProgramIsCalled()
    {
        QVERIFY(platform::isThisProgramOfThisUser(::getpid()));
        QVERIFY(!platform::isThisProgramOfThisUser(0));
        QVERIFY(!platform::isThisProgramOfThisUser(-1));
        QVERIFY(!platform::isThisProgramOfThisUser(4194304 + 1)); // above any process id
        QProcess other;
        other.start(QStringLiteral("/bin/sleep"), {QStringLiteral("5")});
        QVERIFY(other.waitForStarted());
        QVERIFY(!platform::isThisProgramOfThisUser(other.processId()));
        other.kill();
        other.waitForFinished();
    }

    void dirLookupByName_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<int>("strays"); // other files in the folder
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("found");
        QTest::addColumn<int>("lines");
        QTest::newRow("the exact name") << QStringLiteral("radetsky.mid") << 0 << 100 << QStringLiteral("radetsky.mid")
                                        << 0;
        QTest::newRow("another letter case")
            << QStringLiteral("RADETSKY.MID") << 0 << 100 << QStringLiteral("radetsky.mid") << 0;
        QTest::newRow("missing") << QStringLiteral("duits.mid") << 0 << 100 << QString() << 0;
        // Found by its name, however many files lie beside it.
        QTest::newRow("the exact name among many")
            << QStringLiteral("radetsky.mid") << 300 << 10 << QStringLiteral("radetsky.mid") << 0;
        // Any other letter case is looked for only so far, and one line says the search stopped.
        QTest::newRow("missing among too many") << QStringLiteral("Duits.Mid") << 300 << 10 << QString() << 1;
    }
    void dirLookupByName()
    {
        QFETCH(QString, asked);
        QFETCH(int, strays);
        QFETCH(int, limit);
        QFETCH(QString, found);
        QFETCH(int, lines);
        QTemporaryDir dir;
        for (int i = 0; i < strays; ++i)
            QFile(dir.filePath(QStringLiteral("stray%1.mid").arg(i))).open(QIODevice::WriteOnly);
        QFile(dir.filePath(QStringLiteral("radetsky.mid"))).open(QIODevice::WriteOnly);
        folderLines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepFolderLines);
        const QString answer = platform::dirLookup(dir.path() + QStringLiteral("\\") + asked, limit);
        qInstallMessageHandler(previous);
        QCOMPARE(answer, found);
        QCOMPARE(folderLines.size(), lines);
    }

    void hostileSharperCopy_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("times"); // the copy drawn: 1 is the bitmap itself
        QTest::addColumn<QString>("line");
        QTest::newRow("a good copy") << QStringLiteral("good") << 2 << QString();
        // Opened the usual way a pipe waits for a writer: the menu would never paint.
        QTest::newRow("a named pipe") << QStringLiteral("pipe") << 1 << QStringLiteral("not a regular file");
        // A small file on disk whose unknown chunks claim gigabytes: read only as far as the limit.
        QTest::newRow("a sparse PNG of 8 GB") << QStringLiteral("sparse") << 1 << QStringLiteral("too large");
        QTest::newRow("another size") << QStringLiteral("size") << 1 << QStringLiteral("wrong size");
        QTest::newRow("not a PNG") << QStringLiteral("text") << 1 << QStringLiteral("wrong size");
    }
    void hostileSharperCopy()
    {
        QFETCH(QString, kind);
        QFETCH(int, times);
        QFETCH(QString, line);
        QTemporaryDir dir;
        const auto png = [](QSize size) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "png");
            return bytes;
        };
        const QString base = dir.filePath(QStringLiteral("kat.png")), copy = dir.filePath(QStringLiteral("kat@2x.png"));
        QFile b(base);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write(png({10, 8}));
        b.close();
        QFile c(copy);
        if (kind == u"pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(copy).constData(), 0600), 0);
        } else {
            QVERIFY(c.open(QIODevice::WriteOnly));
            if (kind == u"good") c.write(png({20, 16}));
            if (kind == u"size") c.write(png({40, 32}));
            if (kind == u"text") c.write("kat\n");
            if (kind == u"sparse") {
                // A whole header, then an unknown chunk of 2 GB that is only a hole in the file.
                QByteArray start = png({20, 16}).left(33);
                start += QByteArray::fromHex("7fffffff") + "quIt";
                c.write(start);
                QVERIFY(c.resize(8LL << 30));
            }
            c.close();
        }
        QStringList pictureLines;
        static QStringList* kept;
        kept = &pictureLines;
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { *kept << m; });
        const picture::Picture picture = picture::Picture::load(base);
        const int drawn = picture.sourceTimes(QSizeF(20, 16));
        const int again = picture.sourceTimes(QSizeF(20, 16));
        qInstallMessageHandler(previous);
        QCOMPARE(drawn, times);
        QCOMPARE(again, times);
        QCOMPARE(pictureLines.size(), line.isEmpty() ? 0 : 1);
        if (!line.isEmpty()) QVERIFY2(pictureLines[0].contains(line), qPrintable(pictureLines[0]));
    }
};

QTEST_GUILESS_MAIN(TestFolders)
#include "test_folders.moc"
