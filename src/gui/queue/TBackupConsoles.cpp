/*
 * Listens to the queue's two signals and gives a run that starts while the console is shown a
 * window of its own. The start report files the window under the run's key, output pieces find it
 * by that key, and the end report takes the key out and adds the final status. Guarded pointers
 * hold the windows, so one that has been deleted reads as null and is passed over.
 */
#include "TBackupConsoles.h"

#include "TBackupConsole.h"
#include "core/queue/TQueueModel.h"

TBackupConsoles::TBackupConsoles(TQueueModel &queue, QObject *parent)
    : QObject(parent)
    , m_queue(queue)
{
    connect(&m_queue, &TQueueModel::runReported, this, &TBackupConsoles::runReported);
    connect(&m_queue, &TQueueModel::consoleOutput, this, &TBackupConsoles::consoleOutput);
}

TBackupConsoles::~TBackupConsoles()
{
    // The windows are created without a parent, so they are deleted here; deleting a null pointer
    // does nothing.
    for (const QPointer<TBackupConsole> &window : std::as_const(m_windows))
        delete window.data();
}

QList<TBackupConsole *> TBackupConsoles::windows() const
{
    QList<TBackupConsole *> open;
    for (const QPointer<TBackupConsole> &window : m_windows) {
        if (window)
            open.append(window.data());
    }
    return open;
}

void TBackupConsoles::runReported(
    int row, const QString &NodeIDStringKey, TActionCode ActionCode, const QString &Status)
{
    if (ActionCode == accStarting) {
        // The run hands its output on exactly when the engine shows the console now.
        if (!m_queue.RunsShowConsole())
            return;
        const TQueueNodeData *data = m_queue.nodeData(row);
        auto *window = new TBackupConsole(data ? data->Caption : QString());
        m_windows.removeAll(nullptr);
        m_windows.append(window);
        m_running.insert(NodeIDStringKey, window);
        window->show();
    } else if (ActionCode == accEnding) {
        // Taking the key out ends the feed: output that comes later under it finds no window.
        const QPointer<TBackupConsole> window = m_running.take(NodeIDStringKey);
        if (window)
            window->appendStatus(Status);
    }
}

void TBackupConsoles::consoleOutput(const QString &NodeIDStringKey, const QByteArray &output)
{
    const QPointer<TBackupConsole> window = m_running.value(NodeIDStringKey);
    if (window)
        window->appendOutput(output);
}
