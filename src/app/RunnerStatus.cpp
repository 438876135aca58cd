// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunnerStatus.h"

#include "core/documents/TJobDocument.h"
#include "core/history/JobAttention.h"
#include "core/history/TRunHistory.h"
#include "core/schedule/ScheduleUnits.h"
#include "core/schedule/TCalendarPeriods.h"
#include "core/schedule/TUserTimers.h"

#include <QEventLoop>
#include <QTextStream>

namespace {

// The schedule of `jobFile` with its period, once systemd-analyze has told it.
std::optional<TJobSchedule> scheduleOf(const TUserTimers::TSchedule &unit)
{
    TCalendarPeriods periods;
    QEventLoop loop;
    QObject::connect(&periods, &TCalendarPeriods::periodKnown, &loop, &QEventLoop::quit);
    periods.request(unit.when);
    // The signal is connected before the request, and the loop runs only if the period is still
    // unknown. An answer given during request() would have called quit() on a loop not yet
    // running, and exec() would then wait for a signal already gone.
    if (!periods.isKnown(unit.when))
        loop.exec();
    return TJobSchedule { unit.when, unit.since, periods.period(unit.when) };
}

// A field of a tab-separated line: a tab or line break in a caption or status would start
// another field or line.
QString field(QString text)
{
    for (QChar &c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    return text;
}

} // namespace

// Prints a line for each job status: caption, last good run, last outcome, schedule and attention,
// with "-" for what is absent. Returns 2 when the job file cannot be read, 1 when any job needs
// attention, else 0.
int printJobStatus(const QString &jobFile, QTextStream &out, QTextStream &err)
{
    TJobDocument document;
    QString error;
    if (!document.LoadFromFile(jobFile, &error)) {
        err << jobFile << ": " << error << '\n';
        return 2;
    }
    // Must come before the lookup below, which searches for the schedule by this name.
    document.setFileName(TRunRecord::jobFileKey(jobFile));
    const std::optional<TUserTimers::TSchedule> unit
        = TUserTimers(ScheduleUnits::unitDirectory()).scheduleOf(document.FileName());
    const std::optional<TJobSchedule> schedule = unit ? scheduleOf(*unit) : std::nullopt;
    // Without a unit the schedule is nullopt and the all-jobs flag false.
    const QList<TJobStatus> statuses = JobAttention::statusesOf(
        document, TRunSummary::read(TRunHistory()), schedule, unit && unit->allJobs, QDateTime::currentDateTime());
    bool attention = false;
    for (const TJobStatus &status : statuses) {
        const bool okRun = status.state && status.state->lastOk.isValid();
        out << field(status.caption) << '\t'
            << (okRun ? JobAttention::momentText(status.state->lastOk) : QStringLiteral("-")) << '\t'
            << (status.state && status.state->last ? RunOutcomes::word(status.state->last->outcome)
                                                   : QStringLiteral("-"))
            << '\t' << (status.schedule ? field(status.schedule->when) : QStringLiteral("-")) << '\t'
            << (status.attention.needed ? field(QStringLiteral("needs attention: ") + status.attention.reason)
                                        : QStringLiteral("ok"))
            << '\n';
        // One job in need is enough; later healthy ones do not reset it.
        attention = attention || status.attention.needed;
    }
    return attention ? 1 : 0;
}
