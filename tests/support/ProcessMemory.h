// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// This process's memory as the kernel counts it, for the tests and benchmarks that watch it grow.

#include <QFile>
#include <cstring>

namespace memory {

// One field of /proc/self/status in KiB: "VmRSS:" (resident now) or "RssAnon:" (its anonymous part);
// -1 when it cannot be read.
inline long statusKiB(const char* field = "VmRSS:")
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const qsizetype n = qsizetype(std::strlen(field));
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(n).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Resident memory in MB (of 1024 KiB), 0 when it cannot be read.
inline double residentMb()
{
    const long kib = statusKiB();
    return kib < 0 ? 0 : double(kib) / 1024;
}

} // namespace memory
