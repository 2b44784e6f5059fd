// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns a sound file's bytes into what the mixer plays, and says in one log line what was wrong with
// it: the first look on the UI thread (is it MIDI, an MP3, or neither), the decoding on the loader.
//
// Threads: firstLook() on the UI thread (it only reads a few bytes); decode() on the loader thread.

#include "audio/Media.h"

namespace audio {

enum class Kind { Midi, Mp3, Neither };
Kind firstLook(const QByteArray& bytes);

// Decodes content.bytes into content.pcm or content.song and content.asked, then lets go of the bytes.
// Sets *fault to what is wrong with the file, in a few words for the log, or leaves it empty; false
// when nothing can be played.
bool decode(Content& content, QString* fault);

} // namespace audio
