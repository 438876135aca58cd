// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TPackerCommand.h"
#include "core/hooks/TRunHooks.h"

#include <QString>

#include <functional>

class TBackupEngine;

// Kind of a run report. accCommonProcessing tells a new step of a run going on (its copy
// to a remote).
enum TActionCode { accStarting, accEnding, accCommonProcessing };

// Reason passed with OnEngineEnded; only erOK is ever passed.
enum TEndReason { erOK, erUserAbort, erPause, erError };

enum TItemProcessingStatus {
    pisIdle,
    pisChecking,
    pisPending,
    pisBackuping,
    pisFinished,
    pisPaused,
    pisAborted,
    pisError,
};

enum TEngineState { esIdle, esRunning, esPaused, esAborted };

// Events are bound once by the owner; an unbound event is not called.
using TEngineEndedEvent = std::function<void(TBackupEngine *Sender, TEndReason Reason)>;
using TThreadStatusChanged = std::function<void(
    const QString &NodeIDStringKey, const QString &Status, TActionCode ActionCode, TItemProcessingStatus StatusCode)>;
// Complete lines of a run's console output (standard output and error merged), as they
// arrive, whether or not the console is shown; the staged archive appears as its final path.
using TConsoleOutputEvent = std::function<void(const QString &NodeIDStringKey, const QByteArray &Output)>;

// How far a run has got: the share of the bytes zip has packed, 0 to 100, as its output
// tells it.
using TRunProgressEvent = std::function<void(const QString &NodeIDStringKey, int Percent)>;

// A run moved its archive to `Path`: sent before its end report, and only then.
using TArchiveWrittenEvent = std::function<void(const QString &NodeIDStringKey, const QString &Path)>;
// Retention removed these older archives of a run's job: sent before its end report.
using TArchivesRemovedEvent = std::function<void(const QString &NodeIDStringKey, const QStringList &Names)>;

// One waiting archive command.
struct TBackupItem
{
    QString NodeIDStringKey;
    TPackerCommand Command;
    // The user's commands around the run.
    TRunHooks hooks;
};
