// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QList>
#include <QString>

class QLabel;
class QToolButton;
class TQueueModel;

// Names the jobs a backup command left out because their destination could not be used, so
// that no job of a run is ever silently absent: a notice inside the main window, above the
// job tabs, that takes no focus and blocks nothing, and a line for the status bar
// (statusLineChanged).
//
// A backup command queues its jobs in one go; the jobs it left out are told together once it
// has returned. A command that left none out takes the notice and the line away.
class TSkippedJobsNotice : public QFrame
{
    Q_OBJECT

public:
    struct SkippedJob
    {
        QString caption;
        QString reason;
    };
    // Jobs listed in the notice; the rest are counted, and all are in its tooltip.
    static constexpr int ListedJobs = 5;

    explicit TSkippedJobsNotice(TQueueModel &queue, QWidget *parent = nullptr);

    // "1 job not run: destination not usable", "%n jobs not run: destination not usable".
    static QString summary(int count);
    // The summary followed by each job's caption and reason.
    static QString statusText(const QList<SkippedJob> &jobs);
    // The jobs of the last command that left some out.
    QList<SkippedJob> jobs() const { return m_shown; }
    QLabel *lblText() const { return m_text; }
    QToolButton *btnClose() const { return m_close; }

signals:
    // The status bar's line and its tooltip; both empty to clear it.
    void statusLineChanged(const QString &text, const QString &details);

private:
    void jobSkipped(const QString &caption, const QString &destination, const QString &reason);
    void scheduleCommandEnd();
    // After the command that queued or left out jobs.
    void commandEnded();

    QLabel *m_icon;
    QLabel *m_text;
    QToolButton *m_close;
    QList<SkippedJob> m_pending;
    QList<SkippedJob> m_shown;
    bool m_commandEndScheduled = false;
};
