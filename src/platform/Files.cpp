// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Files.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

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

FileBytes readRegularFile(const QString& localPath, qsizetype maxBytes)
{
    FileBytes out;
    // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer, forever.
    const int fd = ::open(QFile::encodeName(localPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        out.status = errno == ENOENT || errno == ENOTDIR ? FileBytes::Missing : FileBytes::Unreadable;
        return out;
    }
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        out.status = FileBytes::NotAFile;
        ::close(fd);
        return out;
    }
    out.status = FileBytes::Read;
    out.bytes.resize(std::min<qsizetype>(maxBytes + 1, std::max<qsizetype>(info.st_size + 1, 1)));
    qsizetype got = 0;
    while (got < maxBytes + 1) {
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
