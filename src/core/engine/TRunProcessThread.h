// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EngineTypes.h"
#include "PreviousArchive.h"
#include "TPackerErrorLines.h"
#include "TPackerLosses.h"
#include "core/hooks/TBackupHooks.h"
#include "core/platform/OutputPipe.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QObject>
#include <QProcess>
#include <QTimer>

#include <functional>
#include <memory>

class TStagingFolder;
class THookRun;
class TRemoteCopy;

// One run of the packer, served by the main thread's event loop.
//
// Made by TBackupEngine with everything it needs. start() reports the start, checks the
// command and starts zip.exe on the private staging folder it was given; when zip has
// ended, the archive goes to its final name (or is removed), the end report follows, then
// ended(), and the object frees itself. Reports go out as signals only. A job with a remote
// has its archive copied there (TRemoteCopy) before the end report: the copy is part of the
// run, and counts as running.
//
// The user's commands are steps of the run: the one before each backup runs after the start
// report and before zip (a failure ends the run, not started); the one after each backup runs
// before the end report, whatever the end, and its failure is added to the status without
// undoing the archive.
class TRunProcessThread : public QObject
{
    Q_OBJECT

public:
    // `staging` is the destination's staging folder, shared with the engine's other runs
    // there; an invalid one ends the run before zip starts, with `stagingProblem`.
    TRunProcessThread(const QString &key, TPackerCommand command, const QString &program,
        std::shared_ptr<const TStagingFolder> staging, quint64 runNumber, QObject *parent, TRunHooks hooks = {});

    const QString NodeIDStringKey;
    const TPackerCommand Command;

    void start();
    // Asks a running packer or command to end (SIGTERM: zip removes its temporary file first).
    void terminate();
    // Blocks until the packer (or command) has ended; for an engine that is being destroyed.
    void waitForEnd();

signals:
    void statusChanged(const QString &NodeIDStringKey, const QString &Status, TActionCode ActionCode,
        TItemProcessingStatus StatusCode);
    // zip's output in whole lines, as it arrives.
    void consoleOutput(const QString &NodeIDStringKey, const QByteArray &Output);
    void progressChanged(const QString &NodeIDStringKey, int Percent);
    // This run moved its archive to `path`: sent before the end report, never otherwise.
    void archiveWritten(const QString &NodeIDStringKey, const QString &path);
    // Retention removed these older archives (names in the destination), before the end report.
    void archivesRemoved(const QString &NodeIDStringKey, const QStringList &names);
    // After the end report has been delivered.
    void ended(TRunProcessThread *run);

private:
    // Chooses the archive to build on; when there is one, first looks (off this thread)
    // whether every source can still be read, then starts the packer.
    void prepareRun();
    void sourcesChecked();
    void startPacker();
    // Starts zip for the pass m_pass.
    void startPass();
    void packerFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void packerErrorOccurred(QProcess::ProcessError error);
    // zip's output as read from the pipe: its progress is followed and its complete lines are
    // handed on (the queue keeps them for "Show output"); never more than 99 before the end.
    void takeOutput(const QByteArray &output);
    // Reports `percent` when it is more than the last, never 100 before the end.
    void reportProgress(int percent);
    // While zip copies entries from the base it says nothing: how much it has written, to
    // the size of the base, tells how far it has got.
    void followCopying();
    // Hands zip's text on with the staged archive's path replaced by the final one.
    void forwardOutput(QByteArray text);
    // Ends the run once: the command after each backup, then report().
    void endRun(const QString &status, TItemProcessingStatus code);
    // Reports the end and lets the object go.
    void report(const QString &status, TItemProcessingStatus code);
    // Runs the user's command of `step`; `then` gets what went wrong ("" for nothing).
    void runHook(BackupHooks::Step step, const QProcessEnvironment &environment,
        std::function<void(const QString &problem)> then);
    void DoStatusChanged();

    // How zip's end turns out for the user: status text and code.
    std::pair<QString, TItemProcessingStatus> outcome(int exitCode, QProcess::ExitStatus exitStatus);
    // Readies the staged archive for its move: the copy of the base when zip found nothing
    // to change, the note of a full read; how many entries it holds (-1 when unknown).
    // False, with `error`, when the copy fails.
    bool finishStagedArchive(int exitCode, qint64 *entries, QString *error);
    // What a built-on run, or one that could not build, adds to its status.
    QString buildReport(qint64 entries) const;
    // Copies the written archive to Command.copyTo (and keeps the newest there), then ends
    // the run with `status` and the local `removal` report and what the copy tells.
    void copyToRemote(const QString &status, const QStringList &removal);
    // Removes the job's archives beyond the newest Command.keepArchives in the destination,
    // the one just written always kept; what the status then adds.
    QStringList removeOldArchives();

    const QString m_program;
    // Let go when the run ends: the folder goes with the last run holding it.
    std::shared_ptr<const TStagingFolder> m_staging;
    const quint64 m_runNumber;
    QString Status;
    TItemProcessingStatus StatusCode = pisIdle;
    TActionCode ActionCode = accStarting;
    QProcess m_process;
    // zip's standard output and error, read in batches.
    Platform::OutputPipe m_output { std::chrono::milliseconds(25) };
    // The staged archive's path as zip was given it.
    QByteArray m_stagedArchive;
    // The path zip was given for the archive it builds on, and that archive's own path.
    QByteArray m_stagedBase;
    QByteArray m_basePath;
    // When the run started: an archive made by reading every file carries it.
    QDateTime m_startedAt;
    // The archive this run builds on; invalid when it reads every file.
    TPreviousArchive m_base;
    // Why a run that should have built on an archive read every file instead.
    QString m_buildProblem;
    // Entries zip packed from their files (the rest it took from the base).
    qint64 m_packedAnew = 0;
    QFutureWatcher<QString> m_sourceCheck;
    QTimer m_copyProgress;
    bool m_stopAsked = false;
    // The start of a line whose end has not come yet.
    QByteArray m_partialLine;
    int m_percent = -1;
    // What zip's warnings tell about the sources it could not pack.
    TPackerLosses m_losses;
    // zip's passes over the sources, the one going, and what the ended ones came to: 12
    // (nothing to do) until one packs something, 18 once one could not read something.
    QList<TPackerPass> m_passes;
    qsizetype m_pass = 0;
    int m_exitCode = PackingProgram::NothingToDo;
    TPackerErrorLines m_errorLines;
    const TRunHooks m_hooks;
    // Made for the first command, reused by the second.
    THookRun *m_hook = nullptr;
    // The copy to the job's remote, once the archive is written.
    TRemoteCopy *m_copy = nullptr;
    bool m_archiveWritten = false;
    // The name the archive got in the destination: the job's, or a later stamp when someone
    // had taken that.
    QString m_archiveName;
    bool m_ended = false;
};
