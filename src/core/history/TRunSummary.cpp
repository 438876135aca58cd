// SPDX-License-Identifier: GPL-3.0-or-later
#include "TRunSummary.h"

#include "TRunHistory.h"
#include "core/common/AsciiCase.h"

// Folds the history into the latest state of each job: read() passes every record to take(), and
// stateOf() looks a job up under the same key.
TRunSummary TRunSummary::read(const TRunHistory &history)
{
    TRunSummary summary;
    history.read([&summary](const TRunRecord &record) { summary.take(record); });
    return summary;
}

QString TRunSummary::keyOf(const QString &jobFile, const QString &caption)
{
    // The line break keeps "/a" with "bc" apart from "/ab" with "c".
    return TRunRecord::jobFileKey(jobFile) + u'\n' + AsciiCase::folded(caption);
}

// Later records overwrite earlier ones, so they must come oldest first.
void TRunSummary::take(const TRunRecord &record)
{
    TJobRunState &state = m_states[keyOf(record.jobFile, record.caption)];
    state.last = record;
    if (record.outcome != RunOutcome::Aborted)
        state.lastConclusive = record;
    if (record.outcome == RunOutcome::Ok)
        state.lastOk = record.end;
}

// The pointer leads into the hash: a later take() may invalidate it.
const TJobRunState *TRunSummary::stateOf(const QString &jobFile, const QString &caption) const
{
    const auto found = m_states.constFind(keyOf(jobFile, caption));
    return found == m_states.constEnd() ? nullptr : &found.value();
}
