// SPDX-License-Identifier: GPL-3.0-or-later
#include "TJobDocument.h"

#include "core/common/AsciiCase.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

#include <algorithm>

const QString TJobDocument::NodeMimeType = QStringLiteral("application/x-corvalent-job-node");

TJobDocument::TJobDocument(QObject *parent)
    : QAbstractItemModel(parent)
{
    // Whatever changes the tree or a caption changes which groups hold jobs that need
    // attention; they are counted again when next asked.
    const auto forgetCounts = [this] { m_attentionBelowKnown = false; };
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, forgetCounts);
    connect(this, &QAbstractItemModel::rowsInserted, this, forgetCounts);
    connect(this, &QAbstractItemModel::rowsMoved, this, forgetCounts);
    connect(this, &QAbstractItemModel::modelReset, this, forgetCounts);
    connect(this, &QAbstractItemModel::dataChanged, this, forgetCounts);
}

TJobDocument::~TJobDocument() = default;

// --- Tree plumbing -------------------------------------------------------------------

TJobDocument::Node *TJobDocument::nodeFor(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<Node *>(index.internalPointer());
}

QModelIndex TJobDocument::indexFor(const Node *node, int column) const
{
    if (!node || node == m_store.root())
        return {};
    return createIndex(node->row, column, const_cast<Node *>(node));
}

void TJobDocument::emitRowChanged(Node *node)
{
    emit dataChanged(indexFor(node, 0), indexFor(node, ColumnCount - 1));
}

// --- QAbstractItemModel --------------------------------------------------------------

QModelIndex TJobDocument::index(int row, int column, const QModelIndex &parent) const
{
    const Node *parentNode = parent.isValid() ? nodeFor(parent) : m_store.root();
    if (!parentNode || row < 0 || column < 0 || column >= ColumnCount)
        return {};
    // Looked up once: a view laying out the tree asks for every row.
    const std::span<Node *const> children = m_store.childrenOf(parentNode);
    return size_t(row) < children.size() ? createIndex(row, column, children[size_t(row)]) : QModelIndex();
}

QModelIndex TJobDocument::parent(const QModelIndex &child) const
{
    const Node *node = nodeFor(child);
    return node ? indexFor(node->parent) : QModelIndex();
}

int TJobDocument::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const Node *node = parent.isValid() ? nodeFor(parent) : m_store.root();
    return node ? m_store.childCount(node) : 0;
}

int TJobDocument::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QVariant TJobDocument::data(const QModelIndex &index, int role) const
{
    const Node *node = nodeFor(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColCaption:
            return m_store.captionOf(node);
        case ColItemsToPack:
            return node->job ? node->job->ItemsToPack : QString();
        case ColDestination:
            return node->job ? node->job->DestinationDirectory : QString();
        case ColExclude:
            return node->job ? node->job->ExcludeFileList : QString();
        default:
            return QString();
        }
    case Qt::CheckStateRole:
        if (index.column() == ColCaption && node->hasCheckBox)
            return node->checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case NodeTypeRole:
        return int(node->nodeType);
    case DestinationErrorRole:
        return node->destinationError;
    case Qt::ToolTipRole: {
        if (index.column() != ColCaption)
            return {};
        QStringList tips;
        if (node->destinationError) {
            if (const auto problem = m_destinationProblems.find(node); problem != m_destinationProblems.end())
                tips << problem->second;
        }
        if (const TJobRunMark *mark = runMarkOf(node); mark && !mark->toolTip.isEmpty())
            tips << mark->toolTip;
        return tips.isEmpty() ? QVariant() : QVariant(tips.join(u'\n'));
    }
    case ExpandedRole:
        return node->expanded;
    case RunOutcomeRole: {
        const TJobRunMark *mark = runMarkOf(node);
        return mark && mark->lastOutcome ? QVariant(int(*mark->lastOutcome)) : QVariant();
    }
    case AttentionRole:
        return attentionBelow(node);
    default:
        return {};
    }
}

bool TJobDocument::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Node *node = nodeFor(index);
    if (!node)
        return false;
    if (role == Qt::CheckStateRole && index.column() == ColCaption && node->hasCheckBox) {
        setChecked(index, value.toInt() == Qt::Checked);
        return true;
    }
    if (role == ExpandedRole) {
        setExpanded(index, value.toBool());
        return true;
    }
    return false;
}

Qt::ItemFlags TJobDocument::flags(const QModelIndex &index) const
{
    const Node *node = nodeFor(index);
    if (!node)
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    if (index.column() == ColCaption && node->hasCheckBox)
        result |= Qt::ItemIsUserCheckable;
    // Only a file can give a job children: new jobs, copies and drops on a job all go to its
    // group. Said so, a view neither keeps such a job as opened nor looks it up on layout.
    if (node->nodeType == ntJob && !node->hasChildren)
        result |= Qt::ItemNeverHasChildren;
    return result;
}

QVariant TJobDocument::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ColCaption:
        return tr("Caption");
    case ColItemsToPack:
        return tr("Items To Pack");
    case ColDestination:
        return tr("Destination Archive");
    case ColExclude:
        return tr("Exclude List");
    default:
        return {};
    }
}

Qt::DropActions TJobDocument::supportedDropActions() const
{
    return Qt::MoveAction;
}

Qt::DropActions TJobDocument::supportedDragActions() const
{
    return Qt::MoveAction;
}

QStringList TJobDocument::mimeTypes() const
{
    return { NodeMimeType };
}

// The payload names this document and the dragged node's path, so that only drags out
// of this same tree are accepted.
QMimeData *TJobDocument::mimeData(const QModelIndexList &indexes) const
{
    const Node *node = indexes.isEmpty() ? nullptr : nodeFor(indexes.first());
    if (!node)
        return nullptr;
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << quint64(reinterpret_cast<quintptr>(this));
    const std::vector<int> rows = JobNodeStore::rowPath(node);
    out << quint32(rows.size());
    for (const int row : rows)
        out << qint32(row);
    auto *mime = new QMimeData;
    mime->setData(NodeMimeType, payload);
    return mime;
}

bool TJobDocument::canDropMimeData(const QMimeData *data, Qt::DropAction action, int, int, const QModelIndex &) const
{
    if (!data || action != Qt::MoveAction || !data->hasFormat(NodeMimeType))
        return false;
    QDataStream in(data->data(NodeMimeType));
    quint64 source = 0;
    in >> source;
    return source == quint64(reinterpret_cast<quintptr>(this));
}

bool TJobDocument::dropMimeData(
    const QMimeData *data, Qt::DropAction action, int row, int column, const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    QDataStream in(data->data(NodeMimeType));
    quint64 source = 0;
    quint32 depth = 0;
    in >> source >> depth;
    const Node *moved = m_store.root();
    for (quint32 i = 0; i < depth && moved && in.status() == QDataStream::Ok; ++i) {
        qint32 r = -1;
        in >> r;
        moved = (r >= 0 && r < m_store.childCount(moved)) ? m_store.childrenOf(moved)[size_t(r)] : nullptr;
    }
    if (!moved || moved == m_store.root() || in.status() != QDataStream::Ok)
        return false;

    // A view reports "between rows" as (row, parent) and "on a node" as (-1, node).
    DropPosition position = DropPosition::Nowhere;
    QModelIndex target;
    const int count = rowCount(parent);
    if (row < 0) {
        position = parent.isValid() ? DropPosition::OnNode : DropPosition::Nowhere;
        target = parent;
    } else if (row < count) {
        position = DropPosition::Above;
        target = index(row, 0, parent);
    } else if (count > 0) {
        position = DropPosition::Below;
        target = index(count - 1, 0, parent);
    } else {
        position = parent.isValid() ? DropPosition::OnNode : DropPosition::Nowhere;
        target = parent;
    }
    return moveNode(indexFor(moved), target, position) == MoveResult::Moved;
}

// --- Records and node state ----------------------------------------------------------

std::optional<TJobNodeData> TJobDocument::nodeData(const QModelIndex &index) const
{
    const Node *node = nodeFor(index);
    if (!node)
        return std::nullopt;
    TJobNodeData record;
    record.NodeType = node->nodeType;
    record.DestinationError = node->destinationError;
    record.Caption = m_store.captionOf(node);
    if (node->job) {
        record.ItemsToPack = node->job->ItemsToPack;
        record.DestinationDirectory = node->job->DestinationDirectory;
        record.ExcludeFileList = node->job->ExcludeFileList;
        record.KeepArchives = node->job->KeepArchives;
        record.BuildOnPrevious = node->job->BuildOnPrevious;
        record.CopyTo = node->job->CopyTo;
    }
    return record;
}

bool TJobDocument::hasCheckBox(const QModelIndex &index) const
{
    const Node *node = nodeFor(index);
    return node && node->hasCheckBox;
}

bool TJobDocument::isChecked(const QModelIndex &index) const
{
    const Node *node = nodeFor(index);
    return node && node->hasCheckBox && node->checked;
}

void TJobDocument::setChecked(const QModelIndex &index, bool checked)
{
    Node *node = nodeFor(index);
    if (!node || !node->hasCheckBox)
        return;
    node->checked = checked;
    const QModelIndex cell = indexFor(node);
    emit dataChanged(cell, cell, { Qt::CheckStateRole });
    SetChanged(true);
}

bool TJobDocument::isExpanded(const QModelIndex &index) const
{
    const Node *node = nodeFor(index);
    return node && node->expanded;
}

void TJobDocument::setExpanded(const QModelIndex &index, bool expanded)
{
    Node *node = nodeFor(index);
    if (!node || node->expanded == expanded)
        return;
    node->expanded = expanded;
    const QModelIndex cell = indexFor(node);
    emit dataChanged(cell, cell, { ExpandedRole });
}

void TJobDocument::setDestinationError(const QModelIndex &index, bool error, const QString &problem)
{
    Node *node = nodeFor(index);
    if (!node)
        return;
    const auto known = m_destinationProblems.find(node);
    const QString &before = known == m_destinationProblems.end() ? QString() : known->second;
    const QString &after = error ? problem : QString();
    if (node->destinationError == error && before == after)
        return;
    node->destinationError = error;
    if (after.isEmpty())
        m_destinationProblems.erase(node);
    else
        m_destinationProblems[node] = after;
    emitRowChanged(node);
}

void TJobDocument::setCaption(const QModelIndex &index, const QString &caption)
{
    Node *node = nodeFor(index);
    if (!node)
        return;
    m_store.setCaption(node, caption);
    emitRowChanged(node);
}

// --- Run marks -----------------------------------------------------------------------

const TJobRunMark *TJobDocument::runMarkOf(const Node *node) const
{
    if (m_runMarks.isEmpty() || node->nodeType != ntJob)
        return nullptr;
    const auto found = m_runMarks.constFind(AsciiCase::folded(m_store.captionOf(node)));
    return found == m_runMarks.constEnd() ? nullptr : &found.value();
}

const std::unordered_map<const TJobDocument::Node *, int> &TJobDocument::attentionBelow() const
{
    if (m_attentionBelowKnown)
        return m_attentionBelow;
    m_attentionBelow.clear();
    m_attentionBelowKnown = true;
    if (m_runMarks.isEmpty())
        return m_attentionBelow;
    m_store.walkSubtrees({ m_store.root() }, [this](Node *node) {
        if (const TJobRunMark *mark = runMarkOf(node); mark && mark->needsAttention) {
            for (const Node *above = node; above; above = above->parent)
                ++m_attentionBelow[above];
        }
        return true;
    });
    return m_attentionBelow;
}

int TJobDocument::attentionBelow(const Node *node) const
{
    const auto &counts = attentionBelow();
    const auto found = counts.find(node);
    return found == counts.end() ? 0 : found->second;
}

int TJobDocument::attentionCount() const
{
    return attentionBelow(m_store.root());
}

void TJobDocument::setRunMarks(const QHash<QString, TJobRunMark> &marksByCaption)
{
    QHash<QString, TJobRunMark> marks;
    for (auto it = marksByCaption.cbegin(); it != marksByCaption.cend(); ++it)
        marks.insert(AsciiCase::folded(it.key()), it.value());
    if (marks == m_runMarks)
        return;
    // What each node showed, to repaint only the rows whose marks change.
    const std::unordered_map<const Node *, int> countsBefore = attentionBelow();
    std::unordered_map<const Node *, TJobRunMark> marksBefore;
    m_store.walkSubtrees({ m_store.root() }, [&](Node *node) {
        if (const TJobRunMark *mark = runMarkOf(node))
            marksBefore.emplace(node, *mark);
        return true;
    });
    m_runMarks = marks;
    m_attentionBelowKnown = false;
    const auto &countsAfter = attentionBelow();
    const auto countOf = [](const std::unordered_map<const Node *, int> &counts, const Node *node) {
        const auto found = counts.find(node);
        return found == counts.end() ? 0 : found->second;
    };
    std::vector<Node *> changed;
    m_store.walkSubtrees({ m_store.root() }, [&](Node *node) {
        const TJobRunMark *mark = runMarkOf(node);
        const auto before = marksBefore.find(node);
        const bool markChanged = before == marksBefore.end() ? mark != nullptr : !mark || !(*mark == before->second);
        if (node != m_store.root() && (markChanged || countOf(countsBefore, node) != countOf(countsAfter, node)))
            changed.push_back(node);
        return true;
    });
    for (Node *node : changed)
        emitRowChanged(node);
    // The rows repainted do not change what was counted.
    m_attentionBelowKnown = true;
}

QModelIndexList TJobDocument::preOrder() const
{
    QModelIndexList result;
    std::vector<const Node *> pending;
    const auto pushChildren = [this, &pending](const Node *node) {
        const std::span<Node *const> children = m_store.childrenOf(node);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back(*it);
    };
    pushChildren(m_store.root());
    while (!pending.empty()) {
        const Node *node = pending.back();
        pending.pop_back();
        result.append(indexFor(node));
        pushChildren(node);
    }
    return result;
}

QModelIndexList TJobDocument::jobsToBackUp(bool allJobs) const
{
    QModelIndexList jobs;
    for (const QModelIndex &index : preOrder()) {
        if (nodeData(index)->isJob() && (allJobs || isChecked(index)))
            jobs << index;
    }
    return jobs;
}

// --- Operations ----------------------------------------------------------------------

QModelIndex TJobDocument::AddGroup(const QString &enteredName)
{
    const int row = m_store.childCount(m_store.root());
    beginInsertRows({}, row, row);
    Node *node = m_store.appendNode(m_store.root(), ntGroup, {}, enteredName);
    endInsertRows();
    SetChanged(true);
    return indexFor(node);
}

QModelIndex TJobDocument::AddJob(const QModelIndex &parentGroup, const TJobNodeData &record)
{
    Node *parentNode = parentGroup.isValid() ? nodeFor(parentGroup) : m_store.root();
    if (!parentNode)
        return {};
    const int row = m_store.childCount(parentNode);
    beginInsertRows(indexFor(parentNode), row, row);
    Node *node = m_store.appendNode(parentNode, ntJob, record, record.Caption);
    node->hasCheckBox = true;
    node->checked = true;
    endInsertRows();
    if (parentNode != m_store.root())
        parentNode->expanded = true;
    SetChanged(true);
    return indexFor(node);
}

void TJobDocument::editJob(const QModelIndex &job, const TJobNodeData &record)
{
    Node *node = nodeFor(job);
    if (!node)
        return;
    m_store.rename(node, record.Caption);
    JobNodeStore::assignJobFields(node, record);
    emitRowChanged(node);
    SetChanged(true);
}

QString TJobDocument::captionForJob(const QModelIndex &job, const QString &enteredName) const
{
    return m_store.nameFor(job.isValid() ? nodeFor(job) : nullptr, enteredName);
}

QString TJobDocument::RenameGroup(const QString &oldName, const QString &enteredText)
{
    if (AsciiCase::equal(enteredText, oldName))
        return oldName;
    const QString newName = MakeUniqueCaption(enteredText);
    SetChanged(true);
    return newName;
}

QModelIndex TJobDocument::CopyItem(const QModelIndex &nodeIndex)
{
    const Node *source = nodeFor(nodeIndex);
    if (!source || source->nodeType != ntJob)
        return {};
    Node *parentNode = source->parent;
    const int row = m_store.childCount(parentNode);
    beginInsertRows(indexFor(parentNode), row, row);
    Node *copy = m_store.appendNode(parentNode, source->nodeType, {}, m_store.captionOf(source));
    copy->job = source->job; // shared: job fields are never changed in place
    copy->hasCheckBox = true;
    copy->checked = source->checked;
    endInsertRows();
    SetChanged(true);
    return indexFor(copy);
}

void TJobDocument::DeleteItem(const QModelIndex &nodeIndex)
{
    Node *node = nodeFor(nodeIndex);
    if (!node)
        return;
    Node *parentNode = node->parent;
    const int row = node->row;
    beginRemoveRows(indexFor(parentNode), row, row);
    std::vector<Node *> &siblings = m_store.ownChildren(parentNode);
    siblings.erase(siblings.begin() + row);
    m_store.renumber(parentNode, row);
    if (!m_destinationProblems.empty()) {
        m_store.walkSubtrees({ node }, [this](Node *gone) {
            m_destinationProblems.erase(gone);
            return true;
        });
    }
    m_store.freeSubtree(node);
    endRemoveRows();
    SetChanged(true);
}

TJobDocument::MoveResult TJobDocument::moveNode(
    const QModelIndex &movedIndex, const QModelIndex &targetIndex, DropPosition position)
{
    Node *moved = nodeFor(movedIndex);
    if (!moved)
        return MoveResult::NothingMoved;
    Node *target = nodeFor(targetIndex);
    if (!target && position != DropPosition::Nowhere)
        position = DropPosition::Nowhere;
    // Dropped onto itself, even a job that would otherwise go first in its group.
    if (target == moved)
        return MoveResult::NothingMoved;

    Node *newParent = m_store.root();
    int newRow = 0; // in the parent's rows before the node leaves its place
    Node *checkedTarget = target;
    switch (position) {
    case DropPosition::Above:
        newParent = target->parent;
        newRow = target->row;
        break;
    case DropPosition::Below:
        newParent = target->parent;
        newRow = target->row + 1;
        break;
    case DropPosition::OnNode:
        if (target->nodeType == ntJob) {
            newParent = target->parent;
            checkedTarget = newParent == m_store.root() ? nullptr : newParent;
        } else {
            newParent = target;
        }
        newRow = 0;
        break;
    case DropPosition::Nowhere:
        checkedTarget = nullptr;
        break;
    }

    if (checkedTarget == moved)
        return MoveResult::NothingMoved;
    for (const Node *n = checkedTarget; n; n = n->parent) {
        if (n == moved) {
            emit moveRefused();
            return MoveResult::RefusedIntoOwnSubtree;
        }
    }

    Node *oldParent = moved->parent;
    const int oldRow = moved->row;
    const bool samePlace = oldParent == newParent && (newRow == oldRow || newRow == oldRow + 1);
    if (!samePlace) {
        beginMoveRows(indexFor(oldParent), oldRow, oldRow, indexFor(newParent), newRow);
        std::vector<Node *> &oldSiblings = m_store.ownChildren(oldParent);
        oldSiblings.erase(oldSiblings.begin() + oldRow);
        if (oldParent == newParent && newRow > oldRow)
            --newRow;
        std::vector<Node *> &newSiblings = m_store.ownChildren(newParent);
        newSiblings.insert(newSiblings.begin() + newRow, moved);
        moved->parent = newParent;
        m_store.renumber(oldParent, std::min(oldRow, oldParent == newParent ? newRow : oldRow));
        if (newParent != oldParent)
            m_store.renumber(newParent, newRow);
        endMoveRows();
    }
    SetChanged(true);
    return MoveResult::Moved;
}

QString TJobDocument::MakeUniqueCaption(const QString &name) const
{
    return m_store.uniqueName(name);
}

QModelIndex TJobDocument::GetGroupNode(const QModelIndex &nodeIndex) const
{
    const Node *node = nodeFor(nodeIndex);
    if (!node)
        return {};
    if (node->nodeType == ntGroup)
        return indexFor(node);
    return indexFor(node->parent);
}

QModelIndex TJobDocument::FindNodeByCaption(const QString &name) const
{
    return indexFor(m_store.findByCaption(name));
}

// --- Flags and layout ----------------------------------------------------------------

void TJobDocument::SetChanged(bool value)
{
    m_changed = value;
    if (!value)
        m_layoutChanged = false;
    emit changedStateChanged();
}

void TJobDocument::setLayoutChanged(bool value)
{
    m_layoutChanged = value;
}

int TJobDocument::columnWidth(int column) const
{
    return (column >= 0 && column < ColumnCount) ? m_columnWidths[size_t(column)] : 0;
}

void TJobDocument::setColumnWidth(int column, int width)
{
    if (column >= 0 && column < ColumnCount)
        m_columnWidths[size_t(column)] = width;
}
