// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/MediaReader.h"

#include "audio/Channels.h"
#include "audio/Mp3Decoder.h"

namespace audio {
namespace {

// More than a whole orchestra's tune chooses; a General MIDI device plays 16 at once.
constexpr std::size_t kMaxInstruments = 24;

} // namespace

Kind firstLook(const QByteArray& bytes)
{
    if (bytes.startsWith("MThd")) return Kind::Midi;
    return looksLikeMp3(bytes) ? Kind::Mp3 : Kind::Neither;
}

bool decode(Content& c, QString* fault)
{
    const QByteArray bytes = std::exchange(c.bytes, {});
    if (c.midi) {
        const MidiRead how =
            readMidi(reinterpret_cast<const unsigned char*>(bytes.constData()), size_t(bytes.size()), c.song);
        if (how == MidiRead::Unreadable) {
            *fault = QStringLiteral("sound unreadable:");
            return false;
        }
        if (how == MidiRead::TooLong || how == MidiRead::TooMany) {
            *fault = QStringLiteral("sound too long, not played:");
            return false;
        }
        // Every instrument's samples are megabytes: a file choosing all 128 of them would hold the
        // memory of a dozen tunes. The synthesizer's 64 voices bound what sounds at once.
        if (capInstruments(c.song, kMaxInstruments))
            *fault = QStringLiteral("sound chooses more than %1 instruments, playing it with the first:")
                         .arg(kMaxInstruments);
        c.asked = instrumentsOf(c.song);
        if (how == MidiRead::CutShort) *fault = QStringLiteral("sound cut short, playing what is there:");
        return true;
    }
    bool cut = false, capped = false;
    c.pcm = decodeMp3(bytes, &cut, &capped);
    if (c.pcm.empty()) {
        *fault = QStringLiteral("sound unreadable:");
        return false;
    }
    if (capped) *fault = QStringLiteral("sound longer than %1 s, playing its start:").arg(kMaxSoundSeconds);
    else if (cut) *fault = QStringLiteral("sound cut short, playing what is there:");
    return true;
}

} // namespace audio
