// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checking a shared library before the program loads it. Loading runs the library's code as the user
// who started the program, so only a file nobody else could have put or changed there is loaded: a
// regular file owned by root or the user and writable by neither group nor others, in a folder under
// the same rules. A file cut short (an interrupted copy, a full disk) would load and then crash the
// program the first time a missing page is touched, so its ELF headers are read first: every segment
// and section must lie inside the file.

#include <QString>

namespace platform {

class CheckedModule {
public:
    // Opens and checks path; on success the file stays open, so what is loaded is what was checked.
    explicit CheckedModule(const QString& path);
    ~CheckedModule();
    CheckedModule(const CheckedModule&) = delete;
    CheckedModule& operator=(const CheckedModule&) = delete;

    bool ok() const { return fd_ >= 0; }
    // Why it was refused, in a few words for a log line ("" when ok).
    const QString& problem() const { return problem_; }
    // The name to hand the dynamic loader: the open file itself where /proc shows it.
    QString loadPath() const;
    // Once loaded, the file stays open for the rest of the process: the loader remembers a library by
    // the name it was given, and that name must never come to mean another file.
    void keepOpen() { keep_ = true; }

private:
    QString path_;
    QString problem_;
    int fd_ = -1;
    bool keep_ = false;
};

// Whether anything of that name is there (a broken link or a pipe included).
bool somethingAt(const QString& path);

} // namespace platform
