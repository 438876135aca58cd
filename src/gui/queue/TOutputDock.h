// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/engine/EngineTypes.h"

#include <QDockWidget>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <memory>

class QTabWidget;
class TBackupConsole;
class TQueueModel;

// The output of the queue's runs (TBackupConsole), one tab each, in a dock of the main
// window: it covers none of the window's menus, toolbar or queue, whatever the window's size
// or state, and follows the window when it is moved or maximised. The user may float it or
// put it on another side.
//
// While the queue shows the packer's console, every run that starts gets a tab that follows
// its output; showing the dock or adding a tab never takes the keyboard focus. A tab closes
// when its run ends well and stays, marked, with the final status when the run fails.
// "Show output" opens the output a row's run has left (the last lines the queue keeps),
// whether or not a tab was shown while it ran, and follows the run if it still goes. Closing
// a tab leaves its run alone; the dock hides when its last tab goes, and closing the dock
// closes its tabs.
class TOutputDock : public QDockWidget
{
    Q_OBJECT

public:
    explicit TOutputDock(TQueueModel &queue, QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }
    // Every page open, in tab order.
    QList<TBackupConsole *> pages() const;
    // Row popup "Show output": the row's page, made the current tab and shown; nullptr for
    // no row.
    TBackupConsole *showOutput(int row);
    // Takes the page's tab away; its run goes on.
    void closePage(TBackupConsole *page);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void runReported(int row, const QString &NodeIDStringKey, TActionCode ActionCode, const QString &Status);
    void consoleOutput(const QString &NodeIDStringKey, const QByteArray &output);
    // A new page for the run `key`, added as the last tab; the dock is shown.
    TBackupConsole *openPage(const QString &key, const QString &caption);
    void showWithoutFocus();

    TQueueModel &m_queue;
    QTabWidget *m_tabs;
    // Pages following a run still going, by its key.
    QHash<QString, QPointer<TBackupConsole>> m_following;
    // Every page, by the key of its run.
    QHash<QString, QPointer<TBackupConsole>> m_byKey;
    // Runs whose page opened with them: it closes when they end well.
    QSet<QString> m_closeOnSuccess;
    // Shared by the pages, so that they show their output in turn.
    std::shared_ptr<QElapsedTimer> m_flushTurns;
};
