// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Scheduled backups as systemd user timers: the unit files in the user's unit folder and
// `systemctl --user` to load, start and stop them. The systemctl found first on PATH is
// used; each call waits for it (it answers at once, or fails).
class TUserTimers
{
public:
    explicit TUserTimers(const QString &unitDirectory);

    struct TSchedule
    {
        // Without ".timer".
        QString unit;
        QString jobFile;
        QString when;
        // As systemctl lists it; empty when it could not tell.
        QString nextRun;
        // Every job of the file, not only the checked ones.
        bool allJobs = false;
        // When the timer was written.
        QDateTime since;
    };

    // Why `jobFile` cannot be scheduled at `when`; empty when it can. Beyond what the unit texts
    // cannot hold, `when` must be a calendar expression as systemd reads it: systemd-analyze
    // calendar judges, and its exit status and message are the reason. It needs no session,
    // so the crontab line is checked alike; without systemd-analyze only the forms that have a
    // crontab line pass.
    static QString refusal(const QString &jobFile, const QString &when);
    // The same for the time alone.
    static QString calendarRefusal(const QString &when);
    // Whether a systemd user session answers; `why` says what did not.
    bool hasSession(QString *why) const;
    // Writes the service and the timer of `jobFile`, reloads and enables the timer; replaces
    // an earlier schedule of the same file. Leaves no unit file behind when it fails, and writes
    // none for a refusal.
    bool schedule(
        const QString &runner, const QString &jobFile, const QString &when, bool allJobs, QString *error) const;
    // Stops and disables the timer `unit` and removes both its files.
    bool unschedule(const QString &unit, QString *error) const;
    // The schedules of this program in the unit folder, by unit name.
    QList<TSchedule> schedules() const;
    // The schedule of `jobFile`, from its unit files alone (systemctl is not asked, so
    // nextRun stays empty); none when it has none.
    std::optional<TSchedule> scheduleOf(const QString &jobFile) const;

private:
    bool systemctl(const QStringList &arguments, QString *output, QString *error) const;
    QString filePath(const QString &unit, const QString &suffix) const;

    QString m_unitDirectory;
};
