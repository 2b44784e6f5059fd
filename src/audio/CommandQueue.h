// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fixed ring of commands from one producer thread (the UI) to one consumer (the audio callback).
// Neither side ever waits or allocates: a full ring refuses the command and the producer decides what
// to do with it, so a device that stops asking for sound can never hold up the UI.

#include <array>
#include <atomic>
#include <cstdint>

namespace audio {

template <typename T, std::uint32_t Size> class CommandQueue {
    static_assert(Size > 0 && (Size & (Size - 1)) == 0, "a power of two, so the counters may wrap");

public:
    // Producer: false, and nothing written, when Size commands are waiting already.
    bool push(const T& command)
    {
        const std::uint32_t head = head_.load(std::memory_order_relaxed);
        if (head - tail_.load(std::memory_order_acquire) >= Size) return false;
        slots_[head % Size] = command;
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    // Consumer: hands every command pushed so far to `apply`, in order; returns how many.
    template <typename Apply> std::uint32_t drain(Apply&& apply)
    {
        const std::uint32_t head = head_.load(std::memory_order_acquire);
        std::uint32_t tail = tail_.load(std::memory_order_relaxed);
        const std::uint32_t n = head - tail;
        for (; tail != head; ++tail) apply(slots_[tail % Size]);
        tail_.store(tail, std::memory_order_release);
        return n;
    }

    // Commands pushed and taken since the start; both wrap.
    std::uint32_t pushed() const { return head_.load(std::memory_order_acquire); }
    std::uint32_t taken() const { return tail_.load(std::memory_order_acquire); }
    std::uint32_t waiting() const { return pushed() - taken(); }

private:
    std::array<T, Size> slots_{};
    std::atomic<std::uint32_t> head_{0}; // written by the producer
    std::atomic<std::uint32_t> tail_{0}; // written by the consumer
};

} // namespace audio
