// SPDX-License-Identifier: GPL-3.0-or-later
// The MP3 decoder's first look and its decoding from memory.

#include "audio/Mp3Decoder.h"

#include <QFile>
#include <QTest>

namespace {

const QString kTone = QStringLiteral(MUSIVERO_SOURCE_DIR "/tests/fixtures/tone.mp3");

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestMp3Decoder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What may be an MP3 goes on to the decoder; anything else is refused before a byte is decoded.
    void firstLook_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("mp3");
        QTest::newRow("our tone") << readAll(kTone) << true;
        QTest::newRow("ID3 tag") << QByteArray("ID3\x04\0\0\0\0\0\0", 10) << true;
        QTest::newRow("MPEG-1 layer III, 128 kbit/s, 44.1 kHz") << QByteArray("\xFF\xFB\x90\x64", 4) << true;
        QTest::newRow("MPEG-2 layer III") << QByteArray("\xFF\xF3\x48\xC4", 4) << true;
        QTest::newRow("WAV") << QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) << false;
        QTest::newRow("Ogg") << QByteArray("OggS\0\x02\0\0", 8) << false;
        QTest::newRow("MIDI") << QByteArray("MThd\0\0\0\x06", 8) << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("sync, reserved version") << QByteArray("\xFF\xEB\x90\x64", 4) << false;
        QTest::newRow("sync, reserved layer") << QByteArray("\xFF\xF9\x90\x64", 4) << false;
        QTest::newRow("sync, bad bitrate") << QByteArray("\xFF\xFB\xF0\x64", 4) << false;
        QTest::newRow("sync, reserved rate") << QByteArray("\xFF\xFB\x9C\x64", 4) << false;
        QTest::newRow("three bytes of a header") << QByteArray("\xFF\xFB\x90", 3) << false;
    }
    void firstLook()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, mp3);
        QCOMPARE(audio::looksLikeMp3(bytes), mp3);
    }

    // From memory as from the file; a file cut in half gives its first half, tapered, and says so.
    void decodesFromMemory()
    {
        const QByteArray bytes = readAll(kTone);
        bool cut = true, capped = true;
        const std::vector<float> fromMemory = audio::decodeMp3(bytes, &cut, &capped);
        QVERIFY(!cut && !capped);
        QVERIFY(fromMemory.size() > 44100 / 4 * 2);
        QCOMPARE(audio::decodeMp3(kTone), fromMemory);

        const std::vector<float> half = audio::decodeMp3(bytes.left(bytes.size() / 2), &cut, &capped);
        QVERIFY(cut && !capped);
        QVERIFY(!half.empty() && half.size() < fromMemory.size() * 3 / 4);
        QCOMPARE(half.back(), 0.0f);
        QVERIFY(audio::decodeMp3(QByteArray(5000, '\x55')).empty());
    }
};

QTEST_GUILESS_MAIN(TestMp3Decoder)
#include "test_mp3_decoder.moc"
