// SPDX-License-Identifier: GPL-3.0-or-later
#include "TTreeTabSheet.h"

#include "TJobDefinitionTree.h"
#include "core/documents/JobText.h"
#include "core/queue/TQueueModel.h"
#include "gui/common/TCommandIcons.h"
#include "gui/common/TPrompts.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QResizeEvent>
#include <QSplitter>
#include <QVBoxLayout>

// Joins a job document, its tree and the details panel on one page and keeps their layout and
// state in step. Signals of the document and the tree drive most of the work: a new focus refills
// the details list, opened and closed groups are noted in the document, and changes star the
// caption. The popup menu hands the focused node to the queue, which has to be set first. Loading
// applies the document's widths and panel share to the widgets, and saving collects them again
// before the file is written.
TTreeTabSheet::TTreeTabSheet(TPrompts &prompts, QWidget *parent)
    : QWidget(parent)
    , m_prompts(prompts)
    , m_document(new TJobDocument(this))
    , m_tree(new TJobDefinitionTree)
    , m_splitter(new QSplitter(Qt::Vertical))
    , m_detailPanel(new QWidget)
    , m_detailLabel(new QLabel(tr("Items to pack:")))
    , m_detailList(new QListWidget)
{
    m_tree->setObjectName(QStringLiteral("Tree"));
    m_tree->setAccessibleName(tr("Backup jobs"));
    m_tree->setAccessibleDescription(
        tr("Groups and backup jobs of this job file; checked jobs are backed up. Space checks the current job, "
           "the menu key opens its commands."));
    m_tree->setDocument(m_document);
    m_tree->setMinimumHeight(1);
    applyColumnWidths();

    m_detailPanel->setObjectName(QStringLiteral("DetailPanel"));
    m_detailList->setObjectName(QStringLiteral("DetailList"));
    m_detailList->setAccessibleName(m_detailLabel->text());
    auto *panelLayout = new QVBoxLayout(m_detailPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(m_detailLabel);
    panelLayout->addWidget(m_detailList, 1);
    // Small panels must stay possible: the stored height is a share of the page, down to 10 %.
    m_detailPanel->setMinimumHeight(1);
    m_detailList->setMinimumHeight(1);

    m_splitter->setObjectName(QStringLiteral("splDetail"));
    m_splitter->addWidget(m_tree);
    m_splitter->addWidget(m_detailPanel);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    // Neither pane can be dragged shut; with the minimum heights of 1 the panel can shrink to
    // almost nothing but not vanish.
    m_splitter->setChildrenCollapsible(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);

    buildPopupMenu();

    // QSplitter sends this when the handle is dragged, not for setSizes, so applyDetailPercent
    // does not end the following by itself. After a drag, resizing no longer restores the stored
    // share and collectLayout measures the panel instead.
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        m_panelFollowsPercent = false;
        m_document->setLayoutChanged(true);
    });
    // Connected after the first applyColumnWidths; later calls are kept from marking the layout as
    // changed by m_applyingLayout.
    connect(m_tree->header(), &QHeaderView::sectionResized, this, [this] {
        if (!m_applyingLayout)
            m_document->setLayoutChanged(true);
    });
    connect(m_document, &TJobDocument::changedStateChanged, this, &TTreeTabSheet::documentChangedStateChanged);
    connect(m_document, &TJobDocument::moveRefused, this, [this] { m_prompts.error(this, moveRefusedMessage()); });
    // A view forgets its opened groups when its model is reset, so they are opened again from the
    // document's marks.
    connect(m_document, &QAbstractItemModel::modelReset, this, &TTreeTabSheet::expandMarkedGroups);
    connect(
        m_tree, &QTreeView::expanded, this, [this](const QModelIndex &node) { m_document->setExpanded(node, true); });
    connect(
        m_tree, &QTreeView::collapsed, this, [this](const QModelIndex &node) { m_document->setExpanded(node, false); });
    // A view gets a new selection model whenever it is given a model, so this connection has to
    // come after setDocument.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex &current) { focusedNodeChanged(current); });
    connect(m_tree, &TJobDefinitionTree::editKeyPressed, this, &TTreeTabSheet::editKeyPressed);
    // Example: a node moved inside one parent from row 1 to row 4 ends up in row 3, because its
    // own row closed up above the target. Moved up from 4 to 1, or into another parent, it ends up
    // in `row` itself.
    connect(m_document, &QAbstractItemModel::rowsMoved, this,
        [this](const QModelIndex &source, int start, int, const QModelIndex &destination, int row) {
            // `row` counted the rows before the node left them.
            showNode(m_document->index(destination == source && row > start ? row - 1 : row, 0, destination));
        });
    // An edited focused job shows its new items at once, not only after the focus moves.
    connect(m_document, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &topLeft) {
        // focusedNode answers with column 0, so the changed index is brought to column 0 before
        // the two are compared.
        const QModelIndex focused = focusedNode();
        if (focused.isValid() && topLeft.siblingAtColumn(0) == focused)
            fillDetailList(focused);
    });
}

// Builds the menu once; its commands look up the focused node when they run, so it need not be
// rebuilt for another node. popupMenuOpening hangs on aboutToShow and therefore runs however the
// menu is opened.
void TTreeTabSheet::buildPopupMenu()
{
    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("pmnTree"));
    m_actAddToQueue = m_popupMenu->addAction(popupMenuImage(0), tr("Add To Queue"));
    m_actBackupImmediately = m_popupMenu->addAction(popupMenuImage(1), tr("Backup Immediately"));
    m_popupMenu->addSeparator();
    m_mnuBackupTo = m_popupMenu->addMenu(tr("Backup To:"));
    m_actBackupWholeGroup = m_popupMenu->addAction(tr("Backup Whole Group"));
    connect(m_actAddToQueue, &QAction::triggered, this, &TTreeTabSheet::addToQueue);
    connect(m_actBackupImmediately, &QAction::triggered, this, [this] { BackupImmediately(QString()); });
    connect(m_actBackupWholeGroup, &QAction::triggered, this, &TTreeTabSheet::BackupWholeGroup);
    connect(m_popupMenu, &QMenu::aboutToShow, this, &TTreeTabSheet::popupMenuOpening);
    m_tree->setKeyboardPopup(m_popupMenu);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &position) { m_popupMenu->popup(m_tree->viewport()->mapToGlobal(position)); });
}

void TTreeTabSheet::popupMenuOpening()
{
    // Without a record the method returns before the drives are asked for, and the items keep
    // their last state.
    const std::optional<TJobNodeData> record = m_document->nodeData(focusedNode());
    if (!record)
        return;
    emit driveMenuRequested(m_mnuBackupTo);
    // A node of a type this program does not know (a hand-edited file) cannot be queued.
    const bool job = record->isJob();
    m_actAddToQueue->setEnabled(job);
    m_actBackupImmediately->setEnabled(job);
    m_mnuBackupTo->menuAction()->setEnabled(job);
    // The group command is hidden for other nodes, while the job commands above stay visible and
    // are greyed out.
    m_actBackupWholeGroup->setVisible(record->isGroup());
}

void TTreeTabSheet::addToQueue()
{
    const QModelIndex node = focusedNode();
    if (m_queue == nullptr || !node.isValid())
        return;
    m_queue->AddJob(m_document, node, QString());
    // The engine may have started: the commands follow its state.
    emit commandStatesChanged();
}

void TTreeTabSheet::BackupImmediately(const QString &Destination)
{
    const QModelIndex node = focusedNode();
    if (m_queue == nullptr || !node.isValid())
        return;
    // AddJob's key names the new queue entry for RunItem. An empty key means there is nothing to
    // start, yet the command states are announced either way.
    const QString key = m_queue->AddJob(m_document, node, Destination);
    if (!key.isEmpty())
        m_queue->RunItem(key);
    emit commandStatesChanged();
}

void TTreeTabSheet::BackupWholeGroup()
{
    const QModelIndex node = focusedNode();
    if (m_queue == nullptr || !node.isValid())
        return;
    // Direct children only; groups among them have no check box and are passed over.
    for (int row = 0; row < m_document->rowCount(node); ++row) {
        // With a checked job, a group, an unchecked job and another checked job below the node,
        // rows 0 and 3 are queued.
        const QModelIndex child = m_document->index(row, 0, node);
        if (m_document->hasCheckBox(child) && m_document->isChecked(child))
            m_queue->AddJob(m_document, child, QString());
    }
    emit commandStatesChanged();
}

// An equal caption is dropped here, so captionChanged goes out for real changes alone.
void TTreeTabSheet::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    emit captionChanged(caption);
}

// The current index may lie in any column. It is brought to column 0, the form in which nodes are
// compared and handed to the document and the queue here.
QModelIndex TTreeTabSheet::focusedNode() const
{
    const QModelIndex current = m_tree->currentIndex();
    return current.isValid() ? current.siblingAtColumn(0) : QModelIndex();
}

// The selection is cleared separately because an invalid `node`, as DeleteItem passes it, has no
// row whose selection could replace the old one.
void TTreeTabSheet::setFocusedNode(const QModelIndex &node)
{
    m_tree->selectionModel()->clearSelection();
    m_tree->setCurrentIndex(node);
}

void TTreeTabSheet::expandNode(const QModelIndex &node)
{
    if (node.isValid())
        m_tree->expand(node);
}

// The climb starts at the parent, so a moved group is not opened itself. Each group opened here
// also reports through the expanded signal and is noted in the document.
void TTreeTabSheet::showNode(const QModelIndex &node)
{
    // A node moved into a collapsed group would keep the focus out of sight, so that Edit
    // and Delete would act on a node the user cannot see: its groups are opened.
    for (QModelIndex group = node.parent(); group.isValid(); group = group.parent())
        m_tree->expand(group);
    m_tree->scrollTo(node);
}

// Adds or removes one leading star: "jobs" becomes "*jobs" and later "jobs" again. Looking for the
// star first keeps a repeated signal from adding a second one or cutting off a letter of the name.
void TTreeTabSheet::documentChangedStateChanged()
{
    // A never-saved document has no name to mark.
    if (!FileName().isEmpty()) {
        const bool starred = m_caption.startsWith(QLatin1Char('*'));
        if (Changed() && !starred)
            setCaption(QLatin1Char('*') + m_caption);
        else if (!Changed() && starred)
            setCaption(m_caption.mid(1));
    }
    emit commandStatesChanged();
}

// The list is cleared before the node is looked at, so a group or no node at all leaves it empty.
void TTreeTabSheet::fillDetailList(const QModelIndex &node)
{
    m_detailList->clear();
    const std::optional<TJobNodeData> record = m_document->nodeData(node);
    if (record && !record->isGroup())
        m_detailList->addItems(SplitItemsToPack(record->ItemsToPack));
}

void TTreeTabSheet::focusedNodeChanged(const QModelIndex &current)
{
    fillDetailList(current);
    emit commandStatesChanged();
}

// m_editAction is a QPointer and turns null when the action is destroyed, so the key then does
// nothing, just as with a disabled action.
void TTreeTabSheet::editKeyPressed()
{
    if (m_editAction && m_editAction->isEnabled())
        m_editAction->trigger();
}

void TTreeTabSheet::AddGroup()
{
    QString name;
    if (!m_prompts.textPrompt(this, tr("Add group"), tr("Group Name"), name))
        return;
    m_document->AddGroup(name);
}

// The caller has to use the returned name, not the entered one: it is the old name when the prompt
// is declined, and otherwise whatever the document answers.
QString TTreeTabSheet::RenameGroup(const QString &oldName)
{
    QString entered = oldName;
    if (!m_prompts.textPrompt(this, tr("Add group"), tr("Group Name"), entered))
        return oldName;
    return m_document->RenameGroup(oldName, entered);
}

// When no copy was made, the focus stays on the node it was on.
void TTreeTabSheet::CopyItem()
{
    const QModelIndex copy = m_document->CopyItem(focusedNode());
    if (!copy.isValid())
        return;
    setFocusedNode(copy);
    m_tree->viewport()->update();
}

void TTreeTabSheet::DeleteItem()
{
    // A persistent index keeps pointing at its node if rows shift while the question box is open.
    const QPersistentModelIndex node = focusedNode();
    if (!node.isValid())
        return;
    if (m_prompts.question(this, deleteQuestion(*m_document->nodeData(node)), false) != TPrompts::Answer::Yes)
        return;
    // Nothing is focused afterwards. Left alone, the view would hand the focus to a
    // neighbour, and Edit, Copy and Delete would act on a node the user never chose. Set
    // through the view, so that it does not focus the first node either when it gets the
    // keyboard focus back from the question box.
    setFocusedNode({});
    m_document->DeleteItem(node);
}

QString TTreeTabSheet::deleteQuestion(const TJobNodeData &node)
{
    if (node.isGroup())
        return tr("Do you want to delete Group: %1? (All items in group will be deleted!)").arg(node.Caption);
    return tr("Do you want to delete Item: %1?").arg(node.Caption);
}

QString TTreeTabSheet::moveRefusedMessage()
{
    return tr("Target node cannot be a child node of the node to be moved.");
}

// A failed load returns before the widths and the panel are touched.
bool TTreeTabSheet::LoadFromFile(const QString &fileName, QString *error)
{
    if (!m_document->LoadFromFile(fileName, error))
        return false;
    applyColumnWidths();
    // Has to be set before the next call, which does nothing while the flag is off. If the page
    // has no height yet, resizeEvent applies the share later.
    m_panelFollowsPercent = true;
    applyDetailPercent();
    return true;
}

// The layout is collected before writing, so it stays in the document even when the write fails.
bool TTreeTabSheet::SaveToFile(const QString &fileName, QString *error)
{
    collectLayout();
    return m_document->SaveToFile(fileName, error);
}

void TTreeTabSheet::applyColumnWidths()
{
    m_applyingLayout = true;
    for (int column = 0; column < TJobDocument::ColumnCount; ++column)
        m_tree->header()->resizeSection(column, m_document->columnWidth(column));
    // Captions are read whole: a caption column narrower than its captions, with their
    // indentation and check boxes, is widened; the file gets the width when it is next saved.
    const int captions = m_tree->captionsWidth();
    // Example: a stored width of 120 with captions 180 wide becomes 180, while a stored width of
    // 240 is kept.
    if (captions > m_tree->header()->sectionSize(TJobDocument::ColCaption))
        m_tree->header()->resizeSection(TJobDocument::ColCaption, captions);
    m_applyingLayout = false;
}

// On a page 400 high with a share of 25 percent and a handle of 5, the panel gets 100 and the tree
// 295.
void TTreeTabSheet::applyDetailPercent()
{
    const int pageHeight = height();
    if (!m_panelFollowsPercent || pageHeight <= 0)
        return;
    const int panelHeight = heightOfPercent(pageHeight, m_document->detailPercent());
    m_splitter->setSizes({ pageHeight - m_splitter->handleWidth() - panelHeight, panelHeight });
}

// The inverse of applyColumnWidths and applyDetailPercent. Measuring an untouched panel can shift
// its share: on a page 40 high, 33 percent gives a panel of 13, which measures back as 32. The old
// share serves as the fallback when the page has no height.
void TTreeTabSheet::collectLayout()
{
    for (int column = 0; column < TJobDocument::ColumnCount; ++column)
        m_document->setColumnWidth(column, m_tree->header()->sectionSize(column));
    // An untouched panel still holds the document's share exactly; measuring it again
    // could only add a rounding step.
    if (!m_panelFollowsPercent)
        m_document->setDetailPercent(percentOfHeight(m_detailPanel->height(), height(), m_document->detailPercent()));
}

// Opening a group sends the expanded signal, which writes the same mark back to the document and
// so changes nothing there.
void TTreeTabSheet::expandMarkedGroups()
{
    for (const QModelIndex &node : m_document->preOrder()) {
        if (m_document->isExpanded(node))
            m_tree->setExpanded(node, true);
    }
}

void TTreeTabSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyDetailPercent();
}

// Rounds with whole numbers alone. A panel of 25 on a page of 200 is 12.5 percent and gives 12,
// one of 27 is 13.5 percent and gives 14. Twice the remainder is compared with the page height to
// find the half without fractions, and the 64-bit product cannot overflow.
int TTreeTabSheet::percentOfHeight(int panelHeight, int pageHeight, int fallback)
{
    if (pageHeight <= 0)
        return fallback;
    const qint64 scaled = qint64(panelHeight) * 100;
    qint64 quotient = scaled / pageHeight;
    const qint64 twiceRest = (scaled % pageHeight) * 2;
    if (twiceRest > pageHeight || (twiceRest == pageHeight && quotient % 2 != 0))
        ++quotient;
    return int(quotient);
}

// Cuts fractions off instead of rounding: 30 percent of 333 is 99.
int TTreeTabSheet::heightOfPercent(int pageHeight, int percent)
{
    return int(qint64(pageHeight) * percent / 100);
}
