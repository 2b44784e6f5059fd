// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a media file from outside the program (a picture, a sound, the word list) so that no file
// can make the program wait or fill its memory: only a regular file is read, it is opened without
// waiting (a named pipe or a device never blocks), and at most a given number of bytes is kept.

#include <QByteArray>
#include <QString>

namespace platform {

struct FileBytes {
    enum Status { Read, Missing, NotAFile, TooLarge, Unreadable };
    Status status = Missing;
    QByteArray bytes; // the whole file when Read; its first maxBytes bytes when TooLarge
    bool ok() const { return status == Read; }
    // What went wrong, in a few words for a log line ("" when the file was read).
    QString problem() const;
};

// A file of exactly maxBytes is read whole; one byte more is TooLarge.
FileBytes readRegularFile(const QString& localPath, qsizetype maxBytes);
// The same checks without reading: Read (with no bytes) when readRegularFile would read the file whole.
FileBytes::Status checkRegularFile(const QString& localPath, qsizetype maxBytes);

} // namespace platform
