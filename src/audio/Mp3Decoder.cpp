// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/Mp3Decoder.h"

#include "audio/Media.h"

#include <QFile>
#include <algorithm>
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

} // namespace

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

std::vector<float> decodeMp3(const QString& localPath, bool* cutShort, bool* capped)
{
    if (cutShort) *cutShort = false;
    if (capped) *capped = false;
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, Mpg123Deleter> h(mpg123_new(nullptr, &err));
    if (!h) return {};
    mpg123_param(h.get(), MPG123_FORCE_RATE, kRate, 0);
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(h.get());
    if (mpg123_format(h.get(), kRate, MPG123_STEREO, MPG123_ENC_FLOAT_32) != MPG123_OK) return {};
    if (mpg123_open(h.get(), QFile::encodeName(localPath).constData()) != MPG123_OK) return {};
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
