// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TRunHistory.h"

#include <QObject>

class TQueueModel;
struct TQueueNodeData;

// Keeps every job's end that passes through the queue (TQueueModel::runEnded) in the run
// history: the desktop program and the runner each make one beside their queue. A record
// that cannot be written is reported on standard error; the run is not held up by it.
class TRunRecorder : public QObject
{
    Q_OBJECT

public:
    explicit TRunRecorder(TQueueModel *queue, const TRunHistory &history = TRunHistory());

    // The record of a job's end as the queue tells it.
    static TRunRecord recordOf(const TQueueNodeData &ended);

signals:
    void recorded(const TRunRecord &record);

private:
    void record(const TQueueNodeData &ended);

    TRunHistory m_history;
};
