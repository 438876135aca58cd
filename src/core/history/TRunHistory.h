// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TRunRecord.h"

#include <QString>

#include <functional>

// The run history of this user: one file of JSON lines in the state folder, one record per
// run's end, from the desktop program and the runner alike. Never in a destination or a job
// file.
//
// Appending writes a record with one write() at the file's end, under a shared lock of its
// lock file ("history.lock" beside it), so programs appending at once never mix their lines.
// Past limits.maxBytes the appender that notices takes the lock exclusively, waits for the
// others' appends to end and replaces the file by its newest limits.keepBytes (whole lines)
// through a rename: no append goes to a file that is being replaced.
//
// Reading takes no lock and is tolerant: a line that is not a whole record (cut, binary,
// longer than a record may be) is skipped; only the last limits.readBytes of the file are
// read, and never more than one record's worth of a line is held, so a damaged file costs
// bounded time and memory.
struct TRunHistoryLimits
{
    qint64 maxBytes = qint64(4) * 1024 * 1024;
    qint64 keepBytes = qint64(2) * 1024 * 1024;
    qint64 readBytes = qint64(8) * 1024 * 1024;
};

class TRunHistory
{
public:
    // About ten thousand records; tests pass smaller ones.
    using Limits = TRunHistoryLimits;

    // "history.jsonl" in the state folder.
    static QString defaultFileName();

    explicit TRunHistory(const QString &fileName = defaultFileName(), const Limits &limits = {});

    QString fileName() const { return m_fileName; }

    // Appends one record; its folder must exist. False with `error`.
    bool append(const TRunRecord &record, QString *error) const;

    struct ReadCount
    {
        qsizetype records = 0;
        // Lines that were not whole records.
        qsizetype skipped = 0;
    };
    // Hands every readable record to `each`, oldest first. A missing file has none.
    ReadCount read(const std::function<void(const TRunRecord &)> &each) const;

private:
    // Under the exclusive lock: keeps the newest keepBytes when the file is past maxBytes.
    bool trim(QString *error) const;

    QString m_fileName;
    Limits m_limits;
};
