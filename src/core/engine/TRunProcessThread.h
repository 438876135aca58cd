// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EngineTypes.h"
#include "TPackerLosses.h"

#include <QObject>
#include <QProcess>

#include <memory>

class TStagingFolder;

// One run of the packer, served by the main thread's event loop.
//
// Made by TBackupEngine with everything it needs. start() reports the start, checks the
// command and starts zip.exe on the private staging folder it was given; when zip has
// ended, the archive goes to its final name (or is removed), the end report follows, then
// ended(), and the object frees itself. Reports go out as signals only.
class TRunProcessThread : public QObject
{
    Q_OBJECT

public:
    // `staging` is the destination's staging folder, shared with the engine's other runs
    // there; an invalid one ends the run before zip starts, with `stagingProblem`.
    TRunProcessThread(const QString &key, TPackerCommand command, const QString &program,
        std::shared_ptr<const TStagingFolder> staging, quint64 runNumber, QObject *parent);

    const QString NodeIDStringKey;
    const TPackerCommand Command;

    void start();
    // Asks a running packer to end (SIGTERM: zip removes its temporary file first).
    void terminate();
    // Blocks until the packer has ended; for an engine that is being destroyed.
    void waitForEnd();

signals:
    void statusChanged(const QString &NodeIDStringKey, const QString &Status, TActionCode ActionCode,
        TItemProcessingStatus StatusCode);
    // zip's output in whole lines, as it arrives.
    void consoleOutput(const QString &NodeIDStringKey, const QByteArray &Output);
    void progressChanged(const QString &NodeIDStringKey, int Percent);
    // This run moved its archive to `path`: sent before the end report, never otherwise.
    void archiveWritten(const QString &NodeIDStringKey, const QString &path);
    // After the end report has been delivered.
    void ended(TRunProcessThread *run);

private:
    void packerFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void packerErrorOccurred(QProcess::ProcessError error);
    // zip's output: its progress is followed and its complete lines are handed on (the
    // queue keeps them for "Show output"); never more than 99 before the end.
    void takeOutput();
    // Hands zip's text on with the staged archive's path replaced by the final one.
    void forwardOutput(QByteArray text);
    // Reports the end (once) and lets the object go.
    void endRun(const QString &status, TItemProcessingStatus code);
    void DoStatusChanged();

    // How zip's end turns out for the user: status text and code.
    std::pair<QString, TItemProcessingStatus> outcome(int exitCode, QProcess::ExitStatus exitStatus);
    // Removes the job's archives beyond the newest Command.keepArchives in the destination;
    // what the status then adds.
    QString removeOldArchives() const;

    const QString m_program;
    // Let go when the run ends: the folder goes with the last run holding it.
    std::shared_ptr<const TStagingFolder> m_staging;
    const quint64 m_runNumber;
    QString Status;
    TItemProcessingStatus StatusCode = pisIdle;
    TActionCode ActionCode = accStarting;
    QProcess m_process;
    // The staged archive's path as zip was given it.
    QByteArray m_stagedArchive;
    // The start of a line whose end has not come yet.
    QByteArray m_partialLine;
    int m_percent = -1;
    // What zip's warnings tell about the sources it could not pack.
    TPackerLosses m_losses;
    bool m_ended = false;
};
