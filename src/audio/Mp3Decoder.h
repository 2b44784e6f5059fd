// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// MP3 to float samples, whole, in memory: an instrument sound lasts seconds, so it is decoded once and
// played from memory. Holds no state between calls; any thread may call it (the engine calls it on its
// loader thread, the tests and the fuzzer on their own).

#include <QString>
#include <vector>

namespace audio {

// Decodes a whole MP3 file as the players do: interleaved stereo float at 44.1 kHz, empty on failure.
// A file cut short gives what could be decoded and sets *cutShort; a file longer than a minute gives
// its first minute and sets *capped.
std::vector<float> decodeMp3(const QString& localPath, bool* cutShort = nullptr, bool* capped = nullptr);

// Brings the last 3 ms of interleaved stereo samples down to silence, so a cut-off end is no click.
void taperEnd(std::vector<float>& pcm);

} // namespace audio
