// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ArchiveEntry.h"

#include <QList>
#include <QString>

#include <atomic>
#include <functional>

// Reading a ZIP archive with libarchive: its listing, and a check that reads every entry's
// data and holds it against the entry's CRC and sizes. Each works on an open descriptor of the
// archive (opened by the caller through the destination's handle) and reads from its start;
// none ever writes.
namespace ArchiveReading {

// How far a long step has got: `done` of `total`, in bytes.
using Progress = std::function<void(qint64 done, qint64 total)>;

struct TListing
{
    QList<TArchiveEntry> entries;
    // Why the listing stopped early or could not start; the entries before stay listed.
    QString error;
    bool cancelled = false;
};
// The archive's entries in the order it holds them.
TListing list(int fd, const std::atomic_bool *cancel = nullptr);

struct TCheck
{
    bool ok = false;
    bool cancelled = false;
    // The first problem, naming its entry: a CRC that differs, data shorter or longer than
    // declared, an archive cut short.
    QString problem;
    qint64 entries = 0;
};
// Reads every entry's data; `progress` counts the archive's own bytes read.
TCheck check(int fd, const Progress &progress = {}, const std::atomic_bool *cancel = nullptr);

} // namespace ArchiveReading
