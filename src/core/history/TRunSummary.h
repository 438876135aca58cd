// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TRunRecord.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

class TRunHistory;

// What the run history tells of one job.
struct TJobRunState
{
    // The last run, whatever its outcome.
    std::optional<TRunRecord> last;
    // The last run that was not aborted: whether the job works.
    std::optional<TRunRecord> lastConclusive;
    // When the last OK run ended; invalid when none is recorded.
    QDateTime lastOk;
};

// The run history folded into one state per job, a job being its job file and its caption
// (A to Z folded, as captions compare in a document). Holds a state per job, not the records.
class TRunSummary
{
public:
    static TRunSummary read(const TRunHistory &history);

    // Records in the order of the history.
    void take(const TRunRecord &record);
    // None when the history has no run of that job.
    const TJobRunState *stateOf(const QString &jobFile, const QString &caption) const;
    bool isEmpty() const { return m_states.isEmpty(); }

private:
    static QString keyOf(const QString &jobFile, const QString &caption);

    QHash<QString, TJobRunState> m_states;
};
