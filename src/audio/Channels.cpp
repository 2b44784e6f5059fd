// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/Channels.h"

#include "audio/Media.h"

#include <algorithm>
#include <array>
#include <fluidsynth.h>

namespace audio {

// Events are walked in file order because a program change takes the bank last selected on its
// channel. Controller 0 with value 8 followed by program 24 on a melodic channel yields (8, 24).
// The result keeps the order of first use, without duplicates.
std::vector<std::pair<int, int>> instrumentsOf(const MidiSong& song)
{
    std::array<int, 16> bank{};
    std::vector<std::pair<int, int>> out;
    for (const MidiEvent& e : song.events) {
        const int ch = e.status & 0x0F;
        // Only controller 0 counts as a bank select; controller 32, its fine half, is ignored.
        if ((e.status & 0xF0) == 0xB0 && e.a == 0 && ch != kDrumChannel) bank[size_t(ch)] = e.b;
        if ((e.status & 0xF0) == 0xC0) {
            const std::pair<int, int> key{ch == kDrumChannel ? 128 : bank[size_t(ch)], e.a};
            if (std::find(out.begin(), out.end(), key) == out.end()) out.push_back(key);
        }
    }
    return out;
}

bool capInstruments(MidiSong& song, std::size_t most)
{
    std::array<int, 16> bank{};
    std::vector<std::pair<int, int>> kept;
    const auto before = song.events.size();
    // The bank and the kept list are captured by reference, so they carry over from event to
    // event.
    std::erase_if(song.events, [&](const MidiEvent& e) {
        const int ch = e.status & 0x0F;
        if ((e.status & 0xF0) == 0xB0 && e.a == 0 && ch != kDrumChannel) bank[size_t(ch)] = e.b;
        if ((e.status & 0xF0) != 0xC0) return false;
        const std::pair<int, int> key{ch == kDrumChannel ? 128 : bank[size_t(ch)], e.a};
        // Tested before the limit, so a kept preset may return when the list is full: with most =
        // 1, programs 5, 9, 5 in one bank lose only the 9.
        if (std::find(kept.begin(), kept.end(), key) != kept.end()) return false;
        if (kept.size() >= most) return true;
        kept.push_back(key);
        return false;
    });
    return song.events.size() != before;
}

bool changesInstrument(fluid_synth_t* s, const MidiEvent& e)
{
    if ((e.status & 0xF0) != 0xC0) return false;
    const int ch = e.status & 0x0F;
    int font = 0, bank = 0, program = -1, bankSelect = 0;
    fluid_synth_get_program(s, ch, &font, &bank, &program);
    fluid_synth_get_cc(s, ch, 0, &bankSelect);
    // Font 0 means no preset is assigned, as after resetChannels(), so a file's first program
    // change goes through even when its numbers match.
    return !(font != 0 && program == e.a && (ch == kDrumChannel ? bank == 128 : bank == bankSelect));
}

void sendMidi(fluid_synth_t* s, const MidiEvent& e)
{
    const int ch = e.status & 0x0F;
    switch (e.status & 0xF0) {
    case 0x80: fluid_synth_noteoff(s, ch, e.a); break;
    case 0x90:
        // In MIDI a note-on with velocity 0 is a note-off.
        if (e.b) fluid_synth_noteon(s, ch, e.a, e.b);
        else fluid_synth_noteoff(s, ch, e.a);
        break;
    case 0xA0: fluid_synth_key_pressure(s, ch, e.a, e.b); break;
    case 0xB0: fluid_synth_cc(s, ch, e.a, e.b); break;
    case 0xC0:
        if (changesInstrument(s, e)) fluid_synth_program_change(s, ch, e.a);
        break;
    case 0xD0: fluid_synth_channel_pressure(s, ch, e.a); break;
    // Fourteen bits, low seven first: a = 0, b = 64 gives 8192, the centre.
    case 0xE0: fluid_synth_pitch_bend(s, ch, e.a | (e.b << 7)); break;
    default: break;
    }
}

// No channel holds an earlier file's instrument, and each chooses its own with a program change (the
// MIDI reader adds one where a file plays without).
void resetChannels(fluid_synth_t* s, std::uint16_t used)
{
    for (int ch = 0; ch < 16; ++ch) {
        fluid_synth_unset_program(s, ch);
        fluid_synth_bank_select(s, ch, 0);
        // One bit per channel: 0x0201 sets up channels 0 and 9, while all sixteen lose their
        // instrument.
        if (!(used & (1u << ch))) continue;
        fluid_synth_cc(s, ch, 121, 0); // reset all controllers
        // By MIDI convention controller 121 leaves volume, pan and effect sends alone, so they are
        // set one by one.
        fluid_synth_cc(s, ch, 7, 100);
        fluid_synth_cc(s, ch, 10, 64);
        fluid_synth_cc(s, ch, 91, 40);
        fluid_synth_cc(s, ch, 93, 0);
        fluid_synth_pitch_bend(s, ch, 8192);
    }
}

} // namespace audio
