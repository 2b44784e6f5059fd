// SPDX-License-Identifier: GPL-3.0-or-later
// Where sounds and the word list are read from: the current folder, or the program's own folder when
// the current one (a home folder, say) holds none of them.

#include "platform/Folders.h"
#include "ui/Runtime.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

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
        host::Runtime runtime;
        runtime.setProgramFolder(programPath);
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(current.path()));
        folderLines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepFolderLines);
        const QString first = host::currentFolder();
        const QString second = host::currentFolder();
        qInstallMessageHandler(previous);
        QDir::setCurrent(before);

        const QString expected = fallsBack ? programPath : QDir(current.path()).canonicalPath();
        QCOMPARE(QDir(first).canonicalPath(), QDir(expected).canonicalPath());
        QCOMPARE(second, first);
        // One line says where the sounds come from, however often they are asked for.
        QCOMPARE(folderLines.size(), fallsBack ? 1 : 0);
        if (fallsBack) QVERIFY(folderLines.first().contains(programPath));
    }
};

QTEST_GUILESS_MAIN(TestFolders)
#include "test_folders.moc"
