// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped media: every picture and sound the catalogue names is there under its exact name, decodes
// the way the program decodes it, and is a real drawing or a real sound, not a stand-in.

#include "catalogue/Catalogue.h"
#include "audio/AudioEngine.h"
#include "picture/Picture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QPainter>
#include <QTest>
#include <cmath>

namespace {

const QString kMedia = QStringLiteral(MUSIVERO_SOURCE_DIR "/media");

// The file as stored: the name must match exactly, letter case included.
bool storedExactly(const QString& folder, const QString& name)
{
    return QDir(kMedia + folder).entryList(QDir::Files).contains(name);
}

QString piece(const char16_t* p) { return QString::fromUtf16(p).mid(1); } // without the leading backslash

QByteArray hashOf(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

// Share of pixels that differ from the corner colour, and how many distinct colours there are.
void inspect(const QImage& img, double& inked, int& colours)
{
    const QRgb background = img.pixel(0, 0);
    qint64 different = 0;
    QSet<QRgb> seen;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            if (p != background) ++different;
            if (seen.size() < 64) seen.insert(p);
        }
    inked = double(different) / (img.width() * img.height());
    colours = int(seen.size());
}

} // namespace

class TestMedia : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pictures_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("maxSize"); // empty: any size
        QSet<QString> galleryFiles;
        for (const catalogue::Instrument& row : catalogue::all()) {
            const QString g = piece(row.galleryPicture);
            if (!galleryFiles.contains(g)) QTest::addRow("Beeld2 %s", qPrintable(g)) << "/Beeld2" << g << QSize();
            galleryFiles << g;
            const QSize area = row.family == 'a'   ? QSize(489, 313)
                               : row.family == 'b' ? QSize(550, 347)
                                                   : QSize(528, 282);
            QTest::addRow("Beeld3 %s", qPrintable(piece(row.detailPicture)))
                << "/Beeld3" << piece(row.detailPicture) << area;
        }
        QTest::newRow("Beeld kat1.gif") << "/Beeld"
                                        << "kat1.gif" << QSize();
    }
    void pictures()
    {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(QSize, maxSize);
        QVERIFY2(storedExactly(folder, file), qPrintable(folder + "/" + file + " is not stored under that name"));
        const picture::Picture p = picture::Picture::load(kMedia + folder + "\\" + file);
        QVERIFY(!p.isNull());
        QCOMPARE(p.isVector(), file.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive));
        if (!maxSize.isEmpty()) {
            QVERIFY2(p.naturalSize().width() <= maxSize.width() && p.naturalSize().height() <= maxSize.height(),
                     qPrintable(QStringLiteral("%1x%2").arg(p.naturalSize().width()).arg(p.naturalSize().height())));
        }
        if (folder == QLatin1String("/Beeld2") && !p.isVector()) {
            // Gallery rectangles overlap: the screen's green is each GIF's transparent colour, so the
            // corner lets the neighbour show through and no drawn pixel is left in that green.
            const QImage raw = p.toImage(p.naturalSize()).convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(qAlpha(raw.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(raw.pixel(raw.width() - 1, raw.height() - 1)), 0);
            int green = 0;
            for (int y = 0; y < raw.height(); ++y)
                for (int x = 0; x < raw.width(); ++x)
                    if (raw.pixel(x, y) == qRgba(0xC0, 0xFF, 0xC0, 0xFF)) ++green;
            QCOMPARE(green, 0);
        }
        QImage img(QSize(160, 160), QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter painter(&img);
            p.paint(painter, QRectF(0, 0, 160, 160));
        }
        double inked = 0;
        int colours = 0;
        inspect(img, inked, colours);
        // A real drawing covers more than 8 % of its rectangle. The violin covers less: it is drawn at
        // its true size beside the viola, cello and double bass, in a rectangle made for a larger picture.
        const double least = file == QLatin1String("viool.WMF") ? 0.03 : 0.08;
        QVERIFY2(inked > least, qPrintable(QString::number(inked)));
        QVERIFY2(colours >= 6, qPrintable(QString::number(colours)));
    }

    void picturesAreNotShared()
    {
        QHash<QByteArray, QString> seen;
        for (const char* folder : {"/Beeld2", "/Beeld3"}) {
            const QDir dir(kMedia + QLatin1String(folder));
            for (const QString& f : dir.entryList(QDir::Files)) {
                const QByteArray h = hashOf(dir.filePath(f));
                QVERIFY2(!seen.contains(h), qPrintable(f + " is the same picture as " + seen.value(h)));
                seen.insert(h, f);
            }
        }
    }

    void sounds_data()
    {
        QTest::addColumn<QString>("file");
        for (const catalogue::Instrument& row : catalogue::all())
            QTest::newRow(qPrintable(piece(row.sound))) << piece(row.sound).section(QLatin1Char('\\'), 1);
    }
    void sounds()
    {
        QFETCH(QString, file);
        QVERIFY2(storedExactly(QStringLiteral("/Geluid2"), file), qPrintable(file));
        const QString path = kMedia + QStringLiteral("/Geluid2/") + file;
        if (file.endsWith(QLatin1String(".mid"))) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray midi = f.readAll();
            QVERIFY(midi.startsWith("MThd"));
            QVERIFY(midi.contains("MTrk"));
            QVERIFY(midi.contains(char(0x99))); // notes on the percussion channel
            return;
        }
        const std::vector<float> s = audio::decodeMp3(path);
        QVERIFY(!s.empty());
        const double seconds = double(s.size()) / 2 / 44100;
        QVERIFY2(seconds >= 2 && seconds <= 10, qPrintable(QString::number(seconds)));
        double sum = 0, peak = 0;
        for (float v : s) {
            sum += double(v) * v;
            peak = std::max(peak, double(std::abs(v)));
        }
        const double rms = std::sqrt(sum / double(s.size()));
        QVERIFY2(rms > 0.01, qPrintable(QString::number(rms)));
        QVERIFY2(peak < 0.999, qPrintable(QString::number(peak)));
    }

    void soundsAreNotShared()
    {
        QHash<QByteArray, QString> seen;
        const QDir dir(kMedia + QStringLiteral("/Geluid2"));
        for (const QString& f : dir.entryList(QDir::Files)) {
            const QByteArray h = hashOf(dir.filePath(f));
            QVERIFY2(!seen.contains(h), qPrintable(f + " is the same sound as " + seen.value(h)));
            seen.insert(h, f);
        }
    }

    void tunes_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* t : {"radetsky.mid", "duits.mid", "hongaars.mid", "furelise.mid"}) QTest::newRow(t) << t;
    }
    void tunes()
    {
        QFETCH(QString, file);
        QVERIFY(storedExactly(QStringLiteral("/Geluid"), file));
        QFile f(kMedia + QStringLiteral("/Geluid/") + file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray midi = f.readAll();
        QVERIFY(midi.startsWith("MThd"));
        QVERIFY(midi.count("MTrk") >= 2);
    }
};

QTEST_MAIN(TestMedia)
#include "test_media.moc"
