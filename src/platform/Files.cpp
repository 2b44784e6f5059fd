// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Files.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// Reads regular files under a byte limit and reports the outcome as a status. Both public
// functions go through openRegular(), which hands over an open descriptor with its fstat data, or
// fd -1 with the reason; a caller that gets a descriptor must close it. checkRegularFile() judges
// by the reported size alone, while readRegularFile() counts the bytes that arrive, so the two can
// differ when a file changes or reports a wrong size.
QString FileBytes::problem() const
{
    switch (status) {
    case Read: return {};
    case Missing: return QStringLiteral("not found");
    case NotAFile: return QStringLiteral("not a regular file");
    case TooLarge: return QStringLiteral("too large");
    case Unreadable: return QStringLiteral("not readable");
    }
    return {};
}

namespace {

// Opens a regular file for reading, or says why not (then the answer's fd is -1).
struct Opened {
    int fd = -1;
    FileBytes::Status status = FileBytes::Missing;
    struct stat info = {};
};

Opened openRegular(const QString& localPath)
{
    Opened o;
    // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer, forever.
    o.fd = ::open(QFile::encodeName(localPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (o.fd < 0) {
        o.status = errno == ENOENT || errno == ENOTDIR ? FileBytes::Missing : FileBytes::Unreadable;
        return o;
    }
    if (::fstat(o.fd, &o.info) != 0 || !S_ISREG(o.info.st_mode)) {
        o.status = FileBytes::NotAFile;
        ::close(o.fd);
        o.fd = -1;
        return o;
    }
    o.status = FileBytes::Read;
    return o;
}

} // namespace

FileBytes::Status checkRegularFile(const QString& localPath, qsizetype maxBytes)
{
    const Opened o = openRegular(localPath);
    if (o.fd < 0) return o.status;
    ::close(o.fd);
    return o.info.st_size > maxBytes ? FileBytes::TooLarge : FileBytes::Read;
}

FileBytes readRegularFile(const QString& localPath, qsizetype maxBytes)
{
    FileBytes out;
    const Opened o = openRegular(localPath);
    if (o.fd < 0) {
        out.status = o.status;
        return out;
    }
    const int fd = o.fd;
    const struct stat& info = o.info;
    out.status = FileBytes::Read;
    // The one byte beyond the reported size lets the end of the file show without growing the
    // buffer. With maxBytes 100, a 40-byte file gets 41 bytes and a 5000-byte file 101, enough to
    // see that it is too large.
    out.bytes.resize(std::min<qsizetype>(maxBytes + 1, std::max<qsizetype>(info.st_size + 1, 1)));
    qsizetype got = 0;
    while (got < maxBytes + 1) {
        // Reached only when more arrives than fstat reported: a file reported as 0 bytes starts
        // with 1 and grows to 4098, or to maxBytes + 1 if that is less.
        if (got == out.bytes.size()) out.bytes.resize(std::min<qsizetype>(maxBytes + 1, got * 2 + 4096));
        const ssize_t n = ::read(fd, out.bytes.data() + got, size_t(out.bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.status = FileBytes::Unreadable;
            break;
        }
        if (n == 0) break;
        got += n;
    }
    ::close(fd);
    if (got > maxBytes) {
        out.status = FileBytes::TooLarge;
        got = maxBytes;
    }
    out.bytes.truncate(got);
    return out;
}

} // namespace platform
