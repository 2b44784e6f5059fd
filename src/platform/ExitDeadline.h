// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Once the program has begun to end, it is gone soon whatever holds the end up (a sound device that
// does not close, a library that does not finish loading): the lock and the screen go with the process.

#include <chrono>

namespace platform {

// How long the orderly end may take once it has begun.
inline constexpr std::chrono::milliseconds kEndAllowance{400};

// From now on the process has `allowance` to end on its own; then it ends at once with one line on
// stderr and exit code 0 (the end was asked for). Later calls do nothing.
void armExitDeadline(std::chrono::milliseconds allowance = kEndAllowance);

// Ends the process now, skipping the clean-up exit() would run (which waits for the dynamic loader,
// held by a module still loading). Output is flushed first.
[[noreturn]] void endNow(int code);

} // namespace platform
