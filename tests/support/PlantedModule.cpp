// SPDX-License-Identifier: GPL-3.0-or-later
// A library that shows whether it was ever loaded: its constructor creates the file named by
// MUSIVERO_PLANTED_MARK. Tests plant copies of it where the program must not load a module from.
// With MUSIVERO_PLANTED_HANG set its constructor never returns, as on a hung disk.

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

__attribute__((constructor)) static void markLoaded()
{
    if (const char* mark = std::getenv("MUSIVERO_PLANTED_MARK")) {
        const int fd = ::open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    }
    if (std::getenv("MUSIVERO_PLANTED_HANG"))
        for (;;) ::pause();
}

extern "C" __attribute__((visibility("default"))) void* musivero_sound_engine(int) { return nullptr; }
