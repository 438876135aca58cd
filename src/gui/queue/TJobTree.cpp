// SPDX-License-Identifier: GPL-3.0-or-later
#include "TJobTree.h"

#include "TQueueRowDelegate.h"
#include "core/queue/TQueueModel.h"
#include "desktop/DesktopOpen.h"
#include "gui/common/TCommandIcons.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

TJobTree::TJobTree(TQueueModel &queue, QWidget *parent)
    : TPopupTreeView(parent)
    , m_queue(queue)
{
    setObjectName(QStringLiteral("JobTree"));
    setAccessibleName(tr("Backup queue"));
    setAccessibleDescription(tr("One row for each backup run, with its status and progress; the menu key opens "
                                "the row's commands."));
    buildPopupMenu();
    // The model comes before the header work below, since the header has sections to size and move
    // only once a model supplies the columns.
    setModel(&m_queue);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not take ownership of a delegate; the parent given here deletes it.
    setItemDelegate(new TQueueRowDelegate(this));
    // Otherwise the last column would be stretched to fill the view and lose the width set below.
    header()->setStretchLastSection(false);
    // The given widths, wider only where the header text would be cut in the font in use, and
    // the progress wide enough for a failed run's word in bold.
    QFont bold = font();
    bold.setBold(true);
    // The word's width in bold plus two average characters as a margin: a word 40 pixels wide with
    // characters of 7 gives 54.
    const int failedWidth = QFontMetrics(bold).horizontalAdvance(TQueueRowDelegate::failedProgressText())
        + 2 * QFontMetrics(bold).averageCharWidth();
    for (int column = 0; column < TQueueModel::ColumnCount; ++column)
        header()->resizeSection(column,
            std::max({ TQueueModel::ColumnWidths[size_t(column)], header()->sectionSizeHint(column),
                column == TQueueModel::ColProgress ? failedWidth : 0 }));
    // Next to the status, so that it is in sight in a window of the default size.
    header()->moveSection(header()->visualIndex(TQueueModel::ColProgress), TQueueModel::ColStatus + 1);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, background());
    setPalette(colours);
    // This has to be asked before the rows go in: afterwards the last row is a new one, which may
    // lie below the visible part even though the user was at the end of the list. The answer waits
    // in m_followNewRows for rowsInserted.
    connect(&m_queue, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] { m_followNewRows = lastRowInSight(); });
    connect(&m_queue, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int, int last) {
        if (m_followNewRows)
            scrollTo(m_queue.index(last, 0));
    });
}

// An empty list counts as in sight, so the first rows are followed. Otherwise the top edge of the
// last row decides, and a row cut off at the bottom still counts: in a viewport 200 high, a top at
// 190 is in sight and one at 200 is not.
bool TJobTree::lastRowInSight() const
{
    const int rows = m_queue.rowCount();
    if (rows == 0)
        return true;
    const QRect last = visualRect(m_queue.index(rows - 1, 0));
    return last.isValid() && last.top() < viewport()->height();
}

void TJobTree::buildPopupMenu()
{
    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("PopupMenu"));
    m_mnuBackup = m_popupMenu->addAction(popupMenuImage(1), tr("Backup"));
    m_mnuRemove = m_popupMenu->addAction(popupMenuImage(2), tr("Remove"));
    m_popupMenu->addSeparator();
    m_mnuOpenDestinationFolder = m_popupMenu->addAction(popupMenuImage(3), tr("Open destination folder"));
    m_mnuShowOutput = m_popupMenu->addAction(tr("Show output"));
    connect(m_mnuBackup, &QAction::triggered, this, &TJobTree::mnuBackupClick);
    connect(m_mnuRemove, &QAction::triggered, this, &TJobTree::mnuRemoveClick);
    connect(m_mnuOpenDestinationFolder, &QAction::triggered, this, &TJobTree::mnuOpenDestinationFolderClick);
    connect(m_mnuShowOutput, &QAction::triggered, this, &TJobTree::mnuShowOutputClick);
    connect(m_popupMenu, &QMenu::aboutToShow, this, &TJobTree::popupMenuOpening);
    setKeyboardPopup(m_popupMenu);
}

// Runs each time the menu is about to show, so the state fits the row focused at that moment and
// not the one the menu was last opened for.
void TJobTree::popupMenuOpening()
{
    m_mnuBackup->setEnabled(m_queue.canBackupRow(focusedRow()));
}

// A request from the keyboard goes to the current row, whatever lies under the pointer. One from
// the mouse opens the menu at the pointer, where mousePressEvent has already made the row current.
void TJobTree::contextMenuEvent(QContextMenuEvent *event)
{
    if (event->reason() == QContextMenuEvent::Keyboard) {
        popupAtCurrent();
        return;
    }
    // Over empty space there is no row for the commands to act on.
    if (!indexAt(event->pos()).isValid())
        return;
    m_popupMenu->popup(event->globalPos());
}

int TJobTree::focusedRow() const
{
    // The current index counts here, not the selection; the popup's commands all find their row
    // this way.
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TJobTree::mnuBackupClick()
{
    m_queue.backupRow(focusedRow());
}

void TJobTree::mnuRemoveClick()
{
    m_queue.removeRow(focusedRow());
}

void TJobTree::mnuOpenDestinationFolderClick()
{
    const TQueueNodeData *row = m_queue.nodeData(focusedRow());
    if (row == nullptr || row->Destination.isEmpty())
        return;
    // A path that does not exist is no directory either, so it ends at the check below without a
    // signal.
    const QFileInfo destination(row->Destination);
    if (!destination.isDir())
        return;
    // A relative destination is resolved against the working directory, as the check above did, so
    // the desktop is handed the same folder in full.
    const QString path = destination.absoluteFilePath();
    // The path is captured by value, so the callback does not depend on this method's local
    // variable.
    Platform::openLocalPath(path, this, [this, path] { emit folderNotOpened(path); });
}

void TJobTree::mnuShowOutputClick()
{
    if (const int row = focusedRow(); row >= 0)
        emit showOutputRequested(row);
}

// A right press on a row is handled here in full and does not reach the base class; other buttons
// and presses on empty space do.
void TJobTree::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton) {
        QTreeView::mousePressEvent(event);
        return;
    }
    // The row popup acts on the row under the pointer.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) {
        QTreeView::mousePressEvent(event);
        return;
    }
    clearSelection();
    setFocus(Qt::MouseFocusReason);
    // Column 0 stands for the row whichever cell was pressed. Making it current also selects the
    // row in this selection mode, and focusedRow() returns it once the menu opens.
    setCurrentIndex(index.siblingAtColumn(0));
    event->accept();
}
