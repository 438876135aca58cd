// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QTime>

// The texts of a scheduled backup: a systemd user service that runs corvalent-run on a job
// file and the timer that starts it, or the crontab line that does the same without
// systemd. The desktop program and corvalent-run build them here alike.
namespace ScheduleUnits {

// A choice of the Schedule window, as a calendar expression systemd's OnCalendar= takes.
struct TScheduleChoice
{
    enum Kind { EveryDay, OnWeekdays, EveryHour };
    Kind kind = EveryDay;
    QTime at { 2, 0 };
    // 1 (Monday) to 7 (Sunday); read for OnWeekdays only.
    QList<int> weekdays;

    QString calendarExpression() const;
};

// "corvalent-", the job file's base name with every character systemd does not allow in a
// unit name made "_", "-" and eight hex digits of a hash of its absolute path: two job files
// never share units, and the name still tells a reader which file it is for.
QString unitName(const QString &jobFile);
// The folder of the user's own units: ~/.config/systemd/user.
QString unitDirectory();

// Why a job file or calendar expression cannot go into a unit; empty when it can. Line
// breaks and other control characters would end the setting early.
QString unfit(const QString &jobFile, const QString &when);

// The service: runs `runner` on the absolute job file, with --all when every job is to be
// backed up rather than the checked ones.
QString serviceText(const QString &runner, const QString &jobFile, bool allJobs);
// The timer: starts the service at `when`; Persistent= catches up a run missed while the
// computer was off.
QString timerText(const QString &jobFile, const QString &when);

// What a timer file says: the calendar expression, and the job file of its description.
QString whenOf(const QString &timerText);
QString jobFileOf(const QString &timerText);
// Whether a service file runs every job of its file (--all), not only the checked ones.
bool runsAllJobs(const QString &serviceText);

// Why no crontab line can be given for a run of `runner` on `jobFile` at `when`; empty when
// one can. What unfit refuses, and a runner path with a control character: a line break
// would end the entry and begin one of cron's own.
QString crontabUnfit(const QString &when, const QString &runner, const QString &jobFile);
// The crontab line for the same run; empty when crontabUnfit gives a reason or `when` has no
// crontab form (only the window's choices and "daily", "hourly" have one).
QString crontabLine(const QString &when, const QString &runner, const QString &jobFile, bool allJobs);

} // namespace ScheduleUnits
