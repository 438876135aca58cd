#pragma once

#include "EngineTypes.h"

#include <QByteArray>
#include <QString>
#include <QThread>

class QProcess;

// The worker that carries out one run: reports the start, runs zip.exe with one command
// line and waits for its end, turns the outcome into a status text and code, and reports
// the end. Each report is handed to the main thread, and the worker waits until it has
// been handled there. Created and started by TBackupEngine only, which frees it once it
// has ended.
class TRunProcessThread : public QThread
{
    Q_OBJECT

public:
    TThreadStatusChanged OnStatusChanged;
    // Written by the worker, read by the main thread only during a hand-over.
    QString Status;
    TItemProcessingStatus StatusCode = pisIdle;
    TActionCode ActionCode = accStarting;
    // Set before the thread starts, then only read.
    QString NodeIDStringKey;
    QString CommandLine;
    QString ProgramDirectory;
    // The engine that started the run; it outlives the thread (see TBackupEngine::Shutdown).
    TBackupEngine *Engine = nullptr;

protected:
    void run() override;

private:
    // The outcome of a run that did start: sets Status and StatusCode.
    void takeOutcome(const QProcess &process);
    void runShowingConsole(QProcess &process);
    // Main thread only.
    void DoStatusChanged();
    void handOverStatus();
    void handOverConsoleOutput(const QByteArray &output);
};
