#pragma once

#include "EngineTypes.h"

#include <QObject>
#include <QProcess>

// One run of the packer, served by the main thread's event loop.
//
// Start() reports the start, checks the command and starts zip.exe on the engine's private
// staging folder in the destination; when zip has ended, the archive goes to its final name
// (or is removed), the end report follows and the object frees itself. Created, filled and
// started by TBackupEngine only.
class TStagingFolder;

class TRunProcessThread : public QObject
{
    Q_OBJECT

public:
    explicit TRunProcessThread(TBackupEngine *engine);

    TThreadStatusChanged OnStatusChanged;
    QString Status;
    TItemProcessingStatus StatusCode = pisIdle;
    TActionCode ActionCode = accStarting;
    QString NodeIDStringKey;
    TPackerCommand Command;
    // Where zip.exe is started from, ending in "/".
    QString ProgramDirectory;
    // Unique among the engine's runs: names the archive in the staging folder.
    quint64 RunNumber = 0;
    TBackupEngine *const Engine;

    void Start();
    // Asks a running packer to end (SIGTERM: zip removes its temporary file first).
    void Terminate();
    // Blocks until the packer has ended; for an engine that is being destroyed.
    void WaitForEnd();

private:
    void packerFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void packerErrorOccurred(QProcess::ProcessError error);
    // zip's output: its progress is followed and its complete lines are handed on (the
    // queue keeps them for "Show output"); never more than 99 before the end.
    void takeOutput();
    // Hands zip's text on with the staged archive's path replaced by the final one.
    void forwardOutput(QByteArray text);
    // Reports the end (once) and lets the object go.
    void End(const QString &status, TItemProcessingStatus code);
    void DoStatusChanged();

    // How zip's end turns out for the user: status text and code.
    std::pair<QString, TItemProcessingStatus> Outcome(int exitCode, QProcess::ExitStatus exitStatus) const;

    QProcess m_process;
    // The engine's, shared with its other runs in the destination; set once zip may start.
    TStagingFolder *m_staging = nullptr;
    // The staged archive's path as zip was given it.
    QByteArray m_stagedArchive;
    // The start of a line whose end has not come yet.
    QByteArray m_partialLine;
    int m_percent = -1;
    bool m_ended = false;
};
