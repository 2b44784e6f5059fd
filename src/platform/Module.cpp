// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Module.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Owned by root or by whoever runs the program, and writable by nobody else.
QString strangerCanWrite(const struct stat& info)
{
    if (info.st_uid != 0 && info.st_uid != ::geteuid()) return QStringLiteral("owned by another user");
    // Group write counts as a stranger's, even when the group has no other member.
    if (info.st_mode & (S_IWGRP | S_IWOTH)) return QStringLiteral("writable by other users");
    return {};
}

// Subtracting instead of adding offset and length keeps huge header values from wrapping round.
// With size 100, offset 90 and length 20, 20 is compared with the 10 bytes left and fails.
bool inside(quint64 offset, quint64 length, quint64 size) { return offset <= size && length <= size - offset; }

// The headers of an ELF shared object of this machine's kind (ElfW: 32 or 64 bits, as the program is).
QString elfCutShort(int fd, quint64 size)
{
    ElfW(Ehdr) header;
    if (size < sizeof header || ::pread(fd, &header, sizeof header, 0) != ssize_t(sizeof header)
        || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return QStringLiteral("not a shared library");
    if (header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) || header.e_type != ET_DYN)
        return QStringLiteral("not a shared library for this program");
    // e_phnum is a 16-bit field, so its product with the entry size cannot overflow 64 bits. The
    // entry size must match exactly because the loop below steps by sizeof segment.
    if (header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0
        || !inside(header.e_phoff, quint64(header.e_phnum) * sizeof(ElfW(Phdr)), size))
        return QStringLiteral("cut short (program headers)");
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment;
        if (::pread(fd, &segment, sizeof segment, off_t(header.e_phoff + i * sizeof segment))
            != ssize_t(sizeof segment))
            return QStringLiteral("unreadable");
        // Only p_filesz is compared: p_memsz may be larger, since zero-filled data takes no room
        // in the file.
        if (segment.p_type != PT_NULL && !inside(segment.p_offset, segment.p_filesz, size))
            return QStringLiteral("cut short (a segment runs past the end)");
    }
    // The section headers come last in the file: the first thing a cut-short copy loses.
    if (header.e_shnum == 0) return {};
    if (header.e_shentsize != sizeof(ElfW(Shdr))
        || !inside(header.e_shoff, quint64(header.e_shnum) * sizeof(ElfW(Shdr)), size))
        return QStringLiteral("cut short (section headers)");
    for (unsigned i = 0; i < header.e_shnum; ++i) {
        ElfW(Shdr) section;
        if (::pread(fd, &section, sizeof section, off_t(header.e_shoff + i * sizeof section))
            != ssize_t(sizeof section))
            return QStringLiteral("unreadable");
        // SHT_NOBITS sections such as .bss state a size but hold no bytes in the file, so their
        // range may lie past its end.
        if (section.sh_type != SHT_NOBITS && !inside(section.sh_offset, section.sh_size, size))
            return QStringLiteral("cut short (a section runs past the end)");
    }
    return {};
}

} // namespace

// lstat does not follow a link, so a symbolic link counts even when its target is gone.
bool somethingAt(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// Checks the folder first, then the file through its open descriptor, so every test concerns the
// same file even if the name is replaced meanwhile. The first failure sets problem_ and returns
// with the descriptors closed; fd_ is set only once all checks have passed.
CheckedModule::CheckedModule(const QString& path) : path_(path)
{
    const QFileInfo where(path);
    const int folder = ::open(QFile::encodeName(where.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat info = {};
    if (folder < 0 || ::fstat(folder, &info) != 0) {
        problem_ = QStringLiteral("its folder cannot be opened");
        if (folder >= 0) ::close(folder);
        return;
    }
    if (const QString why = strangerCanWrite(info); !why.isEmpty()) {
        problem_ = QStringLiteral("its folder is ") + why;
        ::close(folder);
        return;
    }
    // Opened within the folder just checked, without following a link and without waiting on a pipe.
    const int fd = ::openat(folder, QFile::encodeName(where.fileName()).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // Saved at once, because the close() that follows may change errno.
    const int openError = errno;
    ::close(folder);
    if (fd < 0) {
        // ELOOP is what O_NOFOLLOW yields when the last part of the path is a symbolic link.
        problem_ = openError == ELOOP
                       ? QStringLiteral("a symbolic link, not a regular file")
                       : QStringLiteral("cannot be opened: ") + QString::fromLocal8Bit(std::strerror(openError));
        return;
    }
    QString why;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) why = QStringLiteral("not a regular file");
    if (why.isEmpty()) why = strangerCanWrite(info);
    // Comes last because it relies on the size from fstat, which means something here only for a
    // regular file.
    if (why.isEmpty()) why = elfCutShort(fd, quint64(info.st_size));
    if (!why.isEmpty()) {
        problem_ = why;
        ::close(fd);
        return;
    }
    fd_ = fd;
}

CheckedModule::~CheckedModule()
{
    // With keep_ set, the descriptor stays open after this object is gone, and so does the /proc
    // path built from it.
    if (fd_ >= 0 && !keep_) ::close(fd_);
}

// The /proc path leads to the very file that was checked, whatever its name points to by now, but
// only while fd_ is open. Where that path cannot be read, as without a mounted /proc, the original
// path is returned; a module that failed its checks gives an empty string.
QString CheckedModule::loadPath() const
{
    if (fd_ < 0) return {};
    const QString self = QStringLiteral("/proc/self/fd/%1").arg(fd_);
    return ::access(QFile::encodeName(self).constData(), R_OK) == 0 ? self : path_;
}

} // namespace platform
