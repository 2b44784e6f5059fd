// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as an MP3 sound, decoded as a player would: never a crash, never more than a minute.
#include "audio/AudioEngine.h"

#include <QString>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    // The decoder reads a file; an in-memory one gives it the bytes without touching the disk.
    static const int fd = memfd_create("fuzz_mp3", 0);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != ssize_t(size)) std::abort();
    bool cut = false, capped = false;
    const std::vector<float> pcm = audio::decodeMp3(QStringLiteral("/proc/self/fd/%1").arg(fd), &cut, &capped);
    if (pcm.size() % 2 != 0 || pcm.size() > size_t(60 * 44100) * 2) std::abort();
    return 0;
}
