// SPDX-License-Identifier: GPL-3.0-or-later
#include "TAttentionMonitor.h"

#include "core/engine/StatusTexts.h"

#include "core/common/StateFolder.h"
#include "core/documents/TJobDocument.h"
#include "core/schedule/ScheduleUnits.h"
#include "core/schedule/TUserTimers.h"

#include <QFileInfo>
#include <QLocale>
#include <QtConcurrent/QtConcurrentRun>

// Joins the run history with the jobs' timers and puts the outcome on the open documents as marks.
// checkNow reads the history on a worker thread, historyRead takes the result over on this
// object's thread, and markAll passes each document to mark. Marking works from the kept
// m_summary, so it can be repeated without another read, as happens when a calendar period becomes
// known. The constructor only connects the signals; nothing is watched or timed before start.
TAttentionMonitor::TAttentionMonitor(DocumentSource documents, QObject *parent, const TRunHistory &history)
    : QObject(parent)
    , m_documents(std::move(documents))
    , m_history(history)
{
    m_hourly.setObjectName(QStringLiteral("hourlyCheck"));
    m_hourly.setParent(this);
    m_hourly.setInterval(CheckInterval);
    connect(&m_hourly, &QTimer::timeout, this, &TAttentionMonitor::checkNow);
    connect(&m_reading, &QFutureWatcher<TRunSummary>::finished, this, &TAttentionMonitor::historyRead);
    connect(&m_periods, &TCalendarPeriods::periodKnown, this, &TAttentionMonitor::markAll);
    // A history cut down is a new file renamed over the old one: the folder tells of it, and
    // the watch moves to the new file, whichever signal comes first.
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        watchHistory();
        checkNow();
    });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (historyStamp() == m_checkedStamp)
            return;
        watchHistory();
        checkNow();
    });
}

void TAttentionMonitor::start()
{
    QString error;
    // A path must exist to be watched, so the default folder is made first; a history kept
    // elsewhere gets no folder made. Watching the folder is what notices a history file that
    // appears later.
    if (m_history.fileName() != TRunHistory::defaultFileName() || StateFolder::make(&error))
        m_watcher.addPath(QFileInfo(m_history.fileName()).path());
    watchHistory();
    m_hourly.start();
    checkNow();
}

void TAttentionMonitor::watchHistory()
{
    // Watched afresh: a watch kept from before may still be on a file that was replaced.
    if (m_watcher.files().contains(m_history.fileName()))
        m_watcher.removePath(m_history.fileName());
    // A missing file cannot be watched; the folder's signal leads back here once it exists.
    if (QFileInfo::exists(m_history.fileName()))
        m_watcher.addPath(m_history.fileName());
}

QString TAttentionMonitor::historyStamp() const
{
    const QFileInfo file(m_history.fileName());
    // No file gives an empty stamp, which differs from that of an existing file, so creating or
    // deleting the history counts as a change too.
    return file.exists() ? QStringLiteral("%1 %2").arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch())
                         : QString();
}

void TAttentionMonitor::checkNow()
{
    // One read at a time. The request is kept as a flag, so several of them during one read lead
    // to a single further read.
    if (m_reading.isRunning()) {
        m_checkAgain = true;
        return;
    }
    // Taken before the read: if the file changes meanwhile, the stamp is already outdated and the
    // next folder signal starts a new check.
    m_checkedStamp = historyStamp();
    // The worker gets its own copy and so never touches this object, which may be gone before the
    // read ends.
    const TRunHistory history = m_history;
    m_reading.setFuture(QtConcurrent::run([history] { return TRunSummary::read(history); }));
}

void TAttentionMonitor::historyRead()
{
    m_summary = m_reading.result();
    // This result is already outdated, so the documents are not marked from it and checked() waits
    // for the next read.
    if (m_checkAgain) {
        m_checkAgain = false;
        checkNow();
        return;
    }
    m_checkOpen = true;
    markAll();
}

void TAttentionMonitor::markAll()
{
    for (TJobDocument *document : m_documents())
        mark(document);
    // Tested after the loop, because mark() is what requests the periods. markAll also runs for
    // each period that becomes known; the flag keeps checked() to one signal per check.
    if (m_checkOpen && !m_periods.isBusy()) {
        m_checkOpen = false;
        emit checked();
    }
}

void TAttentionMonitor::applyTo(TJobDocument *document)
{
    mark(document);
}

void TAttentionMonitor::mark(TJobDocument *document)
{
    std::optional<TJobSchedule> schedule;
    bool allJobs = false;
    // A document without a file name has no timer to look up and is marked from the history alone.
    if (!document->FileName().isEmpty()) {
        if (const std::optional<TUserTimers::TSchedule> unit
            = TUserTimers(ScheduleUnits::unitDirectory()).scheduleOf(document->FileName())) {
            // Marked without the period until it is known; marked again then.
            m_periods.request(unit->when);
            schedule = TJobSchedule { unit->when, unit->since, m_periods.period(unit->when) };
            allJobs = unit->allJobs;
        }
    }
    QHash<QString, TJobRunMark> marks;
    for (const TJobStatus &status :
        JobAttention::statusesOf(*document, m_summary, schedule, allJobs, QDateTime::currentDateTime())) {
        if (!status.state && !status.attention.needed)
            continue;
        TJobRunMark mark;
        // The mark takes the last conclusive run while the tooltip describes the last run, so the
        // two can differ.
        if (status.state && status.state->lastConclusive)
            mark.lastOutcome = status.state->lastConclusive->outcome;
        mark.needsAttention = status.attention.needed;
        mark.toolTip = toolTipOf(status);
        // Keyed by caption: of two jobs with the same caption, the later one's mark stays.
        marks.insert(status.caption, mark);
    }
    document->setRunMarks(marks);
    emit marksChanged(document);
}

QString TAttentionMonitor::toolTipOf(const TJobStatus &status)
{
    const QLocale locale;
    const auto moment
        = [&locale](const QDateTime &when) { return locale.toString(when.toLocalTime(), QLocale::ShortFormat); };
    QStringList lines;
    if (status.state && status.state->lastOk.isValid())
        lines << tr("Last backup: %1").arg(moment(status.state->lastOk));
    else
        lines << tr("No backup recorded");
    if (status.state && status.state->last && status.state->last->outcome != RunOutcome::Ok) {
        const TRunRecord &last = *status.state->last;
        switch (last.outcome) {
        case RunOutcome::Failed:
            lines << tr("Last run failed at %1: %2").arg(moment(last.end), StatusTexts::shown(last.status));
            break;
        case RunOutcome::NotStarted:
            lines << tr("Last run did not start at %1: %2").arg(moment(last.end), StatusTexts::shown(last.status));
            break;
        case RunOutcome::Aborted:
            lines << tr("Last run aborted at %1").arg(moment(last.end));
            break;
        case RunOutcome::Ok:
            break;
        }
    }
    if (status.schedule)
        lines << tr("Scheduled: %1").arg(status.schedule->when);
    // A failure of the last run is told above already, with its time.
    const bool failureShown = status.state && status.state->last && status.state->last->outcome != RunOutcome::Ok
        && status.state->last->outcome != RunOutcome::Aborted;
    // An aborted run does not count as a failure shown, so the reason is added here; the line
    // about the abort gives only its time.
    if (status.attention.needed)
        lines << (failureShown ? tr("Needs attention")
                               : tr("Needs attention: %1").arg(StatusTexts::shown(status.attention.reason)));
    return lines.join(u'\n');
}
