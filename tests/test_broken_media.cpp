// SPDX-License-Identifier: GPL-3.0-or-later
// Broken media on a classroom PC: each media folder and one file of each kind missing, emptied, cut in
// half, overwritten with garbage, turned into a folder or renamed in letter case. The program, with its
// real sound engine, is walked through every screen that reads them; it must not crash, must say what
// is wrong in one log line per file it tried to read, and must stay usable.

#include "app/App.h"
#include "app/ScreenTable.h"
#include "glossary/WordList.h"
#include "audio/AudioEngine.h"
#include "picture/Picture.h"
#include "screens/frame/frmStart.h"
#include "screens/glossary/frmLijst.h"
#include "support/HostileMedia.h"
#include "support/Walk.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using namespace walk;

namespace {

const QString kMedia = QStringLiteral(MUSIVERO_SOURCE_DIR "/media");

// Everything the program writes while it runs: its own lines on stderr and any message through Qt's
// logging, counted the same way.
class LogCapture {
public:
    LogCapture()
    {
        file_.open();
        std::fflush(stderr);
        saved_ = ::dup(2);
        ::dup2(file_.handle(), 2);
        sink_ = &messages_;
        previous_ =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { *sink_ << text; });
    }
    ~LogCapture() { stop(); }
    QStringList stop()
    {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, 2);
            ::close(saved_);
            saved_ = -1;
            qInstallMessageHandler(previous_);
            QFile f(file_.fileName());
            f.open(QIODevice::ReadOnly);
            for (const QByteArray& line : f.readAll().split('\n'))
                if (!line.isEmpty()) messages_ << QString::fromLocal8Bit(line);
        }
        return messages_;
    }

private:
    static inline QStringList* sink_ = nullptr;
    QTemporaryFile file_;
    QStringList messages_;
    int saved_ = -1;
    QtMessageHandler previous_ = nullptr;
};

// A copy of the media tree made of links to the shipped files, so one folder or file can be broken
// without touching the originals.
struct MediaTree {
    MediaTree()
    {
        for (const QString& folder : QDir(kMedia).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) linkFolder(folder);
    }
    void linkFolder(const QString& folder, const QString& as = {})
    {
        const QString target = dir.filePath(as.isEmpty() ? folder : as);
        QDir().mkpath(target);
        for (const QString& file : QDir(kMedia + u'/' + folder).entryList(QDir::Files))
            QFile::link(kMedia + u'/' + folder + u'/' + file, target + u'/' + file);
    }
    QString path(const QString& relative) const { return dir.filePath(relative); }
    QTemporaryDir dir;
};

QByteArray shipped(const QString& relative)
{
    QFile f(kMedia + u'/' + relative);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile::remove(path);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray garbage(qsizetype size)
{
    QByteArray out(std::max<qsizetype>(size, 64), '\0');
    quint32 x = 2463534242u;
    for (char& c : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x);
    }
    return out;
}

// Breaks one file (relative path like "Beeld2/viool.WMF") or one folder ("Beeld2") in the tree.
void breakIt(MediaTree& tree, const QString& relative, const QString& state)
{
    const QString at = tree.path(relative);
    const QFileInfo info(at);
    const bool folder = !relative.contains(u'/');
    const QString flipped =
        info.fileName() == info.fileName().toLower() ? info.fileName().toUpper() : info.fileName().toLower();
    if (folder) {
        QDir(at).removeRecursively();
        if (state == u"empty") QDir().mkpath(at);
        else if (state == u"wrong case") tree.linkFolder(relative, flipped);
        else if (state == u"a file") write(at, "not a folder");
        return;
    }
    QFile::remove(at);
    if (state == u"empty") write(at, {});
    else if (state == u"truncated") write(at, shipped(relative).left(shipped(relative).size() / 2));
    else if (state == u"garbage") write(at, garbage(shipped(relative).size()));
    else if (state == u"a folder") QDir().mkpath(at);
    else if (state == u"wrong case") QFile::link(kMedia + u'/' + relative, info.dir().filePath(flipped));
    else if (state == u"a named pipe") QCOMPARE(::mkfifo(QFile::encodeName(at).constData(), 0600), 0);
    else if (state != u"missing") write(at, hostile::hostileWmf(state));
}

ui::Screen& shown()
{
    ui::Screen* s = visibleScreen();
    if (!s) qFatal("no screen on view (or more than one): %s", qPrintable(visible().join(u',')));
    return *s;
}

void clickThrough(const QString& control)
{
    click(shown(), control);
    settle();
}

} // namespace

class TestBrokenMedia : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        engine_ = std::make_unique<audio::AudioEngine>();
        engine_->waitUntilReady();
    }
    void cleanupTestCase() { engine_.reset(); }

    void everyScreenThatReadsIt_data()
    {
        QTest::addColumn<QString>("broken"); // a folder, or a file inside one
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("reads"); // how often the walk opens the file; -1: a folder, several files
        QTest::newRow("nothing broken") << QString() << QString() << 0;
        // How often the walk below opens each file.
        const QList<std::pair<const char*, int>> files = {
            // clang-format off
            {"Beeld/kat1.gif", 1},     // the main menu
            {"Beeld2/viool.WMF", 2},   // the strings gallery, and again when it is shown afresh
            {"Beeld3/viool.gif", 1},   // the violin's picture page
            {"Geluid/duits.mid", 1},   // the tune that plays when the strings gallery closes
            {"Geluid2/viool.mp3", 2},  // the violin's sound, and again on "MUZIEK" (a fault in what is
                                       // in the file is said once)
            {"Data/Lijst.txt", 1},     // the word list
            // clang-format on
        };
        for (const auto& [file, reads] : files) {
            for (const char* state : {"missing", "empty", "truncated", "garbage", "a folder", "wrong case"}) {
                // A word list cut short is still a word list: there is nothing to tell.
                const bool silent = QLatin1String(file) == QLatin1String("Data/Lijst.txt")
                                    && QLatin1String(state) == QLatin1String("truncated");
                const QString name = QLatin1String(file) + u' ' + QLatin1String(state);
                const bool inFile = QLatin1String(state) == QLatin1String("empty")
                                    || QLatin1String(state) == QLatin1String("truncated")
                                    || QLatin1String(state) == QLatin1String("garbage");
                const bool sound = QLatin1String(file).startsWith(QLatin1String("Geluid"));
                QTest::newRow(qPrintable(name)) << QString::fromLatin1(file) << QString::fromLatin1(state)
                                                << (silent            ? 0
                                                    : sound && inFile ? 1
                                                                      : reads);
            }
        }
        // Files made to freeze or bloat the program: each is read as far as it is harmless, drawn within
        // limits, and named in one line each time it is read. A named pipe is not opened at all.
        for (const char* state : hostile::kWmfKinds + QList<const char*>{"a named pipe"})
            QTest::addRow("Beeld2/viool.WMF %s", state)
                << QStringLiteral("Beeld2/viool.WMF") << QString::fromLatin1(state) << 2;
        QTest::newRow("Data/Lijst.txt a named pipe")
            << QStringLiteral("Data/Lijst.txt") << QStringLiteral("a named pipe") << 1;
        QTest::newRow("Geluid/duits.mid a named pipe")
            << QStringLiteral("Geluid/duits.mid") << QStringLiteral("a named pipe") << 1;
        QTest::newRow("Geluid2/viool.mp3 a named pipe")
            << QStringLiteral("Geluid2/viool.mp3") << QStringLiteral("a named pipe") << 2;
        for (const char* folder : {"Beeld", "Beeld2", "Beeld3", "Geluid", "Geluid2", "Data"}) {
            for (const char* state : {"missing", "empty", "a file", "wrong case"})
                QTest::newRow(
                    qPrintable(QStringLiteral("folder %1 %2").arg(QLatin1String(folder), QLatin1String(state))))
                    << QString::fromLatin1(folder) << QString::fromLatin1(state) << -1;
        }
    }
    void everyScreenThatReadsIt()
    {
        QFETCH(QString, broken);
        QFETCH(QString, state);
        QFETCH(int, reads);
        MediaTree tree;
        if (!broken.isEmpty()) breakIt(tree, broken, state);

        Harness h;
        h.runtime.setProgramFolder(tree.dir.path());
        QDir::setCurrent(tree.dir.path());
        h.runtime.setPlayerFactory([this] { return engine_->createPlayer(); });
        LogCapture capture;

        // The main menu (the cat, the tune), the strings gallery, the violin's description, picture and
        // sound, back to a fresh gallery, its closing tune; then the word list, a word picked, and back.
        h.startToMainMenu();
        QCOMPARE(visible(), QStringList{"frmStart"});
        app::mainMenu().hide();
        QVERIFY(app::openScreen(QStringLiteral("frmMusivero7a")));
        shown().grab(); // painted as on a screen, where a drawing's cost shows
        clickThrough(QStringLiteral("pic4"));
        QCOMPARE(visible(), QStringList{"frmMusivero8a"});
        clickThrough(QStringLiteral("cmdEinde"));
        QCOMPARE(visible(), QStringList{"frmMusivero9a"});
        clickThrough(QStringLiteral("cmdMediaPlayer"));
        engine_->waitUntilIdle(); // the child hears it before leaving; a sound left at once is not decoded
        clickThrough(QStringLiteral("cmdEinde"));
        QCOMPARE(visible(), QStringList{"frmMusivero7a"});
        shown().grab();
        clickThrough(QStringLiteral("cmdEinde"));
        const QStringList chooser = visible();
        QCOMPARE(chooser.size(), 1);
        shown().hide();
        QVERIFY(app::openScreen(QStringLiteral("frmMusivero6c")));
        clickThrough(QStringLiteral("cmdLijst"));
        QCOMPARE(visible(), QStringList{"frmLijst"});
        auto* words = shown().find<ui::ComboBox>(frmLijst::cboZoek);
        if (words->count() > 0) words->setListIndex(0);
        clickThrough(QStringLiteral("cmdEinde"));
        QCOMPARE(visible(), QStringList{"frmMusivero6c"});
        engine_->waitUntilIdle(); // the sounds' faults are found where they are decoded
        const QStringList lines = capture.stop();

        // Still usable: the page answers its buttons.
        clickThrough(QStringLiteral("cmdLijst"));
        QCOMPARE(visible(), QStringList{"frmLijst"});

        const QString named = reads >= 0 ? u'/' + broken : u'/' + broken + u'/';
        for (const QString& line : lines)
            QVERIFY2(!broken.isEmpty() && line.contains(named, Qt::CaseInsensitive),
                     qPrintable(QStringLiteral("unexpected line: ") + line));
        if (reads >= 0) QCOMPARE(lines.size(), reads);
        else QVERIFY2(!lines.isEmpty(), "nothing said about the broken folder");
    }

    void cutGifShowsWhatWasRead()
    {
        // The top half of the picture survives; the log says the file is damaged.
        QTemporaryDir dir;
        const QByteArray whole = shipped(QStringLiteral("Beeld3/viool.gif"));
        const QImage full = picture::Picture::fromData(whole).toImage(QSize(100, 100));
        write(dir.filePath(QStringLiteral("cut.gif")), whole.left(whole.size() * 2 / 3));
        LogCapture capture;
        const picture::Picture cut = picture::Picture::load(dir.path() + QStringLiteral("\\cut.gif"));
        const QStringList lines = capture.stop();
        QVERIFY(!cut.isNull());
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].contains(QStringLiteral("cut.gif")));
        const QImage part = cut.toImage(QSize(100, 100));
        int same = 0;
        for (int x = 0; x < 100; ++x) same += part.pixel(x, 10) == full.pixel(x, 10);
        QVERIFY2(same > 90, qPrintable(QString::number(same)));
    }

    void hugeMeaningIsCutNotLaidOut_data()
    {
        QTest::addColumn<QByteArray>("meaning");
        QTest::newRow("a megabyte without spaces") << QByteArray(1024 * 1024, 'x');
        QByteArray words;
        while (words.size() < 1024 * 1024) words += "lange uitleg ";
        QTest::newRow("a megabyte of words") << words;
    }
    void hugeMeaningIsCutNotLaidOut()
    {
        // A word list whose meaning could freeze the screen for minutes: what the answer panel gets is
        // cut, with one line in the log, and the word list goes on working.
        QFETCH(QByteArray, meaning);
        MediaTree tree;
        write(tree.path(QStringLiteral("Data/Lijst.txt")), "reus|" + meaning + "\r\nviool|Een strijkinstrument.\r\n");
        Harness h;
        QDir::setCurrent(tree.dir.path());
        LogCapture capture;
        QVERIFY(app::openScreen(QStringLiteral("frmLijst")));
        ui::Screen& list = shown();
        auto* words = list.find<ui::ComboBox>(frmLijst::cboZoek);
        words->setListIndex(0);
        click(list, QStringLiteral("cmdZoek"));
        QCOMPARE(list.text(frmLijst::txtZoek1).size(), glossary::kMaxMeaningLength);
        words->setListIndex(1);
        QCOMPARE(list.text(frmLijst::txtZoek1), QStringLiteral("Een strijkinstrument."));
        QCOMPARE(capture.stop().size(), 1);
    }

private:
    std::unique_ptr<audio::AudioEngine> engine_;
};

QTEST_MAIN(TestBrokenMedia)
#include "test_broken_media.moc"
