// SPDX-License-Identifier: GPL-3.0-or-later
#include "TUserTimers.h"

#include "ScheduleUnits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

namespace {

// Keeps backup schedules as pairs of systemd user units, a service and a timer, and reads them
// back from those files. The unit folder is the only record: the object holds nothing but its
// path, so each query parses the files again. Scheduling checks the request, writes both files,
// reloads the user manager and then enables the timer; unscheduling stops the timer, removes the
// files and reloads. The commands run synchronously, and the caller is blocked for up to this many
// milliseconds before one is killed.
constexpr int SystemctlTimeout = 30000;

// Why systemd would not take `when` as a calendar expression; empty when it would. Sets
// `ran` to whether systemd-analyze could be asked.
QString analyzedRefusal(const QString &when, bool *ran)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // "--": an expression may start with "-".
    process.start(QStringLiteral("systemd-analyze"), { QStringLiteral("calendar"), QStringLiteral("--"), when });
    *ran = process.waitForFinished(SystemctlTimeout);
    // False both when the program could not start and when it ran out of time. Either way nothing
    // was judged, so the caller gets `ran` false and must not read the empty text as approval.
    if (!*ran) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return {};
    // Folds a message of several lines into one, since it becomes part of a single sentence.
    const QString said = QString::fromUtf8(process.readAllStandardError()).simplified();
    const QString status = process.exitStatus() == QProcess::NormalExit
        ? QCoreApplication::translate("TUserTimers", "ended with status %1").arg(process.exitCode())
        : QStringLiteral("crashed");
    // The three texts go in with one arg() call, so a "%1" inside the expression or the message is
    // not taken for a placeholder.
    return QStringLiteral("\"%1\" is not a time systemd understands (systemd-analyze calendar %2%3)")
        .arg(when, status, said.isEmpty() ? QString() : QStringLiteral(": ") + said);
}

// QSaveFile writes beside the target and replaces it only in commit(), so a failed write leaves an
// earlier unit file whole. `error` is set on failure only.
bool writeText(const QString &fileName, const QString &text, QString *error)
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit())
        return true;
    *error = QStringLiteral("\"%1\" could not be written: %2").arg(fileName, file.errorString());
    return false;
}

} // namespace

TUserTimers::TUserTimers(const QString &unitDirectory)
    : m_unitDirectory(unitDirectory)
{
}

QString TUserTimers::filePath(const QString &unit, const QString &suffix) const
{
    // The suffix brings its own dot: "corvalent-a" and ".timer" give "corvalent-a.timer" in the
    // unit folder.
    return m_unitDirectory + u'/' + unit + suffix;
}

// True only for a normal exit with status 0. `output` may be null; `error` may not, as every
// failure writes to it, while success leaves it alone.
bool TUserTimers::systemctl(const QStringList &arguments, QString *output, QString *error) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral("systemctl"), QStringList { QStringLiteral("--user") } + arguments);
    if (!process.waitForFinished(SystemctlTimeout)) {
        process.kill();
        process.waitForFinished();
        *error
            = QCoreApplication::translate("TUserTimers", "systemctl could not be run: %1").arg(process.errorString());
        return false;
    }
    // Filled before the status is judged, so a caller gets what was printed even when the command
    // then counts as failed.
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString said = QString::fromUtf8(process.readAllStandardError()).trimmed();
        *error = QCoreApplication::translate("TUserTimers", "systemctl --user %1 failed%2")
                     .arg(arguments.join(u' '), said.isEmpty() ? QString() : QStringLiteral(": ") + said);
        return false;
    }
    return true;
}

QString TUserTimers::refusal(const QString &jobFile, const QString &when)
{
    // The check without a process comes first; systemd-analyze is started only for a request whose
    // texts fit into the units.
    if (const QString unfit = ScheduleUnits::unfit(jobFile, when); !unfit.isEmpty())
        return unfit;
    return calendarRefusal(when);
}

QString TUserTimers::calendarRefusal(const QString &when)
{
    // schedule() trims in the same way before writing the timer, so the text judged here is the
    // text systemd will read.
    const QString expression = when.trimmed();
    bool ran = false;
    const QString refused = analyzedRefusal(expression, &ran);
    if (ran)
        return refused;
    // Only whether a line comes back matters; its text, with the runner and job path given here,
    // is dropped.
    if (!ScheduleUnits::crontabLine(expression, QStringLiteral("corvalent-run"), QStringLiteral("/a.zal"), false)
             .isEmpty())
        return {};
    return QCoreApplication::translate("TUserTimers",
        "systemd-analyze could not be run to check \"%1\", and it is none of the forms "
        "known here (\"daily\", \"hourly\", \"Mon,Fri *-*-* 02:30\")")
        .arg(expression);
}

bool TUserTimers::hasSession(QString *why) const
{
    // This command changes nothing but needs the user's service manager to reply, so its success
    // shows that a session is there.
    return systemctl({ QStringLiteral("show-environment") }, nullptr, why);
}

bool TUserTimers::schedule(
    const QString &runner, const QString &jobFile, const QString &when, bool allJobs, QString *error) const
{
    // Comes before the folder or a file is touched, so a refused request leaves an earlier
    // schedule of the job file running.
    if (const QString refused = refusal(jobFile, when); !refused.isEmpty()) {
        *error = refused;
        return false;
    }
    // The name depends on the job file alone, so scheduling the same file again overwrites its two
    // units instead of adding a second pair.
    const QString unit = ScheduleUnits::unitName(jobFile);
    const QString service = filePath(unit, QStringLiteral(".service"));
    const QString timer = filePath(unit, QStringLiteral(".timer"));
    if (!QDir().mkpath(m_unitDirectory)) {
        *error = QStringLiteral("\"%1\" could not be made").arg(m_unitDirectory);
        return false;
    }
    // The chain stops at the first failure, and `error` keeps that reason. From here on a failure
    // removes both units, including those of an earlier schedule of this file.
    const bool written = writeText(service, ScheduleUnits::serviceText(runner, jobFile, allJobs), error)
        && writeText(timer, ScheduleUnits::timerText(jobFile, when.trimmed()), error);
    // The reload also gives a timer scheduled before its new time.
    if (written && systemctl({ QStringLiteral("daemon-reload") }, nullptr, error)
        && systemctl(
            { QStringLiteral("enable"), QStringLiteral("--now"), unit + QStringLiteral(".timer") }, nullptr, error))
        return true;
    // A schedule that does not run is not left to look as if it did.
    QString ignored;
    // Disabled while the unit files still exist, because systemctl reads the timer's install
    // section to find the links to remove. The errors of this cleanup go to `ignored`, so the
    // caller still sees what failed first.
    systemctl(
        { QStringLiteral("disable"), QStringLiteral("--now"), unit + QStringLiteral(".timer") }, nullptr, &ignored);
    QFile::remove(service);
    QFile::remove(timer);
    systemctl({ QStringLiteral("daemon-reload") }, nullptr, &ignored);
    return false;
}

bool TUserTimers::unschedule(const QString &unit, QString *error) const
{
    const QString service = filePath(unit, QStringLiteral(".service"));
    const QString timer = filePath(unit, QStringLiteral(".timer"));
    // One file of the pair is enough to go on, so a schedule that was only half removed can be
    // removed by another call.
    if (!QFile::exists(timer) && !QFile::exists(service)) {
        *error = QCoreApplication::translate("TUserTimers", "there is no schedule %1").arg(unit);
        return false;
    }
    // Without a session the files still go; the timer was not running then either.
    QString notStopped;
    systemctl(
        { QStringLiteral("disable"), QStringLiteral("--now"), unit + QStringLiteral(".timer") }, nullptr, &notStopped);
    // The timer goes first, and the service is tried only once the timer is gone. If a removal
    // fails, the file left behind lets a later call pass the check above.
    if ((QFile::exists(timer) && !QFile::remove(timer)) || (QFile::exists(service) && !QFile::remove(service))) {
        *error = QCoreApplication::translate("TUserTimers", "the unit files of %1 could not be removed").arg(unit);
        return false;
    }
    QString ignored;
    // Makes the manager forget the removed units. Its failure is not reported, since the files are
    // gone by then.
    systemctl({ QStringLiteral("daemon-reload") }, nullptr, &ignored);
    return true;
}

QList<TUserTimers::TSchedule> TUserTimers::schedules() const
{
    QList<TSchedule> schedules;
    const QStringList timers
        = QDir(m_unitDirectory).entryList({ QStringLiteral("corvalent-*.timer") }, QDir::Files, QDir::Name);
    if (timers.isEmpty())
        return schedules;
    // NEXT (four words, or "-" / "n/a"), LEFT, LAST, PASSED, UNIT, ACTIVATES.
    QString listing;
    QString ignored;
    // When this fails, `listing` gives no matching line and the schedules are still returned, just
    // without a next run.
    systemctl({ QStringLiteral("list-timers"), QStringLiteral("--all"), QStringLiteral("--no-legend"),
                  QStringLiteral("--no-pager"), QStringLiteral("corvalent-*") },
        &listing, &ignored);
    for (const QString &name : timers) {
        QFile file(m_unitDirectory + u'/' + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        // `allJobs` and `since` keep their defaults here; scheduleOf() is the one that fills them.
        TSchedule schedule;
        // Cuts ".timer", six characters, so "corvalent-a.timer" becomes the unit "corvalent-a".
        schedule.unit = name.chopped(6);
        schedule.jobFile = ScheduleUnits::jobFileOf(text);
        schedule.when = ScheduleUnits::whenOf(text);
        for (const QString &line : listing.split(u'\n')) {
            const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
            // A line "Fri 2026-12-18 02:00:00 UTC ... corvalent-a.timer corvalent-a.service" gives
            // "Fri 2026-12-18 02:00:00 UTC". One that starts with "-" or "n/a" has no next elapse,
            // and nextRun stays empty.
            if (words.contains(name) && words.size() >= 4 && words[0] != u"-" && words[0] != u"n/a")
                schedule.nextRun = words.first(4).join(u' ');
        }
        schedules << schedule;
    }
    return schedules;
}

std::optional<TUserTimers::TSchedule> TUserTimers::scheduleOf(const QString &jobFile) const
{
    // Found by computing the name again rather than by searching the folder, so the path must be
    // given as it was to schedule().
    const QString unit = ScheduleUnits::unitName(jobFile);
    QFile timer(filePath(unit, QStringLiteral(".timer")));
    if (!timer.open(QIODevice::ReadOnly))
        return std::nullopt;
    TSchedule schedule;
    schedule.unit = unit;
    const QString text = QString::fromUtf8(timer.readAll());
    schedule.jobFile = ScheduleUnits::jobFileOf(text);
    schedule.when = ScheduleUnits::whenOf(text);
    // schedule() replaces the timer file each time, so its modification time is the time of the
    // latest scheduling.
    schedule.since = QFileInfo(timer).lastModified();
    QFile service(filePath(unit, QStringLiteral(".service")));
    // Both files must be readable and the timer must hold a time; half a pair counts as no
    // schedule.
    if (schedule.when.isEmpty() || !service.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The timer text is not asked for this: whether all jobs run is read from the service, which
    // holds the runner's command.
    schedule.allJobs = ScheduleUnits::runsAllJobs(QString::fromUtf8(service.readAll()));
    return schedule;
}
