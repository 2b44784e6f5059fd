// SPDX-License-Identifier: GPL-3.0-or-later
// Where sounds and the word list are read from: the current folder, or the program's own folder when
// the current one (a home folder, say) holds none of them. How outside files are read, and how a
// second start finds the first.

#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/SingleInstance.h"
#include "ui/Runtime.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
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
        if (kind == u"file" || kind == u"empty" || kind == u"large") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kind == u"large" ? QByteArray(100'000, 'x') : bytes);
        }
        if (kind == u"folder") QVERIFY(QDir().mkpath(path));
        if (kind == u"pipe") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        const platform::FileBytes read = platform::readRegularFile(path, 64);
        QCOMPARE(int(read.status), status);
        QCOMPARE(read.bytes, bytes);
        QCOMPARE(read.problem().isEmpty(), read.ok());
    }

    void oneProgramPerDisplay()
    {
        QTemporaryDir runtime;
        const QString name = platform::instanceName(QStringLiteral(":0"));
        QVERIFY(!name.contains(u':') && !name.contains(u'/'));
        {
            platform::InstanceLock first(runtime.path(), name);
            QVERIFY(first.first());
            platform::InstanceLock second(runtime.path(), name);
            QVERIFY(!second.first());
            QCOMPARE(second.firstProcess(), qint64(::getpid()));
            platform::InstanceLock otherDisplay(runtime.path(), platform::instanceName(QStringLiteral(":1")));
            QVERIFY(otherDisplay.first());
        }
        // The first one gone (or crashed: the lock goes with the process), the next start is first.
        platform::InstanceLock next(runtime.path(), name);
        QVERIFY(next.first());
        // Without a folder to lock in, every start runs.
        QVERIFY(platform::InstanceLock(QString(), name).first());
    }
};

QTEST_GUILESS_MAIN(TestFolders)
#include "test_folders.moc"
