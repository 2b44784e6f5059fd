// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI reader on small files written here: what it reads, where it stops, what it refuses.

#include "audio/Channels.h"
#include "audio/MidiFile.h"

#include <QTest>

using audio::MidiRead;
using audio::MidiSong;

Q_DECLARE_METATYPE(MidiRead)

namespace {

QByteArray varLen(quint32 v)
{
    QByteArray b(1, char(v & 0x7F));
    while (v >>= 7) b.prepend(char(0x80 | (v & 0x7F)));
    return b;
}

QByteArray be(quint32 v, int bytes)
{
    QByteArray b;
    for (int i = bytes - 1; i >= 0; --i) b += char((v >> (8 * i)) & 0xFF);
    return b;
}

// A file of one track; `division` as the header has it, the track's bytes as given (no end added).
QByteArray file(const QByteArray& track, quint16 division = 96, int tracks = 1)
{
    return "MThd" + be(6, 4) + be(0, 2) + be(quint32(tracks), 2) + be(division, 2) + "MTrk"
           + be(quint32(track.size()), 4) + track;
}

const QByteArray kEnd("\x00\xFF\x2F\x00", 4);
QByteArray note(quint32 delta, char status, char key, char velocity) { return varLen(delta) + status + key + velocity; }
QByteArray tempo(quint32 delta, quint32 microsPerQuarter)
{
    return varLen(delta) + QByteArray("\xFF\x51\x03", 3) + be(microsPerQuarter, 3);
}

MidiRead read(const QByteArray& bytes, MidiSong& song)
{
    return audio::readMidi(reinterpret_cast<const unsigned char*>(bytes.constData()), size_t(bytes.size()), song);
}

} // namespace

class TestMidi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each file read: how it went, how long the song is, and its messages as "frame:status:a:b".
    void reads_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<MidiRead>("how");
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("channels");

        // 96 ticks a quarter at the default 120 bpm: 96 ticks are half a second, 22050 frames.
        QTest::newRow("one note, default instrument chosen")
            << file(note(0, char(0x90), 60, 100) + note(96, char(0x80), 60, 0) + kEnd) << MidiRead::Whole
            << qint64(22050) << QStringList{"0:192:0:0", "0:144:60:100", "22050:128:60:0"} << 0x0001;
        QTest::newRow("program change kept, running status")
            << file(varLen(0) + "\xC3\x28" + note(0, char(0x93), 60, 90) + varLen(48) + QByteArray("\x40\x00", 2)
                    + kEnd)
            << MidiRead::Whole << qint64(11025) << QStringList{"0:195:40:0", "0:147:60:90", "11025:147:64:0"} << 0x0008;
        QTest::newRow("tempo halves the time")
            << file(tempo(0, 250000) + note(0, char(0x90), 60, 1) + note(96, char(0x80), 60, 0) + kEnd)
            << MidiRead::Whole << qint64(11025) << QStringList{"0:192:0:0", "0:144:60:1", "11025:128:60:0"} << 0x0001;
        // 25 frames of 40 ticks: a thousand ticks a second.
        QTest::newRow("time code") << file(note(0, char(0xC0), 1, 0).left(3) + note(1000, char(0x80), 60, 0) + kEnd,
                                           0xE728)
                                   << MidiRead::Whole << qint64(44100) << QStringList{"0:192:1:0", "44100:128:60:0"}
                                   << 0x0001;
        QTest::newRow("track cut off") << file(note(0, char(0x90), 60, 100) + note(96, char(0x80), 60, 0) + "\x10\x90")
                                       << MidiRead::CutShort << qint64(22050 + 3675)
                                       << QStringList{"0:192:0:0", "0:144:60:100", "22050:128:60:0"} << 0x0001;
        QTest::newRow("second track missing") << file(note(0, char(0x90), 60, 100) + kEnd, 96, 2) << MidiRead::Whole
                                              << qint64(1) << QStringList{"0:192:0:0", "0:144:60:100"} << 0x0001;
        QTest::newRow("not MIDI") << QByteArray("RIFF\0\0\0\0WAVE", 12) << MidiRead::Unreadable << qint64(0)
                                  << QStringList{} << 0;
        QTest::newRow("header only") << file({}).left(14) << MidiRead::Unreadable << qint64(0) << QStringList{} << 0;
        QTest::newRow("no division") << file(note(0, char(0x90), 60, 100) + kEnd, 0) << MidiRead::Unreadable
                                     << qint64(0) << QStringList{} << 0;
        QTest::newRow("time code of no ticks") << file(note(0, char(0x90), 60, 100) + kEnd, 0xE700)
                                               << MidiRead::Unreadable << qint64(0) << QStringList{} << 0;
        // 2^31 frames and more (13.5 hours) in one delta: once wrapped into a negative step.
        QTest::newRow("13.5 hour delta") << file(note(0, char(0x99), 75, 127) + note(0x0FFFFFFF, char(0x89), 75, 0)
                                                 + kEnd)
                                         << MidiRead::TooLong << qint64(0) << QStringList{} << 0;
        QTest::newRow("50,000 s by tempo")
            << file(tempo(0, 0xFFFFFF) + note(0, char(0x90), 60, 1) + note(286, char(0x80), 60, 0) + kEnd, 1)
            << MidiRead::TooLong << qint64(0) << QStringList{} << 0;
        // Just under the limit still plays: 19 minutes at 120 bpm, 96 ticks a quarter.
        QTest::newRow("19 minutes") << file(note(0, char(0x90), 60, 1) + note(19 * 60 * 192, char(0x80), 60, 0) + kEnd)
                                    << MidiRead::Whole << qint64(19LL * 60 * 44100)
                                    << QStringList{"0:192:0:0", "0:144:60:1", "50274000:128:60:0"} << 0x0001;
    }
    void reads()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(MidiRead, how);
        QFETCH(qint64, frames);
        QFETCH(QStringList, events);
        QFETCH(int, channels);
        MidiSong song;
        QCOMPARE(read(bytes, song), how);
        QStringList got;
        for (const audio::MidiEvent& e : song.events)
            got << QStringLiteral("%1:%2:%3:%4").arg(e.frame).arg(e.status).arg(e.a).arg(e.b);
        QCOMPARE(got, events);
        QCOMPARE(qint64(song.frames), frames);
        QCOMPARE(int(song.channels), channels);
    }

    // A file of more notes than any tune holds is refused before it is sorted or timed.
    void refusesTooManyNotes()
    {
        QByteArray track;
        for (size_t i = 0; i < audio::kMaxMidiEvents / 2 + 1; ++i)
            track += note(0, char(0x90), 60, 100) + note(1, char(0x80), 60, 0);
        MidiSong song;
        QCOMPARE(read(file(track + kEnd), song), MidiRead::TooMany);
        QVERIFY(song.events.empty());
        track.chop(8); // one note fewer: within the bound
        QCOMPARE(read(file(track + kEnd), song), MidiRead::Whole);
    }

    // A file choosing too many instruments keeps the first ones: later choices of those stay, choices of
    // others go, and nothing else is touched.
    void instrumentsCapped()
    {
        MidiSong song;
        for (std::uint8_t program = 0; program < 6; ++program) {
            song.events.push_back({program, 0xC3, program, 0});
            song.events.push_back({program, 0x93, 60, 100});
        }
        song.events.push_back({9, 0xC3, 1, 0}); // the second one again
        using P = std::pair<int, int>;
        QVERIFY(audio::capInstruments(song, 3));
        QCOMPARE(audio::instrumentsOf(song), (std::vector<P>{P{0, 0}, P{0, 1}, P{0, 2}}));
        QCOMPARE(song.events.size(), size_t(6 + 3 + 1));
        QVERIFY(!audio::capInstruments(song, 3));
    }

    // The presets the loader reads before a file plays: in the bank each channel has at its program
    // change, the drum channel always from the percussion bank, each preset once.
    void instrumentsChosen()
    {
        MidiSong song;
        const auto at = [&](std::uint8_t status, std::uint8_t a, std::uint8_t b = 0) {
            song.events.push_back({song.events.size(), status, a, b});
        };
        at(0xC0, 40);      // violin, bank 0
        at(0xB1, 0, 8);    // channel 2 selects bank 8 ...
        at(0xC1, 25);      // ... before its program
        at(0xB9, 0, 5);    // a bank select on the drum channel changes nothing
        at(0xC9, 0);       // the standard kit
        at(0xC0, 40);      // the violin again: once
        at(0xB0, 0, 1);    // a later bank select on channel 1 ...
        at(0xC0, 40);      // ... makes another preset of the same program
        at(0x90, 60, 100); // notes choose nothing
        using P = std::pair<int, int>;
        QCOMPARE(audio::instrumentsOf(song), (std::vector<P>{P{0, 40}, P{8, 25}, P{128, 0}, P{1, 40}}));
    }
};

QTEST_GUILESS_MAIN(TestMidi)
#include "test_midi.moc"
