// SPDX-License-Identifier: GPL-3.0-or-later
#include "TRunRecorder.h"

#include "core/common/StateFolder.h"
#include "core/engine/RunEnd.h"
#include "core/queue/TQueueModel.h"

#include <QCoreApplication>
#include <QFileInfo>

// Listens for ended runs on the queue and writes each to the history: the signal leads to
// record(), which builds the entry with recordOf(), appends it and then announces it. The queue is
// the recorder's parent and deletes it with itself.
TRunRecorder::TRunRecorder(TQueueModel *queue, const TRunHistory &history)
    : QObject(queue)
    , m_history(history)
{
    connect(queue, &TQueueModel::runEnded, this, &TRunRecorder::record);
}

TRunRecord TRunRecorder::recordOf(const TQueueNodeData &ended)
{
    TRunRecord record;
    record.jobFile = ended.jobFile;
    record.caption = ended.Caption;
    record.start = ended.StartTime;
    // A missing end time is replaced by the present, because fromLine() refuses a record without a
    // valid one.
    record.end = ended.EndTime.isValid() ? ended.EndTime : QDateTime::currentDateTime();
    record.outcome = runOutcomeOf(ended.StatusCode, ended.Status);
    record.status = ended.Status;
    if (ended.archiveWritten) {
        record.archive = ended.archive;
        // The size is taken from the disk at this moment; a file that is gone by now gives 0.
        record.archiveSize = QFileInfo(ended.archive).size();
    }
    record.removed = ended.removedArchives;
    record.program = QCoreApplication::applicationName();
    return record;
}

void TRunRecorder::record(const TQueueNodeData &ended)
{
    const TRunRecord record = recordOf(ended);
    QString error;
    // The state folder is made when it is missing; a history elsewhere has its folder.
    if (m_history.fileName() == TRunHistory::defaultFileName() && !StateFolder::make(&error)) {
        qWarning("The run could not be recorded: %s", qUtf8Printable(error));
        return;
    }
    if (!m_history.append(record, &error)) {
        qWarning("The run could not be recorded in the history: %s", qUtf8Printable(error));
        return;
    }
    // Sent only after the append succeeded, so a listener that reads the history can expect the
    // record there.
    emit recorded(record);
}
