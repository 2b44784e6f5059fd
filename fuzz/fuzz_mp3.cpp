// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as an MP3 sound, decoded from memory as the engine's loader does: never a crash, never
// more than a minute.
#include "audio/Mp3Decoder.h"

#include <QByteArray>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    bool cut = false, capped = false;
    const std::vector<float> pcm = audio::decodeMp3(bytes, &cut, &capped);
    if (pcm.size() % 2 != 0 || pcm.size() > size_t(60 * 44100) * 2) std::abort();
    return 0;
}
