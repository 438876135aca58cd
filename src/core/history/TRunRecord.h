// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RunOutcome.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// One run's end as the run history keeps it: one JSON object on a line of its own.
//
// {"v":1,"jobFile":"/home/anna/daily.zal","caption":"Docs","start":"2026-12-17T02:00:00.120+01:00",
//  "end":"2026-12-17T02:00:04.500+01:00","outcome":"ok","status":"Finished: OK",
//  "archive":"/backup/Docs_17.12.2026-(02-00-00.118).zip","archiveSize":1234,"removed":[...],
//  "program":"corvalent-run"}
//
// "start" is left out for a run that never started, "archive" and "archiveSize" when no
// archive was written, "removed" when retention removed nothing. Times carry their offset
// from UTC.
struct TRunRecord
{
    // Absolute; "" for a document that was never saved.
    QString jobFile;
    QString caption;
    QDateTime start;
    QDateTime end;
    RunOutcome outcome = RunOutcome::Failed;
    QString status;
    QString archive;
    qint64 archiveSize = -1;
    // Names of the older archives that retention removed after this run.
    QStringList removed;
    // "corvalent" or "corvalent-run": who ran it.
    QString program;

    // A line never longer than this, its line break included: the reader skips longer ones.
    static constexpr qsizetype MaxLineBytes = 64 * 1024;

    // The record as one line ending in "\n", within MaxLineBytes: a status or a list of
    // removed names too long for it is cut (the list first).
    QByteArray toLine() const;
    // None for a line that is not a whole record of this form.
    static std::optional<TRunRecord> fromLine(QByteArrayView line);
    // The form every program gives a job file's path in the history, so that the window and
    // the runner name a file alike: absolute and clean; "" stays "".
    static QString jobFileKey(const QString &jobFile);
};
