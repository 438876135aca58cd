// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "JobArchives.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The results of checking archives, kept in the user's state folder, one JSON line per check
// (appended, so that two programs checking at once never lose each other's); the latest line
// of an archive holds.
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
    // Appends a result to the state folder's file; false with `error` when it cannot be.
    static bool record(const TJobArchive &archive, const TArchiveCheckResult &result, QString *error);
    // The file the results are kept in.
    static QString fileName();

    std::optional<TArchiveCheckResult> resultOf(const TJobArchive &archive) const;
    // The `count` archives checked longest ago, never checked ones first.
    QList<TJobArchive> leastRecentlyChecked(QList<TJobArchive> archives, int count) const;

private:
    QHash<QString, TArchiveCheckResult> m_results;
};
