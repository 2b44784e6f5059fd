// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hostile media made on the spot for the tests and benchmarks, so no large file is committed.

#include <QByteArray>
#include <QList>
#include <QString>

namespace hostile {

// A metafile written record by record: a placeable header for frame (in units of 1/inch of an inch),
// the standard header, then the records.
class WmfWriter {
public:
    void record(quint16 function, const QList<qint16>& words, const QByteArray& tail = {})
    {
        const quint32 size = quint32(3 + words.size() + (tail.size() + 1) / 2);
        put32(body_, size);
        put16(body_, function);
        for (qint16 w : words) put16(body_, quint16(w));
        body_ += tail;
        if (tail.size() % 2) body_ += '\0';
    }
    QByteArray file(qint16 width, qint16 height, quint16 inch) const
    {
        QByteArray out;
        put32(out, 0x9AC6CDD7u);
        for (quint16 w : {quint16(0), quint16(0), quint16(0), quint16(width), quint16(height), inch}) put16(out, w);
        put32(out, 0);
        put16(out, 0); // checksum, not checked
        for (quint16 w : {1, 9, 0x300}) put16(out, w);
        put32(out, quint32((18 + body_.size() + 6) / 2));
        put16(out, 4);
        put32(out, 0);
        put16(out, 0);
        out += body_;
        put32(out, 3);
        put16(out, 0); // the end record
        return out;
    }

private:
    static void put16(QByteArray& b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); }
    static void put32(QByteArray& b, quint32 v)
    {
        put16(b, quint16(v & 0xFFFF));
        put16(b, quint16(v >> 16));
    }
    QByteArray body_;
};

// Small metafiles that ask for far more work or memory than a drawing needs (as a hostile user
// might make them), each a few lines to write.
inline QByteArray hostileWmf(const QString& kind)
{
    WmfWriter w;
    quint32 x = 12345;
    const auto next = [&x](int range) {
        x = x * 1103515245u + 12345u;
        return qint16((x >> 8) % quint32(range));
    };
    w.record(0x02FA, {0, kind == u"wide pen" ? qint16(4000) : qint16(20), 0, 0, 0}); // a pen
    w.record(0x012D, {0});
    w.record(0x02FC, {0, 0x00FF, 0, 0}); // a red brush
    w.record(0x012D, {1});
    const auto polygon = [&](int points) {
        QList<qint16> words{qint16(points)};
        for (int i = 0; i < 2 * points; ++i) words << next(2000);
        w.record(0x0324, words);
    };
    if (kind == u"wide pen") polygon(4000);
    if (kind == u"long texts") {
        for (int i = 0; i < 300; ++i) w.record(0x0521, {8000}, QByteArray(8000, 'W') + QByteArray("\0\0\0\0", 4));
    }
    if (kind == u"3 million lines") {
        w.record(0x0214, {0, 0});
        for (int i = 0; i < 3'000'000; ++i) w.record(0x0213, {next(2000), next(2000)});
    }
    if (kind == u"200 large polygons") {
        for (int i = 0; i < 200; ++i) polygon(32'000);
    }
    if (kind == u"huge frame") {
        polygon(50);
        return w.file(12'000, 12'000, 96);
    }
    return w.file(2000, 2000, 1440);
}

// The kinds hostileWmf() makes.
inline const QList<const char*> kWmfKinds = {"wide pen", "long texts", "3 million lines", "200 large polygons",
                                             "huge frame"};

} // namespace hostile
