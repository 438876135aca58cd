// SPDX-License-Identifier: GPL-3.0-or-later
#include "JobAttention.h"

#include "core/documents/TJobDocument.h"
#include "core/engine/StatusTexts.h"

namespace JobAttention {

// Decides which jobs need the user's attention by weighing the run history against the schedule.
// statusesOf() walks a document, finds each job's state in the summary, gives it the file's
// schedule if that schedule runs it, and passes both to of(). A bad last run is judged first;
// lateness counts only when there is none. The current time is passed in, so all jobs of one list
// are measured against the same moment.
QString momentText(const QDateTime &moment)
{
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

TJobAttention of(const TJobRunState *state, const TJobSchedule *schedule, const QDateTime &now)
{
    // lastConclusive leaves out aborted runs, so stopping a run after a failed one does not hide
    // the failure.
    if (state && state->lastConclusive) {
        const TRunRecord &last = *state->lastConclusive;
        if (last.outcome == RunOutcome::Failed)
            return { true, StatusTexts::text(StatusTexts::LastRunFailed).arg(last.status) };
        if (last.outcome == RunOutcome::NotStarted) {
            QString why = last.status;
            // The text around the reason already says that the run did not start, so the prefix is
            // dropped: "Not started: a: b" becomes "a: b", as only the first ": " is cut at.
            if (RunOutcomes::isNotStartedStatus(why))
                why = why.section(QStringLiteral(": "), 1);
            return { true, StatusTexts::text(StatusTexts::LastRunNotStarted).arg(why) };
        }
    }
    // This tests whether a period is known, not whether it is zero; without one nothing can be
    // called late.
    if (!schedule || !schedule->periodSeconds)
        return {};
    const QDateTime lastOk = state ? state->lastOk : QDateTime();
    const QDateTime since = lastOk.isValid() ? lastOk : schedule->since;
    // For a daily job the period is 86,400 seconds, so it is late once more than 172,800 have
    // passed; exactly two days is still in time.
    if (!since.isValid() || since.secsTo(now) <= 2 * *schedule->periodSeconds)
        return {};
    if (lastOk.isValid())
        return { true, StatusTexts::text(StatusTexts::OverdueSince).arg(momentText(lastOk), schedule->when) };
    return { true, StatusTexts::text(StatusTexts::OverdueNever).arg(momentText(since), schedule->when) };
}

QList<TJobStatus> statusesOf(const TJobDocument &document, const TRunSummary &summary,
    const std::optional<TJobSchedule> &fileSchedule, bool allJobs, const QDateTime &now)
{
    QList<TJobStatus> statuses;
    const QString jobFile = document.FileName();
    for (const QModelIndex &index : document.preOrder()) {
        const std::optional<TJobNodeData> node = document.nodeData(index);
        if (!node->isJob())
            continue;
        TJobStatus status;
        status.job = index;
        status.caption = node->Caption;
        // A document never saved has no runs of its own in the history: "" is every such one.
        const TJobRunState *state = jobFile.isEmpty() ? nullptr : summary.stateOf(jobFile, node->Caption);
        if (state)
            status.state = *state;
        // A job the schedule does not run gets none and so is never late, but a failed last run
        // still counts for it.
        if (fileSchedule && (allJobs || document.isChecked(index)))
            status.schedule = fileSchedule;
        status.attention = of(state, status.schedule ? &*status.schedule : nullptr, now);
        statuses << status;
    }
    return statuses;
}

} // namespace JobAttention
