// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ExitDeadline.h"

#include <cstdio>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace platform {

void armExitDeadline(std::chrono::milliseconds allowance)
{
    static std::once_flag armed;
    std::call_once(armed, [allowance] {
        std::thread([allowance] {
            std::this_thread::sleep_for(allowance);
            // Plain write(2): the thread that holds things up may hold stdio's or Qt's locks.
            static const char line[] = "musivero: the end took too long (sound still busy); ended at once\n";
            [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, line, sizeof line - 1);
            ::_exit(0);
        }).detach();
    });
}

void endNow(int code)
{
    std::fflush(nullptr);
    ::_exit(code);
}

} // namespace platform
