// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "JobArchives.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The results of checking archives, kept in the user's state folder, one JSON line per check
// (appended under a shared lock, so that two programs checking at once never lose each
// other's); the latest line of an archive holds. Past limits.maxBytes the appender that
// notices takes the lock exclusively and rewrites the file with the latest line of each
// archive alone, those checked longest ago left out beyond limits.keepBytes: a check of the
// same archives every night keeps the file as it is, not one line longer each time.
struct TArchiveCheckLimits
{
    qint64 maxBytes = 1024 * 1024;
    // Some 3,000 archives' results.
    qint64 keepBytes = 512 * 1024;
};

struct TArchiveCheckResult
{
    QDateTime checked;
    bool ok = false;
    QString problem;
    qint64 entries = 0;
};

class TArchiveChecks
{
public:
    // The results in the state folder's file as they are now.
    static TArchiveChecks read();
    using Limits = TArchiveCheckLimits;

    // Appends a result to the state folder's file; false with `error` when it cannot be.
    static bool record(
        const TJobArchive &archive, const TArchiveCheckResult &result, QString *error, const Limits &limits = {});
    // The file the results are kept in.
    static QString fileName();

    std::optional<TArchiveCheckResult> resultOf(const TJobArchive &archive) const;
    // The `count` archives checked longest ago, never checked ones first.
    QList<TJobArchive> leastRecentlyChecked(QList<TJobArchive> archives, int count) const;

private:
    QHash<QString, TArchiveCheckResult> m_results;
};
