// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QProcess>
#include <QTimer>

// One call of rclone, served by the event loop: a program and an argument list, standard
// input closed, so nothing can wait for an answer. It ends with finished(), once: when rclone
// ends, could not start, is not installed, or says nothing for the idle time (a transfer
// logs its statistics every second, so only a hung call falls silent).
class TRcloneStep : public QObject
{
    Q_OBJECT

public:
    explicit TRcloneStep(QObject *parent = nullptr);
    // An rclone still running (its owner went, a window closed) is ended and waited for.
    ~TRcloneStep() override;

    void setIdleSeconds(int seconds) { m_idleSeconds = seconds; }
    // The child inherits this descriptor too (a folder it reads from as /proc/self/fd/N).
    void setInheritedDescriptor(int fd) { m_inherited = fd; }
    // Starts rclone with RcloneProgram::commonArguments() and `arguments`.
    void start(const QStringList &arguments);
    // Asks a running rclone to end; finished() follows.
    void terminate();
    // Blocks until rclone has ended; for an owner that is being destroyed.
    void waitForEnd();
    // What rclone wrote on its standard output.
    QByteArray standardOutput() const { return m_output; }

signals:
    // The share of a transfer done, 0 to 100, as rclone's statistics tell it.
    void progress(int percent);
    // rclone's log as text, in whole lines, its statistics left out.
    void logLines(const QByteArray &lines);
    // `reason` is empty when it ended well.
    void finished(bool ok, const QString &reason);

private:
    void takeLog();
    void end(bool ok, const QString &reason);

    QProcess m_process;
    QTimer m_idle;
    int m_idleSeconds = 60;
    int m_inherited = -1;
    QByteArray m_output;
    QByteArray m_log;
    QByteArray m_partialLine;
    bool m_quiet = false;
    bool m_ended = false;
};
