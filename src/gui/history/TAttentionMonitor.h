// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/history/JobAttention.h"
#include "core/history/TRunHistory.h"
#include "core/history/TRunSummary.h"
#include "core/schedule/TCalendarPeriods.h"

#include <QFileSystemWatcher>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

class TJobDocument;

// Keeps the run marks of the open job files up to date (TJobDocument::setRunMarks): when each
// job last ended OK, how its last run went, and whether it needs attention (JobAttention).
// It reads the run history off the main thread whenever the history changes, whoever wrote
// it (this program's runs or a runner's), at start and once an hour, since a schedule can
// fall behind without any run at all.
class TAttentionMonitor : public QObject
{
    Q_OBJECT

public:
    using DocumentSource = std::function<QList<TJobDocument *>()>;
    static constexpr int CheckInterval = 60 * 60 * 1000;

    TAttentionMonitor(DocumentSource documents, QObject *parent, const TRunHistory &history = TRunHistory());

    // Watches the history from now on and checks now and then every CheckInterval.
    void start();
    // Reads the history and the schedules, then marks every open document; checked() follows.
    // A check asked for while one goes runs again after it.
    void checkNow();
    // Marks one document from the last check (a file just opened, or saved under a new name).
    void applyTo(TJobDocument *document);

    // The caption tooltip of a job with what is known of it.
    static QString toolTipOf(const TJobStatus &status);

signals:
    // A check has marked every open document with everything it needed to know.
    void checked();
    // The marks of a document may have changed.
    void marksChanged(TJobDocument *document);

private:
    void historyRead();
    void markAll();
    void mark(TJobDocument *document);
    // Watches the history file as it is now.
    void watchHistory();
    // What tells a changed history file from the one read last: its size and time.
    QString historyStamp() const;

    DocumentSource m_documents;
    TRunHistory m_history;
    QFileSystemWatcher m_watcher;
    QTimer m_hourly;
    QFutureWatcher<TRunSummary> m_reading;
    TCalendarPeriods m_periods;
    TRunSummary m_summary;
    bool m_checkAgain = false;
    // A check has read the history; checked() follows once every period it needs is known.
    bool m_checkOpen = false;
    // historyStamp() as of the last check: other files of the folder change nothing.
    QString m_checkedStamp;
};
