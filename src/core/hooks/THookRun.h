// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QProcess>
#include <QStringList>

// One run of a command before or after a backup: the program of its first word with the
// other words as arguments, in a process group of its own (a terminal's Ctrl-C reaches only
// our program, which decides), its output handed on as it arrives.
class THookRun : public QObject
{
    Q_OBJECT

public:
    explicit THookRun(QObject *parent = nullptr);

    // Starts `words`; ended() follows, also when the command cannot be started.
    void start(const QStringList &words, const QProcessEnvironment &environment);
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    // Asks a running command to end (SIGTERM).
    void terminate();
    // Blocks until a running command has ended.
    void waitForEnd();

signals:
    // Standard output and error in whole lines as they arrive (a last line without its
    // end gets one).
    void output(const QByteArray &lines);
    // What went wrong, as words that follow the command's name: "could not be started
    // (...)", "ended with exit status 3", "was ended by a signal"; empty when it ended with
    // status 0. Always from the event loop, after the last output.
    void ended(const QString &problem);

private:
    void finish(const QString &problem);
    void takeOutput();

    QProcess m_process;
    // The start of a line whose end has not come yet.
    QByteArray m_partialLine;
    bool m_ended = false;
};
