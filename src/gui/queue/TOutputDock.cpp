// SPDX-License-Identifier: GPL-3.0-or-later
#include "TOutputDock.h"

#include "core/engine/StatusTexts.h"

#include "TBackupConsole.h"
#include "TQueueRowDelegate.h"
#include "core/queue/TQueueModel.h"
#include "gui/common/TabPages.h"

#include <QCloseEvent>
#include <QTabWidget>

TOutputDock::TOutputDock(TQueueModel &queue, QWidget *parent)
    : QDockWidget(tr("Output"), parent)
    , m_queue(queue)
    , m_tabs(new QTabWidget)
    , m_flushTurns(std::make_shared<QElapsedTimer>())
{
    setObjectName(QStringLiteral("dckOutput"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    // Floated, the dock is a window of its own; it must not take the focus either.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_tabs->setObjectName(QStringLiteral("tabOutput"));
    m_tabs->setDocumentMode(true);
    m_tabs->setTabsClosable(true);
    m_tabs->setMovable(true);
    // The tab widget was created without a parent; the dock becomes its owner here.
    setWidget(m_tabs);
    // The signal carries an index, which shifts as tabs are moved or closed, so it is turned into
    // the page at once and closePage() looks up the index itself.
    connect(m_tabs, &QTabWidget::tabCloseRequested, this,
        [this](int index) { closePage(qobject_cast<TBackupConsole *>(m_tabs->widget(index))); });
    connect(&m_queue, &TQueueModel::runReported, this, &TOutputDock::runReported);
    connect(&m_queue, &TQueueModel::consoleOutput, this, &TOutputDock::consoleOutput);
    // The dock starts out of sight; openPage() shows it with the first page.
    hide();
}

QList<TBackupConsole *> TOutputDock::pages() const
{
    return tabPages<TBackupConsole>(m_tabs);
}

void TOutputDock::showWithoutFocus()
{
    // isHidden() tells whether the dock itself was hidden. In a minimised main window it may be
    // out of sight without being hidden, and then nothing needs to be done.
    if (isHidden())
        show();
}

TBackupConsole *TOutputDock::openPage(const QString &key, const QString &caption)
{
    auto *page = new TBackupConsole(caption, m_flushTurns);
    // A new page for the same key takes over the entry; an earlier page keeps its tab but is no
    // longer found by key.
    m_byKey.insert(key, page);
    // A tab added behind the one being read leaves that one in sight.
    m_tabs->addTab(page, caption);
    showWithoutFocus();
    return page;
}

void TOutputDock::closePage(TBackupConsole *page)
{
    // A null page and one whose tab is already gone both give -1, so closing a page twice does
    // nothing.
    const int index = page ? m_tabs->indexOf(page) : -1;
    if (index < 0)
        return;
    // Removing a tab does not delete its page. The deletion is left to the event loop, so callers
    // may still hold the pointer when this returns.
    m_tabs->removeTab(index);
    page->deleteLater();
    if (m_tabs->count() == 0)
        hide();
}

void TOutputDock::closeEvent(QCloseEvent *event)
{
    // pages() returns a list of its own, so taking tabs away does not disturb the loop.
    for (TBackupConsole *page : pages())
        closePage(page);
    QDockWidget::closeEvent(event);
}

TBackupConsole *TOutputDock::showOutput(int row)
{
    const TQueueNodeData *rowData = m_queue.nodeData(row);
    if (rowData == nullptr)
        return nullptr;
    QPointer<TBackupConsole> page = m_byKey.value(rowData->NodeIDStringKey);
    // A closed page exists until the event loop deletes it, so a pointer that is not null is no
    // proof of an open page; it must still have a tab.
    if (!page || m_tabs->indexOf(page) < 0) {
        page = openPage(rowData->NodeIDStringKey, rowData->Caption);
        // The kept lines go in before the page is entered in m_following, so output that arrives
        // later follows them.
        page->appendOutput(m_queue.keptOutput(row));
        // A page the user asked for stays when its run ends.
        m_closeOnSuccess.remove(rowData->NodeIDStringKey);
        if (rowData->StatusCode == pisBackuping)
            m_following.insert(rowData->NodeIDStringKey, page);
        else
            page->appendStatus(StatusTexts::shown(rowData->Status));
        // Shows the text now instead of waiting for the page's timer.
        page->flush();
    }
    m_tabs->setCurrentWidget(page);
    showWithoutFocus();
    // Brings the dock to the front when it shares its place with other docks as tabs.
    raise();
    return page;
}

void TOutputDock::runReported(int row, const QString &NodeIDStringKey, TActionCode ActionCode, const QString &Status)
{
    if (ActionCode == accStarting) {
        // The console is shown exactly when the engine shows it now.
        if (!m_queue.runsShowConsole())
            return;
        const TQueueNodeData *rowData = m_queue.nodeData(row);
        m_following.insert(NodeIDStringKey, openPage(NodeIDStringKey, rowData ? rowData->Caption : QString()));
        m_closeOnSuccess.insert(NodeIDStringKey);
    } else if (ActionCode == accEnding) {
        const QPointer<TBackupConsole> page = m_following.take(NodeIDStringKey);
        // m_following holds pages opened at the start of a run as well as those the user asked
        // for; this set tells them apart, and only the former close on success. Both entries go
        // before the page is checked, so nothing is left for the key's next run.
        const bool closeOnSuccess = m_closeOnSuccess.remove(NodeIDStringKey);
        const int index = page ? m_tabs->indexOf(page) : -1;
        if (index < 0)
            return;
        page->appendStatus(Status);
        m_tabs->setTabToolTip(index, Status);
        // A removed row no longer tells how its run went: its page stays.
        const TQueueNodeData *rowData = m_queue.nodeData(row);
        if (!rowData)
            return;
        // A failed run's page stays, so that the user can read what went wrong.
        if (closeOnSuccess && rowData->StatusCode == pisFinished)
            closePage(page);
        else
            m_tabs->setTabIcon(index, TQueueRowDelegate::outcomeIcon(rowData->StatusCode));
    }
}

void TOutputDock::consoleOutput(const QString &NodeIDStringKey, const QByteArray &output)
{
    // Closing a tab leaves its entry here until the run ends. Once the page is deleted the pointer
    // reads as null, and the rest of the output is dropped.
    if (const QPointer<TBackupConsole> page = m_following.value(NodeIDStringKey))
        page->appendOutput(output);
}
