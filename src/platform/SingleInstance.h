// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One running program per user and display: two would both fill the screen and play two tunes at
// once. The first holds a lock on a file in the user's own runtime folder and writes its process id
// there, so a second start can find it and ask it to come to the front.

#include <QString>

namespace platform {

class InstanceLock {
public:
    // Tries to become the one program called name (a file name) in folder.
    InstanceLock(const QString& folder, const QString& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when no other program holds the lock (also when there is no folder to lock in: then
    // nothing can tell two starts apart, and refusing to start would be worse).
    bool first() const { return first_; }
    // The process that holds the lock, when this one is not first; 0 when it cannot be told.
    qint64 firstProcess() const { return holder_; }

private:
    int fd_ = -1;
    bool first_ = true;
    qint64 holder_ = 0;
};

// The lock's name for this user's display, e.g. "musivero-display-0.lock" for ":0".
QString instanceName(const QString& display);

} // namespace platform
