// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class QWidget;
class TQueueModel;

// When the queue's engine goes idle after runs while `window` is not the active window,
// tells the desktop how the runs since it last went idle ended: "Backup finished: N OK,
// M failed" and the time from the first start to the last end. Aborted runs are not counted.
class TQueueEndNotice : public QObject
{
    Q_OBJECT

public:
    TQueueEndNotice(TQueueModel *queue, QWidget *window);

    // The notice's two texts; `time` as in the queue's time columns.
    static QString summary(int finished, int failed);
    static QString body(const QString &time);

private:
    void EngineEnded();

    TQueueModel *m_queue;
    QWidget *m_window;
    // Keys of the ended rows already counted at an earlier end.
    QSet<QString> m_counted;
};
