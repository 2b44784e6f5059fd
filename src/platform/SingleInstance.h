// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One running program per user and display: two would both fill the screen and play two tunes at
// once. The first holds a lock on a file in the user's own runtime folder, writes its process id there
// and listens on a socket beside it; a second start finds it, makes sure it is this program of this
// user, and asks it over the socket to come to the front. The first answers once its windows are
// raised, so a second start that hears nothing (the first is frozen) knows nothing came forward.
//
// Nothing here trusts the folder or the file: a runtime folder another user can write in (mode other
// than 0700, or not ours) holds no lock at all, and no signal is ever sent to the process the file
// names.

#include <QString>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

class InstanceLock {
public:
    // Tries to become the one program called name (a file name, see instanceName) in folder.
    InstanceLock(const QString& folder, const QString& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when no other program holds the lock (also when there is no folder to lock in, or it is not
    // private: then nothing can tell two starts apart, and refusing to start would be worse).
    bool first() const { return first_; }
    // Why there is no lock at all ("" when the lock was tried), for one log line.
    const QString& problem() const { return problem_; }
    // The process that holds the lock, when this one is not first; 0 when it cannot be told.
    qint64 firstProcess() const { return holder_; }

    // For the first: answers a second start's call by running comeForward on this thread's event loop,
    // then acknowledging it. Returns false when there is nothing to listen on.
    bool listen(std::function<void()> comeForward);

    enum class Answer { CameForward, NoAnswer };
    // For a second start: asks the first to come forward and waits at most timeoutMs for its answer.
    Answer askFirstToComeForward(int timeoutMs) const;

private:
    void accept();

    QString socketPath_;
    QString problem_;
    int fd_ = -1;
    int listener_ = -1;
    bool first_ = true;
    qint64 holder_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> comeForward_;
};

// The X server a display names, without the spelling: ":63", ":63.0", "unix:63" and "localhost:63"
// are one server ("63"); "pc7:2.1" is "pc7-2". A name that is no X display (a Wayland socket) is kept,
// made safe for a file name.
QString displayKey(const QString& display);
// The lock's file name for this user's display, e.g. "musivero-display-0.lock" for ":0".
QString instanceName(const QString& display);
// Whether the folder belongs to this user alone (owned by us, mode 0700); why not otherwise.
QString notPrivate(const QString& folder);
// Whether pid is a process of this user running this program (its executable the same file as ours,
// or one of the same name, as after an update).
bool isThisProgramOfThisUser(qint64 pid);

} // namespace platform
