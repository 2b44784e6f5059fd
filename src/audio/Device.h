// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one SDL audio device, and the watch that notices when it stops asking for sound.
//
// Opening a device can block for ever (a sound server that hangs, the disk driver opening a named pipe
// nobody reads), so it is opened on a thread of its own, and the loader thread waits for it a bounded
// time: a device that has not opened by then, or no device at all, is replaced by a silent clock of our
// own that calls the callback at a device's pace, so the players keep their states and timing.
//
// Threads: open() and settle() run on the loader thread, close() on the thread that ends the engine;
// SDL calls the callback on its own audio thread, the silent clock on its own. running() and
// driverName() may be read from any thread once settle() has returned. DeviceWatch lives on the UI
// thread and only reads the frame count the callback publishes.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

namespace audio {

class Device {
public:
    using Callback = void (*)(void* userdata, std::uint8_t* stream, int len);

    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device();

    // Begins opening the default device (SDL's dummy driver if there is none) at `rate` with `frames`
    // per buffer; returns at once.
    void open(int rate, int frames, Callback callback, void* userdata);
    // Waits until the device is open, or until `limit` after open() began; then, if it is not, says so
    // in one line and starts the silent clock.
    void settle(std::chrono::milliseconds limit);
    // Stops the sound: closes the device or stops the clock. A device still opening is left alone (it
    // never starts): nothing here waits on it. Returns false if the device is still opening.
    bool close();
    // Something calls the callback: the device or the clock.
    bool running() const { return state_.load(std::memory_order_acquire) >= Open; }
    bool opening() const { return state_.load(std::memory_order_acquire) == Opening; }
    // Which SDL driver is in use ("dummy" when there is no device, "none" for the silent clock), ""
    // before settle().
    const char* driverName() const { return driver_.load(std::memory_order_acquire); }

    struct Opener; // shared with the opening thread, which may outlive the device

private:
    enum State { Closed, Opening, Open, Clock };
    void runClock();

    std::atomic<int> state_{Closed};
    std::atomic<const char*> driver_{""};
    std::shared_ptr<Opener> opener_;
    std::chrono::steady_clock::time_point began_{};
    std::uint32_t id_ = 0;
    int rate_ = 0, frames_ = 0;
    Callback callback_ = nullptr;
    void* userdata_ = nullptr;
    std::thread clock_;
    std::atomic<bool> clockStop_{false};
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
