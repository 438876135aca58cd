#pragma once

#include "core/engine/EngineTypes.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class TBackupConsole;
class TQueueModel;

// Opens an output window (TBackupConsole) for every run that starts while the queue shows
// the packer's console, and feeds it that run's output and final status. The windows stay
// open after their runs until the user closes them; closing one leaves its run alone.
class TBackupConsoles : public QObject
{
    Q_OBJECT

public:
    explicit TBackupConsoles(TQueueModel &queue, QObject *parent = nullptr);
    // Closes the windows still open.
    ~TBackupConsoles() override;

    // Every window opened and not yet closed, oldest first.
    QList<TBackupConsole *> windows() const;

private:
    void runReported(int row, const QString &NodeIDStringKey, TActionCode ActionCode, const QString &Status);
    void consoleOutput(const QString &NodeIDStringKey, const QByteArray &output);

    TQueueModel &m_queue;
    // Windows of runs still going, by key.
    QHash<QString, QPointer<TBackupConsole>> m_running;
    QList<QPointer<TBackupConsole>> m_windows;
};
