// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/MidiFile.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace audio {
namespace {

class ByteReader {
public:
    ByteReader(const unsigned char* p, size_t n) : p_(p), n_(n) {}
    bool has(size_t k) const { return n_ - at_ >= k; }
    size_t left() const { return n_ - at_; }
    size_t pos() const { return at_; }
    std::uint8_t u8() { return has(1) ? p_[at_++] : (fail_ = true, 0); }
    std::uint32_t be(int bytes)
    {
        std::uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) v = (v << 8) | u8();
        return v;
    }
    std::uint32_t varLen()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t c = u8();
            v = (v << 7) | (c & 0x7F);
            if (!(c & 0x80)) return v;
        }
        fail_ = true;
        return v;
    }
    void skip(size_t k) { at_ = k > left() ? (fail_ = true, n_) : at_ + k; }
    bool failed() const { return fail_; }

private:
    const unsigned char* p_;
    size_t n_;
    size_t at_ = 0;
    bool fail_ = false;
};

struct Tick {
    std::uint64_t tick;
    unsigned order; // keeps the file's own order among events of one tick
    std::uint8_t status, a, b;
    std::uint32_t tempo; // microseconds per quarter note, for tempo events (status 0)
};

// Reads one track's events into `ticks`. Returns false when the file holds more events than we take.
bool readTrack(ByteReader& tr, std::vector<Tick>& ticks, unsigned& order, std::uint64_t& endTick, bool& cut)
{
    std::uint64_t tick = 0;
    std::uint8_t running = 0;
    bool ended = false;
    while (tr.left() > 0 && !tr.failed()) {
        if (ticks.size() > kMaxMidiEvents) return false;
        tick += tr.varLen();
        std::uint8_t status = tr.u8();
        if (status == 0xFF) {
            const std::uint8_t type = tr.u8();
            const std::uint32_t n = tr.varLen();
            if (type == 0x51 && n == 3 && tr.has(3)) ticks.push_back({tick, order++, 0, 0, 0, tr.be(3)});
            else tr.skip(n);
            if (type == 0x2F) {
                ended = true;
                break;
            }
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            tr.skip(tr.varLen());
            continue;
        }
        std::uint8_t a;
        if (status & 0x80) {
            running = status;
            a = tr.u8();
        } else {
            if (!running) break; // data without a status: nothing more can be read here
            a = status;
            status = running;
        }
        const int kind = status & 0xF0;
        const std::uint8_t b = (kind == 0xC0 || kind == 0xD0) ? 0 : tr.u8();
        if (tr.failed()) break;
        ticks.push_back({tick, order++, status, std::uint8_t(a & 0x7F), std::uint8_t(b & 0x7F), 0});
    }
    if (!ended || tr.failed()) cut = true;
    endTick = std::max(endTick, tick);
    return true;
}

} // namespace

MidiRead readMidi(const unsigned char* data, size_t size, MidiSong& out)
{
    out = {};
    ByteReader r(data, size);
    if (r.be(4) != 0x4D546864u) return MidiRead::Unreadable; // "MThd"
    const std::uint32_t headerLength = r.be(4);
    r.be(2); // format: 0, 1 and 2 all play as merged tracks
    const unsigned tracks = r.be(2);
    const std::uint32_t division = r.be(2);
    // Ticks per second for time-code files; ticks per quarter note otherwise.
    const bool timecode = division & 0x8000;
    if (r.failed() || headerLength < 6 || division == 0 || (timecode && (division & 0xFF) == 0))
        return MidiRead::Unreadable;
    r.skip(headerLength - 6);
    const double ticksPerSecond = timecode ? double(256 - (division >> 8)) * (division & 0xFF) : 0.0;

    std::vector<Tick> ticks;
    std::uint64_t endTick = 0;
    bool cut = false;
    unsigned order = 0;
    for (unsigned t = 0; t < tracks && r.left() >= 8; ++t) {
        const std::uint32_t id = r.be(4);
        std::uint32_t length = r.be(4);
        if (id != 0x4D54726Bu) { // not "MTrk": skip the chunk
            r.skip(length);
            continue;
        }
        if (length > r.left()) {
            cut = true;
            length = std::uint32_t(r.left());
        }
        ByteReader tr(data + r.pos(), length);
        r.skip(length);
        if (!readTrack(tr, ticks, order, endTick, cut)) return MidiRead::TooMany;
    }
    if (tracks > 0 && ticks.empty() && r.left() < 8) cut = true; // the header promised tracks that are not there
    if (ticks.empty() && cut) return MidiRead::Unreadable;

    std::stable_sort(ticks.begin(), ticks.end(), [](const Tick& x, const Tick& y) {
        return x.tick != y.tick ? x.tick < y.tick : x.order < y.order;
    });
    // A channel that plays before any program change plays the GM default, which we choose here:
    // the synthesizers start with no instrument loaded, so nothing is read that no file asks for.
    std::array<bool, 16> programmed{}, sounding{};
    for (const Tick& e : ticks) {
        const int ch = e.status & 0x0F;
        if ((e.status & 0xF0) == 0xC0) programmed[size_t(ch)] = true;
        if ((e.status & 0xF0) == 0x90 && !programmed[size_t(ch)]) sounding[size_t(ch)] = true;
    }
    for (int ch = 0; ch < 16; ++ch)
        if (sounding[size_t(ch)]) out.events.push_back({0, std::uint8_t(0xC0 | ch), 0, 0});

    double seconds = 0;
    std::uint64_t lastTick = 0;
    double secondsPerTick = timecode ? 1.0 / ticksPerSecond : 0.5 / division; // 120 bpm until told
    bool tooLong = false;
    auto frameAt = [&](std::uint64_t tick) -> std::uint64_t {
        seconds += double(tick - lastTick) * secondsPerTick;
        lastTick = tick;
        if (!(seconds <= kMaxMidiSeconds)) {
            tooLong = true;
            return 0;
        }
        return std::uint64_t(std::llround(seconds * kMidiRate));
    };
    for (const Tick& e : ticks) {
        const std::uint64_t frame = frameAt(e.tick);
        if (e.status == 0) {
            if (!timecode && e.tempo > 0) secondsPerTick = e.tempo / 1e6 / division;
        } else {
            out.events.push_back({frame, e.status, e.a, e.b});
        }
    }
    out.frames = std::max<std::uint64_t>(frameAt(std::max(endTick, lastTick)), 1);
    if (tooLong) {
        out = {};
        return MidiRead::TooLong;
    }
    for (const MidiEvent& e : out.events) out.channels |= std::uint16_t(1u << (e.status & 0x0F));
    return cut ? MidiRead::CutShort : MidiRead::Whole;
}

} // namespace audio
