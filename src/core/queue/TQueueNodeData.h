// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TRunOutput.h"
#include "core/engine/EngineTypes.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// One row of the processing queue.
struct TQueueNodeData
{
    QString Caption;
    // As stored in the job: quotes and vertical bars included.
    QString ItemsToPack;
    // The override given when queuing, else the job's DestinationDirectory, unprepared.
    QString Destination;
    // The job file the job came from, absolute ("" for a document never saved; not a column).
    QString jobFile;
    // The archive the run writes (not a column).
    QString archive;
    // The run moved its archive to that name: what stands there is this run's.
    bool archiveWritten = false;
    // Names of the job's older archives that retention removed after the run.
    QStringList removedArchives;
    QString Status;
    TItemProcessingStatus StatusCode = pisIdle;
    QString NodeIDStringKey;
    QDateTime StartTime;
    QString StartTimeText;
    QDateTime EndTime;
    QString EndTimeText;
    QString ProcessingTime;
    // Share of the bytes packed: -1 before the start and for a run that never started,
    // 100 after success, the last value seen after a failure.
    int progress = -1;
    // What zip printed, for "Show output".
    TRunOutput output;
};
