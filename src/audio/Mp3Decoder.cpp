// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/Mp3Decoder.h"

#include "audio/Media.h"

#include "platform/Files.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mpg123.h>

namespace audio {
namespace {

struct Mpg123Deleter {
    void operator()(mpg123_handle* h) const
    {
        mpg123_close(h);
        mpg123_delete(h);
    }
};

// The decoder reads the file from memory through this cursor: nothing is opened by name, so the file
// read once on the UI thread is the file decoded.
struct Cursor {
    const char* data;
    off_t size, at = 0;
};

mpg123_ssize_t readFrom(void* handle, void* buf, size_t count)
{
    auto* c = static_cast<Cursor*>(handle);
    const size_t n = std::min<size_t>(count, size_t(c->size - c->at));
    std::memcpy(buf, c->data + c->at, n);
    c->at += off_t(n);
    return mpg123_ssize_t(n);
}

off_t seekIn(void* handle, off_t offset, int whence)
{
    auto* c = static_cast<Cursor*>(handle);
    const off_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? c->at + offset : c->size + offset;
    if (to < 0 || to > c->size) return -1;
    return c->at = to;
}

} // namespace

bool looksLikeMp3(const QByteArray& bytes)
{
    if (bytes.startsWith("ID3")) return true;
    if (bytes.size() < 4) return false;
    const auto b = [&](int i) { return std::uint8_t(bytes[i]); };
    // Frame sync, a known MPEG version and layer, a bitrate that is not "bad", a known sample rate.
    return b(0) == 0xFF && (b(1) & 0xE0) == 0xE0 && (b(1) & 0x18) != 0x08 && (b(1) & 0x06) != 0 && (b(2) & 0xF0) != 0xF0
           && (b(2) & 0x0C) != 0x0C;
}

std::vector<float> decodeMp3(const QString& localPath, bool* cutShort, bool* capped)
{
    const platform::FileBytes file = platform::readRegularFile(localPath, 32 * 1024 * 1024);
    if (!file.ok()) {
        if (cutShort) *cutShort = false;
        if (capped) *capped = false;
        return {};
    }
    return decodeMp3(file.bytes, cutShort, capped);
}

void taperEnd(std::vector<float>& pcm)
{
    const size_t frames = pcm.size() / 2;
    const size_t n = std::min<size_t>(frames, size_t(0.003 * kRate));
    for (size_t i = 0; i < n; ++i) {
        const float g = float(i) / float(n);
        pcm[2 * (frames - 1 - i)] *= g;
        pcm[2 * (frames - 1 - i) + 1] *= g;
    }
}

std::vector<float> decodeMp3(const QByteArray& bytes, bool* cutShort, bool* capped)
{
    if (cutShort) *cutShort = false;
    if (capped) *capped = false;
    Cursor cursor{bytes.constData(), off_t(bytes.size())}; // outlives the handle that reads it
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, Mpg123Deleter> h(mpg123_new(nullptr, &err));
    if (!h) return {};
    mpg123_param(h.get(), MPG123_FORCE_RATE, kRate, 0);
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(h.get());
    if (mpg123_format(h.get(), kRate, MPG123_STEREO, MPG123_ENC_FLOAT_32) != MPG123_OK) return {};
    if (mpg123_replace_reader_handle(h.get(), readFrom, seekIn, nullptr) != MPG123_OK) return {};
    if (mpg123_open_handle(h.get(), &cursor) != MPG123_OK) return {};
    // The length the file's own header promises; a file cut short decodes to less.
    const off_t promised = mpg123_length(h.get());
    // An instrument sound lasts seconds; a file of an hour would hold gigabytes decoded.
    constexpr size_t kMaxFloats = size_t(kMaxSoundSeconds * kRate) * 2;
    std::vector<float> out;
    if (promised > 0) out.reserve(std::min(size_t(promised) * 2, kMaxFloats)); // no doubling on the way
    std::vector<unsigned char> buf(16384);
    bool broken = false;
    for (;;) {
        if (out.size() >= kMaxFloats) {
            out.resize(kMaxFloats);
            out.shrink_to_fit();
            taperEnd(out);
            if (capped) *capped = true;
            return out;
        }
        size_t done = 0;
        err = mpg123_read(h.get(), buf.data(), buf.size(), &done);
        const size_t floats = done / sizeof(float);
        if (floats > 0) {
            const size_t at = out.size();
            out.resize(at + floats);
            std::memcpy(out.data() + at, buf.data(), floats * sizeof(float));
        }
        if (err == MPG123_DONE) break;
        if (err != MPG123_OK && err != MPG123_NEW_FORMAT) {
            broken = true;
            break;
        }
    }
    out.resize(out.size() & ~size_t(1));
    if (out.capacity() > out.size() + size_t(kRate)) out.shrink_to_fit(); // the header promised more
    const auto frames = off_t(out.size() / 2);
    if (!out.empty() && (broken || (promised > 0 && frames + 1152 < promised))) {
        if (cutShort) *cutShort = true;
        taperEnd(out);
    }
    return out;
}

} // namespace audio
