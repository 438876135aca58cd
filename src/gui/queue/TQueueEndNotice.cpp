// SPDX-License-Identifier: GPL-3.0-or-later
#include "TQueueEndNotice.h"

#include "core/queue/TQueueModel.h"
#include "desktop/DesktopNotice.h"
#include "desktop/ProgramIdentity.h"

#include <QWidget>

TQueueEndNotice::TQueueEndNotice(TQueueModel *queue, QWidget *window)
    : QObject(window)
    , m_queue(queue)
    , m_window(window)
{
    connect(queue, &TQueueModel::EngineEnded, this, &TQueueEndNotice::EngineEnded);
}

QString TQueueEndNotice::summary(int finished, int failed)
{
    return tr("Backup finished: %1 OK, %2 failed").arg(finished).arg(failed);
}

QString TQueueEndNotice::body(const QString &time)
{
    return tr("Time taken: %1").arg(time);
}

void TQueueEndNotice::EngineEnded()
{
    int finished = 0;
    int failed = 0;
    QDateTime firstStart;
    QDateTime lastEnd;
    QSet<QString> ended;
    for (int row = 0; row < m_queue->rowCount(); ++row) {
        const TQueueNodeData *data = m_queue->nodeData(row);
        if (data->StatusCode != pisFinished && data->StatusCode != pisError)
            continue;
        // Rebuilt from the rows still there, so removed rows are forgotten.
        ended.insert(data->NodeIDStringKey);
        if (m_counted.contains(data->NodeIDStringKey))
            continue;
        ++(data->StatusCode == pisFinished ? finished : failed);
        if (data->StartTime.isValid() && (!firstStart.isValid() || data->StartTime < firstStart))
            firstStart = data->StartTime;
        if (data->EndTime.isValid() && (!lastEnd.isValid() || data->EndTime > lastEnd))
            lastEnd = data->EndTime;
    }
    m_counted = ended;
    if (finished + failed == 0 || m_window->isActiveWindow())
        return;
    Platform::showDesktopNotice({ ProgramIdentity::name(), ProgramIdentity::desktopId() }, summary(finished, failed),
        body(TQueueModel::ProcessingTime(firstStart, lastEnd)));
}
