// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QTextStream;
class TQueueModel;
struct TQueueNodeData;

// The runner's word to the desktop when jobs of its job file failed or did not start in a run
// nobody watches (standard error is no terminal: a timer, cron): one notice at its end naming
// each of them with its status, and how to open the file in the window. The notice holds no button that would need the
// runner to wait for a click; it names the desktop entry, so a desktop that opens the program on a click does so.
// Without a desktop to take it (no session bus, no notification service: a server, a timer
// outside a session) the same text goes to standard error, which the journal keeps.
class TRunFailureNotice : public QObject
{
    Q_OBJECT

public:
    TRunFailureNotice(TQueueModel *queue, const QString &jobFile);

    // Sends the notice (when a job failed) or writes it to `fallback`: also when a terminal
    // shows it, whose reader needs no notice.
    void deliver(QTextStream &fallback) const;
    // A notice of an unwatched run that could not begin at all (the job file cannot be read,
    // the packer is missing), whose reason the runner has written already; false when no
    // desktop took it, or when a terminal shows it.
    static bool tellDesktop(const QString &summary, const QString &body);

    // The notice's texts for the failed jobs (caption, status).
    struct Failure
    {
        QString caption;
        QString status;
    };
    static QString summary(const QList<Failure> &failures);
    static QString body(const QList<Failure> &failures, const QString &jobFile);

private:
    void runEnded(const TQueueNodeData &ended);

    QString m_jobFile;
    QList<Failure> m_failures;
};
