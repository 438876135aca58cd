// SPDX-License-Identifier: GPL-3.0-or-later
#include "AttentionSample.h"

#include "core/documents/TJobDocument.h"
#include "core/history/TRunHistory.h"
#include "core/schedule/ScheduleUnits.h"

#include <QDir>
#include <QFile>

#include <utime.h>

namespace {

// Builds an on-disk scene of one job file, its schedule units and its run history. The job file is
// saved first, and its path then ties everything together: ScheduleSample derives the unit names
// from it and AppendSampleRun stores it in each record. Every step reports success as a bool, so
// the first failure ends the chain and leaves behind what was already written.
constexpr qint64 Hour = 60 * 60;

bool writeText(const QString &fileName, const QString &text)
{
    QDir().mkpath(QFileInfo(fileName).path());
    QFile file(fileName);
    // Opening truncates, so a second call replaces the file. An empty text writes 0 bytes and
    // still counts as success.
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

TJobNodeData sampleJob(const QString &caption, const QString &folder)
{
    TJobNodeData job;
    job.NodeType = ntJob;
    job.Caption = caption;
    job.DestinationDirectory = folder + QStringLiteral("/out");
    job.ItemsToPack = QStringLiteral("\"%1/data\"|").arg(folder);
    return job;
}

} // namespace

bool AppendSampleRun(
    const QString &jobFile, const QString &caption, RunOutcome outcome, qint64 hoursAgo, const QString &status)
{
    TRunRecord record;
    record.jobFile = jobFile;
    record.caption = caption;
    // The negated offset goes back in time: 30 hours ago is 30 * 3600 = 108000 seconds before now.
    record.end = QDateTime::currentDateTime().addSecs(-hoursAgo * Hour);
    record.outcome = outcome;
    // The default text needs both an empty status and an Ok outcome; an empty status with another
    // outcome stays empty.
    record.status = status.isEmpty() && outcome == RunOutcome::Ok ? QStringLiteral("Finished: OK") : status;
    QString error;
    return QDir().mkpath(QFileInfo(TRunHistory::defaultFileName()).path()) && TRunHistory().append(record, &error);
}

bool ScheduleSample(const QString &jobFile, const QString &when)
{
    const QString units = ScheduleUnits::unitDirectory() + u'/';
    const QString unit = ScheduleUnits::unitName(jobFile);
    const QString timer = units + unit + QStringLiteral(".timer");
    if (!writeText(units + unit + QStringLiteral(".service"),
            ScheduleUnits::serviceText(QStringLiteral("/usr/bin/corvalent-run"), jobFile, false))
        || !writeText(timer, ScheduleUnits::timerText(jobFile, when)))
        return false;
    // The timer file's modification time is put back 30 * 24 * 3600 = 2592000 seconds. This must
    // follow the writing, which would set the time to now again.
    const time_t monthAgo = time_t(QDateTime::currentSecsSinceEpoch() - 30 * 24 * Hour);
    const utimbuf times { monthAgo, monthAgo };
    return ::utime(QFile::encodeName(timer).constData(), &times) == 0;
}

QString WriteAttentionSample(const QString &folder, const QString &dataFolder)
{
    const QString data = dataFolder.isEmpty() ? folder : dataFolder;
    TJobDocument jobs;
    const QModelIndex daily = jobs.AddGroup(QStringLiteral("Daily"));
    jobs.setExpanded(daily, true);
    for (const char *caption : { "Failed", "Overdue", "Fine" })
        jobs.AddJob(daily, sampleJob(QLatin1String(caption), data));
    const QModelIndex other = jobs.AddGroup(QStringLiteral("Other"));
    jobs.setExpanded(other, true);
    // AddJob returns the new job's index, which is what setChecked needs.
    jobs.setChecked(jobs.AddJob(other, sampleJob(QStringLiteral("Unknown"), data)), false);
    const QString jobFile = folder + QStringLiteral("/daily.zal");
    QString error;
    // Failed gets two records, the older Ok first, so that its NotStarted run is the latest one.
    const bool written
        = (!dataFolder.isEmpty() || writeText(folder + QStringLiteral("/data/a.txt"), QStringLiteral("alpha")))
        && jobs.SaveToFile(jobFile, &error) && ScheduleSample(jobFile, QStringLiteral("daily"))
        && AppendSampleRun(jobFile, QStringLiteral("Failed"), RunOutcome::Ok, 30)
        && AppendSampleRun(jobFile, QStringLiteral("Failed"), RunOutcome::NotStarted, 6,
            QStringLiteral("Not started: destination not usable: \"/media/usb/\" does not exist and could not be "
                           "created."))
        && AppendSampleRun(jobFile, QStringLiteral("Overdue"), RunOutcome::Ok, 5 * 24)
        && AppendSampleRun(jobFile, QStringLiteral("Fine"), RunOutcome::Ok, 6);
    return written ? jobFile : QString();
}
