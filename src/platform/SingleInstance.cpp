// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SingleInstance.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

InstanceLock::InstanceLock(const QString& folder, const QString& name)
{
    if (folder.isEmpty()) return;
    const QByteArray path = QFile::encodeName(folder + u'/' + name);
    fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
        // Without the id a second start only says that this one runs; it cannot call it forward.
        [[maybe_unused]] const bool written =
            ::ftruncate(fd_, 0) == 0 && ::pwrite(fd_, pid.constData(), size_t(pid.size()), 0) == pid.size();
        return;
    }
    if (errno != EWOULDBLOCK) return;
    first_ = false;
    char text[32] = {};
    const ssize_t got = ::pread(fd_, text, sizeof text - 1, 0);
    holder_ = got > 0 ? QByteArray(text, got).trimmed().toLongLong() : 0;
    ::close(fd_);
    fd_ = -1;
}

InstanceLock::~InstanceLock()
{
    if (fd_ >= 0) ::close(fd_); // releases the lock; the file stays for the next start
}

QString instanceName(const QString& display)
{
    QString safe;
    for (const QChar c : display) safe += c.isLetterOrNumber() && c.unicode() < 128 ? c : QChar(u'-');
    return QStringLiteral("musivero-display%1.lock").arg(safe);
}

} // namespace platform
