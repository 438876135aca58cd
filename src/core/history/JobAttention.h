// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TRunSummary.h"

#include <QDateTime>
#include <QList>
#include <QModelIndex>
#include <QString>

#include <optional>

class TJobDocument;

// The schedule that runs a job, as far as it tells how often.
struct TJobSchedule
{
    // The calendar expression, as systemd's OnCalendar= takes it.
    QString when;
    // When the schedule was set up.
    QDateTime since;
    // The longest time between two of its runs; none when unknown or when it does not repeat.
    std::optional<qint64> periodSeconds;
};

// Whether a job needs the user's attention, and why.
struct TJobAttention
{
    bool needed = false;
    // In the words --status prints.
    QString reason;
};

// One job of a document with what the history and its schedule say of it.
struct TJobStatus
{
    QModelIndex job;
    QString caption;
    std::optional<TJobRunState> state;
    std::optional<TJobSchedule> schedule;
    TJobAttention attention;
};

namespace JobAttention {

// A job needs attention when its last run that was not aborted failed or did not start, or
// when it is scheduled and has had no OK run (or, never having had one, no run since its
// schedule was set up) for longer than twice the time between its scheduled runs.
TJobAttention of(const TJobRunState *state, const TJobSchedule *schedule, const QDateTime &now);

// Every job of `document` in pre-order. `fileSchedule` is the schedule of the document's
// file, which runs its checked jobs, or all of them when `allJobs`.
QList<TJobStatus> statusesOf(const TJobDocument &document, const TRunSummary &summary,
    const std::optional<TJobSchedule> &fileSchedule, bool allJobs, const QDateTime &now);

// "yyyy-MM-dd hh:mm", as --status and the reasons give a moment.
QString momentText(const QDateTime &moment);

} // namespace JobAttention
