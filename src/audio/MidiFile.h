// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a Standard MIDI File into channel messages timed in frames at the engine's rate. Needs nothing
// but the standard library, so the fuzzer and the tests drive it on its own.
//
// Times are 64-bit all the way: a damaged delta time of hours must give a long tune, never a wrapped
// one. A file that would play longer than kMaxMidiSeconds, or holds more than kMaxMidiEvents messages,
// is refused: a sound or tune is minutes long at most, and the callback must never be asked to send
// hundreds of thousands of notes at once.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace audio {

constexpr int kMidiRate = 44100;
constexpr double kMaxMidiSeconds = 20 * 60;
constexpr std::size_t kMaxMidiEvents = 100000;

// One MIDI message at its place in time, in frames from the start of the file.
struct MidiEvent {
    std::uint64_t frame;
    std::uint8_t status, a, b;
};

struct MidiSong {
    std::vector<MidiEvent> events; // in time order
    std::uint64_t frames = 0;      // where the file's last track ends (at least 1)
    std::uint16_t channels = 0;    // MIDI channels the file uses, one bit each
};

enum class MidiRead { Whole, CutShort, Unreadable, TooLong, TooMany };

// Tracks that run past the end of the file give what they hold; a file that is no MIDI at all gives
// nothing. Anything but Whole or CutShort leaves `out` empty.
MidiRead readMidi(const unsigned char* data, std::size_t size, MidiSong& out);

} // namespace audio
