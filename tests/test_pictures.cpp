// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Controls.h"
#include "platform/Folders.h"
#include "picture/Picture.h"
#include "picture/Wmf.h"
#include "support/HostileMedia.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

using picture::Picture;
Q_DECLARE_METATYPE(picture::Picture)

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(MUSIVERO_SOURCE_DIR "/tests/fixtures/wmf/") + QLatin1String(name);
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Mean absolute difference per channel (0–255) of two same-sized images composed on white.
double difference(const QImage& a, const QImage& b)
{
    QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

QImage onWhite(const Picture& p, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    p.paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return img;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wmfMatchesItsDrawing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("written by our converter") << "shapes-ours.wmf";
        QTest::newRow("written by Inkscape") << "shapes-inkscape.wmf";
    }
    void wmfMatchesItsDrawing()
    {
        QFETCH(QString, file);
        const Picture p = Picture::fromData(readAll(fixture(file.toLatin1().constData())));
        QVERIFY(!p.isNull());
        QVERIFY(p.isVector());
        const QImage expected(fixture("shapes-expected.png"));
        QVERIFY(!expected.isNull());
        const QImage got = onWhite(p, expected.size());
        // Edges are antialiased differently by each renderer; the shapes, colours and the hole must agree.
        QVERIFY2(difference(got, expected) < 6.0, qPrintable(QString::number(difference(got, expected))));
        const QPoint hole(150, 74); // the triangle's even-odd hole shows the circle behind it
        QCOMPARE(QColor(got.pixel(hole)), QColor(expected.pixel(hole)));
        QCOMPARE(QColor(got.pixel(hole)), QColor(0x3f, 0x7f, 0xcf));
        QCOMPARE(QColor(got.pixel(50, 50)), QColor(0xd9, 0x47, 0x3b));
    }

    void brokenInputGivesEmptyPicture_data()
    {
        const QByteArray good = readAll(fixture("shapes-ours.wmf"));
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("truncated in the header") << good.left(30);
        QTest::newRow("truncated in a record") << good.left(good.size() - 10);
        QTest::newRow("no end record") << good.left(good.size() - 6);
        QByteArray huge = good;
        huge[22 + 18] = char(0xFF); // first record claims more words than the file has
        huge[22 + 18 + 1] = char(0xFF);
        QTest::newRow("record larger than the file") << huge;
        QByteArray garbage(500, '\0');
        for (int i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 131 + 7) & 0xFF);
        QTest::newRow("garbage") << garbage;
        QTest::newRow("placeable key and nothing else") << QByteArray("\xd7\xcd\xc6\x9a", 4);
    }
    void brokenInputGivesEmptyPicture()
    {
        QFETCH(QByteArray, bytes);
        const Picture p = Picture::fromData(bytes);
        QVERIFY(p.isNull());
        QVERIFY(p.toImage(QSize(20, 20)).size() == QSize(20, 20)); // painting an empty picture is harmless
    }

    void overlongCountSkipsOnlyItsRecord()
    {
        // A polygon that claims more points than its record holds is skipped; the rest still draws.
        QByteArray bytes = readAll(fixture("shapes-ours.wmf"));
        qsizetype pos = 22 + 18, last = -1;
        while (pos + 6 <= bytes.size()) {
            const quint32 words = qFromLittleEndian<quint32>(bytes.constData() + pos);
            const quint16 function = qFromLittleEndian<quint16>(bytes.constData() + pos + 4);
            if (function == 0x0324 || function == 0x0538) last = pos;
            if (words < 3 || function == 0) break;
            pos += qsizetype(words) * 2;
        }
        QVERIFY(last > 0);
        qToLittleEndian<quint16>(30000, bytes.data() + last + 6);
        const Picture p = Picture::fromData(bytes);
        QVERIFY(!p.isNull());
        const QImage img = onWhite(p, QSize(200, 100));
        QCOMPARE(QColor(img.pixel(50, 50)), QColor(0xd9, 0x47, 0x3b)); // the rectangle is still there
        QCOMPARE(QColor(img.pixel(150, 88)), QColor(Qt::white));       // the triangle is not
    }

    // A drawing that only paints its whole page over and over is stopped by its work budget, which
    // counts what painting costs, long before the clock would: after a few dozen coats at gallery
    // size (the richest gallery drawing costs about fifteen), whatever the machine's speed.
    void repaintingThePageStopsOnTheWorkBudget()
    {
        hostile::WmfWriter w;
        w.record(0x02FA, {5, 0, 0, 0, 0}); // no pen
        w.record(0x012D, {0});
        w.record(0x02FC, {0, 0x00FF, 0, 0}); // a red brush
        w.record(0x012D, {1});
        constexpr int kCoats = 1000;
        for (int i = 0; i < kCoats; ++i) w.record(0x041B, {2000, 2000, 0, 0}); // the whole page
        const auto doc = picture::WmfDocument::parse(w.file(2000, 2000, 1440));
        QVERIFY(doc);
        QImage img(1000, 800, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter painter(&img);
        const QString left = doc->render(painter, QRectF(img.rect()));
        static const QRegularExpression stopped(QStringLiteral("stopped after (\\d+) of (\\d+) records \\((.*)\\)"));
        const QRegularExpressionMatch m = stopped.match(left);
        QVERIFY2(m.hasMatch(), qPrintable(left));
        QCOMPARE(m.captured(3), QStringLiteral("too much to draw"));
        const int coats = m.captured(1).toInt() - 4;
        QVERIFY2(coats >= 15 && coats <= 60, qPrintable(left));
        QCOMPARE(img.pixel(500, 400), qRgb(255, 0, 0));
    }

    void missingFileLeavesTheImageEmpty()
    {
        QTemporaryDir dir;
        const Picture p = Picture::load(dir.path() + QStringLiteral("\\Beeld\\kat1.gif"));
        QVERIFY(p.isNull());
        ui::ImageBox box(nullptr, true);
        box.resize(50, 40);
        box.setPicture(p);
        QCOMPARE(box.size(), QSize(50, 40));
    }

    void naturalSizeWithoutStretch()
    {
        QTemporaryDir dir;
        QImage bitmap(40, 30, QImage::Format_RGB32);
        bitmap.fill(Qt::red);
        QVERIFY(bitmap.save(dir.filePath(QStringLiteral("a.png")), "PNG"));
        const Picture p = Picture::load(dir.path() + QStringLiteral("\\a.png"));
        QVERIFY(!p.isNull());
        ui::ImageBox natural(nullptr, false), stretched(nullptr, true);
        natural.resize(200, 200);
        stretched.resize(200, 200);
        natural.setPicture(p);
        stretched.setPicture(p);
        QCOMPARE(natural.size(), QSize(40, 30));
        QCOMPARE(stretched.size(), QSize(200, 200));
    }

    // A control keeps what it shows and nothing more: a bitmap's pixels are let go once drawn, and
    // drawing it again (a control resized) must read them afresh, the same; a picture made from an
    // image has nothing to read them from and keeps them.
    void drawnAgainAfterItsPixelsWentIsTheSame_data()
    {
        QImage bitmap(40, 30, QImage::Format_RGB32);
        bitmap.fill(Qt::red);
        bitmap.setPixel(5, 5, qRgb(0, 0, 255));
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(bitmap.save(&buffer, "PNG"));
        }
        QTest::addColumn<Picture>("picture");
        QTest::newRow("read from a file's bytes") << Picture::fromData(png);
        QTest::newRow("made from an image") << Picture(bitmap);
        QTest::newRow("a metafile") << Picture::fromData(readAll(fixture("shapes-ours.wmf")));
    }
    void drawnAgainAfterItsPixelsWentIsTheSame()
    {
        QFETCH(Picture, picture);
        const QImage first = picture.render(QSize(80, 60));
        const QImage second = picture.render(QSize(80, 60));
        const QImage other = picture.render(QSize(40, 30));
        QCOMPARE(second, first);
        QVERIFY(difference(first.scaled(40, 30, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), other) < 40);
        QCOMPARE(first, picture.toImage(QSize(80, 60)));
        QImage blank(first.size(), first.format());
        blank.fill(Qt::transparent);
        QVERIFY(first != blank);
    }

    // A metafile's drawing on screen is held once, shared by the control and the cache; the drawings a
    // long lesson leaves behind are let go beyond a screenful, once the screens showing them are gone.
    void metafileDrawingsSharedAndLetGo()
    {
        const Picture p = Picture::fromData(readAll(fixture("shapes-ours.wmf")));
        QVERIFY(!p.isNull());
        {
            const QImage shown = p.render(QSize(64, 64));
            QCOMPARE(p.render(QSize(64, 64)).constBits(), shown.constBits());
            Picture::trimRenderCache();
        }
        for (int i = 0; i < 40; ++i) QVERIFY(!p.render(QSize(300 + i, 300)).isNull()); // ~350 KiB each
        Picture::trimRenderCache();
        QVERIFY2(Picture::renderCacheKiB(true) < 4 * 352, qPrintable(QString::number(Picture::renderCacheKiB(true))));
        QCOMPARE(Picture::renderCacheKiB(true), Picture::renderCacheKiB());
    }

    void backslashPiecesReachTheFile()
    {
        QCOMPARE(platform::toLocalPath(QStringLiteral("/opt/m\\Beeld2\\piano.wmf")),
                 QStringLiteral("/opt/m/Beeld2/piano.wmf"));
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("RADETSKY.MID")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(platform::dirLookup(dir.path() + QStringLiteral("\\radetsky.mid")), QStringLiteral("RADETSKY.MID"));
        QCOMPARE(platform::dirLookup(dir.path() + QStringLiteral("\\RADETSKY.MID")), QStringLiteral("RADETSKY.MID"));
        QCOMPARE(platform::dirLookup(dir.path() + QStringLiteral("\\nergens.mid")), QString());
    }
};

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
