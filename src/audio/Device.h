// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one SDL audio device, and the watch that notices when it stops asking for sound.
//
// Threads: the engine opens and closes the device; SDL then calls the callback on its own audio thread.
// DeviceWatch lives on the UI thread and only reads the frame count the callback publishes.

#include <chrono>
#include <cstdint>
#include <string>

namespace audio {

class Device {
public:
    using Callback = void (*)(void* userdata, std::uint8_t* stream, int len);

    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device() { close(); }

    // Opens the default device at `rate` with `frames` per buffer and starts it; with no device there,
    // SDL's dummy driver instead (one log line), so the callback keeps the players' timing silently.
    bool open(int rate, int frames, Callback callback, void* userdata);
    void close();
    explicit operator bool() const { return id_ != 0; }
    // Which SDL driver is in use ("dummy" when there is no device), "" before open.
    const char* driverName() const { return driver_.c_str(); }

private:
    bool openWith(int rate, int frames, Callback callback, void* userdata);

    std::uint32_t id_ = 0;
    bool subsystem_ = false;
    std::string driver_;
};

// A device that stops asking for sound (a sound server that hangs, a driver writing into a full pipe)
// is said once; the players then behave as on a silent device and the program goes on.
class DeviceWatch {
public:
    // Fed the callback's frame count now and then; true while the device has stood still too long.
    bool stalled(long long frames, bool hasDevice);

private:
    long long lastFrames_ = -1;
    std::chrono::steady_clock::time_point lastMove_{};
    bool stalled_ = false;
};

} // namespace audio
