#pragma once

#include <QTreeView>

class TQueueModel;

// The processing queue below the job tabs: one row per job sent for backup on a light
// yellow ground. Shows a queue model it does not own.
class TJobTree : public QTreeView
{
    Q_OBJECT

public:
    explicit TJobTree(TQueueModel &queue, QWidget *parent = nullptr);

    TQueueModel &queue() const { return m_queue; }

    static QColor background() { return { 255, 255, 170 }; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    TQueueModel &m_queue;
};
