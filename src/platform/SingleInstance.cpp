// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SingleInstance.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStringList>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

// Keeps a second start from running beside the first by means of a file lock and a socket next to
// it. The constructor checks the folder, opens the lock file and tries the lock; whoever gets it
// writes its process id there and may then call listen(). A start that finds the lock held reads
// that id and can connect to the socket with askFirstToComeForward(), which accept() in the first
// program answers with one byte. The lock is what decides; the socket path is only touched by its
// holder, and an empty socketPath_ makes both socket calls give up.
QString safeForFileName(const QString& text)
{
    // Every character becomes one ASCII letter, digit or dash, so a slash or dot cannot lead out
    // of the folder. Different texts can give one name: "a.b" and "a-b" both become "a-b".
    QString safe;
    for (const QChar c : text) safe += c.isLetterOrNumber() && c.unicode() < 128 ? c.toLower() : QChar(u'-');
    return safe;
}

bool fillAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray local = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    // The zeroed address supplies the closing zero, so the path must be shorter than sun_path:
    // with its 108 bytes on Linux, 107 fit. An empty path, as after a refused folder, fails here
    // too.
    if (local.isEmpty() || size_t(local.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, local.constData(), size_t(local.size()));
    return true;
}

// The executable of a process, as the kernel names it, without the mark of a file replaced since.
QByteArray executableOf(const QByteArray& proc)
{
    char target[4096];
    // readlink adds no closing zero, so the path is built from the returned length.
    const ssize_t n = ::readlink((proc + "/exe").constData(), target, sizeof target - 1);
    if (n <= 0) return {};
    QByteArray path(target, n);
    if (path.endsWith(" (deleted)")) path.chop(10);
    return path;
}

} // namespace

QString displayKey(const QString& display)
{
    // The last colon counts, since the host may hold colons itself: "::1:0" splits into "::1" and
    // "0", and gives "0".
    const qsizetype colon = display.lastIndexOf(u':');
    if (colon < 0) return safeForFileName(display);
    QString host = display.left(colon).toLower();
    if (host.endsWith(u':')) host.chop(1); // "host::0", the old DECnet form
    // "protocol/host" as XCB reads it: the way to the server, not which server.
    if (const qsizetype slash = host.indexOf(u'/');
        slash >= 0
        && QStringList{QStringLiteral("unix"), QStringLiteral("tcp"), QStringLiteral("inet"), QStringLiteral("inet6")}
               .contains(host.left(slash)))
        host = host.mid(slash + 1);
    // The screen is dropped because all screens of a server share one lock: ":0.1" gives "0".
    // Going through a number also makes ":063" and ":63" the same.
    const QString numberAndScreen = display.mid(colon + 1);
    const QString number = numberAndScreen.section(u'.', 0, 0);
    bool isNumber = false;
    const uint n = number.toUInt(&isNumber);
    if (!isNumber || number.isEmpty()) return safeForFileName(display);
    static const QStringList thisMachine{QString(), QStringLiteral("unix"), QStringLiteral("localhost"),
                                         QStringLiteral("127.0.0.1"), QStringLiteral("::1")};
    if (thisMachine.contains(host)) return QString::number(n);
    return safeForFileName(host) + u'-' + QString::number(n);
}

QString instanceName(const QString& display)
{
    return QStringLiteral("musivero-display-%1.lock").arg(displayKey(display));
}

QString notPrivate(const QString& folder)
{
    if (folder.isEmpty()) return QStringLiteral("no runtime folder");
    // lstat does not follow a link, so a link to a folder is refused as well.
    struct stat info = {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return QStringLiteral("runtime folder %1 is missing").arg(folder);
    if (info.st_uid != ::geteuid()) return QStringLiteral("runtime folder %1 belongs to another user").arg(folder);
    // The mask includes the setuid, setgid and sticky bits, so 01700 is refused like 0755.
    if ((info.st_mode & 07777) != 0700)
        return QStringLiteral("runtime folder %1 has mode %2 instead of 0700")
            .arg(folder)
            .arg(info.st_mode & 07777, 4, 8, QChar(u'0'));
    return {};
}

bool isThisProgramOfThisUser(qint64 pid)
{
    // Zero and negative numbers name no single process and give false; our own id needs no look in
    // /proc.
    if (pid <= 0 || pid == ::getpid()) return pid == ::getpid();
    const QByteArray proc = "/proc/" + QByteArray::number(pid);
    struct stat process = {};
    if (::stat(proc.constData(), &process) != 0 || process.st_uid != ::geteuid()) return false;
    // Device and inode are compared first, as they match however the path is spelled. After an
    // update the old program runs from a removed file with another inode, so the bare file names
    // decide then. An unreadable link gives an empty path and false.
    struct stat theirs = {}, ours = {};
    if (::stat((proc + "/exe").constData(), &theirs) == 0 && ::stat("/proc/self/exe", &ours) == 0
        && theirs.st_dev == ours.st_dev && theirs.st_ino == ours.st_ino)
        return true;
    const QByteArray theirPath = executableOf(proc), ourPath = executableOf("/proc/self");
    return !theirPath.isEmpty()
           && QFileInfo(QFile::decodeName(theirPath)).fileName() == QFileInfo(QFile::decodeName(ourPath)).fileName();
}

InstanceLock::InstanceLock(const QString& folder, const QString& name)
{
    problem_ = notPrivate(folder);
    if (!problem_.isEmpty()) return;
    const QString path = folder + u'/' + name;
    // "musivero-display-0.lock" gets "musivero-display-0.sock" beside it, so both starts work out
    // the same socket path.
    socketPath_ = path.endsWith(QLatin1String(".lock")) ? path.chopped(5) + QStringLiteral(".sock")
                                                        : path + QStringLiteral(".sock");
    // There is no O_TRUNC, because a second start opens this file too and would wipe the holder's
    // id. O_CLOEXEC keeps a program started from here from inheriting the descriptor, and with it
    // the lock. A link is not followed, and what is no regular file is closed again below.
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    struct stat info = {};
    if (fd_ >= 0 && (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd_);
        fd_ = -1;
    }
    if (fd_ < 0) {
        problem_ = QStringLiteral("lock file %1 cannot be opened").arg(path);
        return;
    }
    // The kernel drops the lock when its holder ends, even by a crash, so a file left behind does
    // not count as a running program.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
        // Emptied first: what an earlier program with a longer id wrote must not trail after ours.
        // Without the id a second start only says that this one runs; it cannot call it forward.
        [[maybe_unused]] const bool written =
            ::ftruncate(fd_, 0) == 0 && ::pwrite(fd_, pid.constData(), size_t(pid.size()), 0) == pid.size();
        return;
    }
    if (errno != EWOULDBLOCK) return;
    first_ = false;
    char text[32] = {};
    const ssize_t got = ::pread(fd_, text, sizeof text - 1, 0);
    // "4711" with its line end gives 4711. An empty file, as between the holder's lock and its
    // write, or text that is no number gives 0.
    holder_ = got > 0 ? QByteArray(text, got).trimmed().toLongLong() : 0;
    ::close(fd_);
    fd_ = -1;
}

InstanceLock::~InstanceLock()
{
    // The order matters. The notifier goes before the descriptor it watches, and the socket file
    // is removed while the lock is still held; later, it could be the socket of the next first
    // program. A second start has no listener and so leaves the first one's socket alone.
    notifier_.reset();
    if (listener_ >= 0) {
        ::close(listener_);
        ::unlink(QFile::encodeName(socketPath_).constData());
    }
    if (fd_ >= 0) ::close(fd_); // releases the lock; the file stays for the next start
}

bool InstanceLock::listen(std::function<void()> comeForward)
{
    sockaddr_un address;
    if (fd_ < 0 || listener_ >= 0 || !fillAddress(socketPath_, address)) return false;
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener_ < 0) return false;
    // Left by a program that crashed; we hold the lock, so nobody else listens there.
    ::unlink(address.sun_path);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 4) != 0) {
        ::close(listener_);
        listener_ = -1;
        return false;
    }
    // Set before the notifier exists, since accept() calls it.
    comeForward_ = std::move(comeForward);
    notifier_ = std::make_unique<QSocketNotifier>(listener_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { accept(); });
    return true;
}

void InstanceLock::accept()
{
    // The listener does not block, so this takes all waiting callers and ends when the queue is
    // empty. Connecting is the whole request: nothing is read from the caller.
    for (int caller; (caller = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;) {
        // Only this user (or root) may call the program forward.
        ucred peer = {};
        socklen_t length = sizeof peer;
        const bool ours = ::getsockopt(caller, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0
                          && (peer.uid == ::geteuid() || peer.uid == 0);
        if (ours) {
            if (comeForward_) comeForward_();
            // Sent after comeForward_ has returned, so the byte means the work is done. A caller
            // that gave up meanwhile must not end this program with SIGPIPE.
            [[maybe_unused]] const ssize_t sent = ::send(caller, "1", 1, MSG_NOSIGNAL);
        }
        ::close(caller);
    }
}

InstanceLock::Answer InstanceLock::askFirstToComeForward(int timeoutMs) const
{
    sockaddr_un address;
    if (first_ || !fillAddress(socketPath_, address)) return Answer::NoAnswer;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return Answer::NoAnswer;
    // One deadline covers both connecting and waiting for the answer; the steady clock ignores
    // changes of the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const auto left = [&] {
        // Never below zero, because poll takes a negative time as waiting for ever.
        return int(std::max<qint64>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                   .count()));
    };
    Answer answer = Answer::NoAnswer;
    // A full queue of callers (a first that stopped answering) says "try again": so we do, until the time is up.
    while (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // Other errors, such as no socket file or nobody listening, will not pass by waiting, so
        // they end the attempt at once.
        if (errno != EAGAIN && errno != EINTR) {
            ::close(fd);
            return Answer::NoAnswer;
        }
        if (left() == 0) {
            ::close(fd);
            return Answer::NoAnswer;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ucred peer = {};
    socklen_t length = sizeof peer;
    // Checks who listens at the other end: an answer counts only from this user's own program.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::geteuid()) {
        ::close(fd);
        return Answer::NoAnswer;
    }
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // After an interrupting signal the remaining time is worked out anew, so signals cannot
        // stretch the wait.
        const int ready = ::poll(&p, 1, left());
        if (ready < 0 && errno == EINTR) continue;
        char byte = 0;
        // A first that closes without answering makes recv return 0, which stays NoAnswer, as does
        // a timeout.
        if (ready > 0 && ::recv(fd, &byte, 1, 0) == 1 && byte == '1') answer = Answer::CameForward;
        break;
    }
    ::close(fd);
    return answer;
}

} // namespace platform
