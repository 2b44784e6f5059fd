// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// MP3 to float samples, whole, in memory: an instrument sound lasts seconds, so it is decoded once and
// played from memory. Holds no state between calls; any thread may call it (the engine calls it on its
// loader thread, the tests and the fuzzer on their own).

#include <QByteArray>
#include <QString>
#include <vector>

namespace audio {

// Whether bytes can be an MP3 at all: an ID3 tag or an MPEG audio frame header at the start. A WAV,
// an Ogg file or noise named .mp3 is told apart here, before anything is decoded.
bool looksLikeMp3(const QByteArray& bytes);

// Decodes a whole MP3 file held in memory as the players do: interleaved stereo float at 44.1 kHz,
// empty on failure. A file cut short gives what could be decoded and sets *cutShort; a file longer
// than a minute gives its first minute and sets *capped.
std::vector<float> decodeMp3(const QByteArray& bytes, bool* cutShort = nullptr, bool* capped = nullptr);
// The same for a file, read as the players read it (a regular file, capped); for the tests and tools.
std::vector<float> decodeMp3(const QString& localPath, bool* cutShort = nullptr, bool* capped = nullptr);

// Brings the last 3 ms of interleaved stereo samples down to silence, so a cut-off end is no click.
void taperEnd(std::vector<float>& pcm);

} // namespace audio
