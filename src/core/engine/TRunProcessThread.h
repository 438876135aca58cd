#pragma once

#include "EngineTypes.h"

#include <QByteArray>
#include <QString>

#include <thread>

namespace Platform {
struct ProgramOutcome;
}

// One run: reports the start, runs zip.exe with one command line and waits for its end,
// turns the outcome into a status text and code, and reports the end. Execute() runs in a
// worker thread of its own; each report is handed to the main thread through the engine's
// HandOver, and the worker waits until it has been handled there.
//
// The worker is a std::thread rather than a QThread: QThread's end and wait synchronise
// through Qt's futex-based mutexes, which ThreadSanitizer cannot see, so freeing a QThread
// is reported as a race; joining a std::thread is seen.
//
// Created and started by TBackupEngine only. Once the end report has been handled, the
// engine joins the worker and frees this object.
class TRunProcessThread
{
public:
    TRunProcessThread() = default;
    ~TRunProcessThread();
    TRunProcessThread(const TRunProcessThread &) = delete;
    TRunProcessThread &operator=(const TRunProcessThread &) = delete;

    TThreadStatusChanged OnStatusChanged;
    // Written by the worker, read by the main thread only during a hand-over.
    QString Status;
    TItemProcessingStatus StatusCode = pisIdle;
    TActionCode ActionCode = accStarting;
    // Set before Start(), then only read.
    QString NodeIDStringKey;
    QString CommandLine;
    QString ProgramDirectory;
    // The engine that started the run; it outlives this object (see TBackupEngine::Shutdown).
    TBackupEngine *Engine = nullptr;

    // Starts Execute() in a new worker thread.
    void Start();
    // Waits for the worker to return; main thread, after the end report.
    void Join();

private:
    void Execute();
    // Sets Status and StatusCode from how the packer's run went.
    void takeOutcome(const Platform::ProgramOutcome &outcome);
    void handOverStatus();
    void handOverConsoleOutput(const QByteArray &output);
    // Main thread only, through a hand-over.
    void DoStatusChanged();

    std::thread m_worker;
};
