// SPDX-License-Identifier: GPL-3.0-or-later
#include "TArchiveEntryModel.h"

#include <QDateTime>
#include <QIcon>
#include <QLocale>

#include <algorithm>

namespace {

// Path order with "/" before every other byte.
bool pathLess(const QByteArray &a, const QByteArray &b)
{
    const qsizetype length = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < length; ++i) {
        // With "/" as 0, "a", "a/b", "a.txt" sort in this order. By plain bytes "a.txt" would come
        // between the first two, since "." is below "/", and childrenOf() would make two rows for
        // "a". The cast to uchar keeps bytes from 0x80 up above ASCII.
        const auto x = uchar(a.at(i) == '/' ? 0 : a.at(i));
        const auto y = uchar(b.at(i) == '/' ? 0 : b.at(i));
        if (x != y)
            return x < y;
    }
    // The shorter path goes first, so an entry stands before everything beneath it.
    return a.size() < b.size();
}

} // namespace

TArchiveEntryModel::TArchiveEntryModel(QObject *parent)
    : QAbstractItemModel(parent)
{
    // Creates the root node, which must exist before a view asks for rows, because an invalid
    // index leads to node 0.
    setEntries({});
}

void TArchiveEntryModel::setEntries(QList<TArchiveEntry> entries)
{
    // The reset makes views drop their indexes, whose ids are positions in the node list that is
    // rebuilt below.
    beginResetModel();
    m_entries = std::move(entries);
    m_order.resize(size_t(m_entries.size()));
    for (size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = int(i);
    // Sorts positions, not entries, so Node::entry can refer to m_entries directly. Stable, so
    // copies of one path keep their given order and childrenOf() takes the first.
    std::stable_sort(m_order.begin(), m_order.end(),
        [this](int a, int b) { return pathLess(m_entries.at(a).path, m_entries.at(b).path); });
    m_nodes.clear();
    Node root;
    // The root covers the whole sorted order; each child made later gets a part of its parent's
    // range.
    root.last = qsizetype(m_order.size());
    m_nodes.push_back(std::move(root));
    endResetModel();
}

int TArchiveEntryModel::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? int(index.internalId()) : 0;
}

// Where the names of the node's children begin in a full path: for "etc/ssh" it is 3 + 1 + 3 + 1 =
// 8, and "etc/ssh/config" has "config" from byte 8. The root gives 0.
qsizetype TArchiveEntryModel::prefixLength(int node) const
{
    qsizetype length = 0;
    for (int at = node; at > 0; at = m_nodes[size_t(at)].parent)
        length += m_nodes[size_t(at)].name.size() + 1;
    return length;
}

bool TArchiveEntryModel::isFolder(const Node &node) const
{
    // A node without an entry of its own stands for the folder of the names under it.
    return node.entry < 0 || m_entries.at(node.entry).kind == TArchiveEntry::Kind::Folder;
}

// Makes the child nodes on first use and keeps them, so a large archive costs only the folders
// that are looked at. The returned reference lasts until another call adds nodes, as m_nodes may
// then move its contents.
const std::vector<int> &TArchiveEntryModel::childrenOf(int node) const
{
    if (m_nodes[size_t(node)].fetched)
        return m_nodes[size_t(node)].children;
    const qsizetype prefix = prefixLength(node);
    const qsizetype first = m_nodes[size_t(node)].first;
    const qsizetype last = m_nodes[size_t(node)].last;
    std::vector<int> children;
    for (qsizetype i = first; i < last; ++i) {
        const QByteArray &path = m_entries.at(m_order[size_t(i)]).path;
        // The node's own entry, and (for the root) names that have nothing after a prefix.
        if (path.size() <= prefix)
            continue;
        const qsizetype slash = path.indexOf('/', prefix);
        const QByteArray name = path.sliced(prefix, (slash < 0 ? path.size() : slash) - prefix);
        // Comparing with the last child is enough, because sorting has put equal names side by
        // side. For "a", "a/b", "c" the root gets "a" with range 0 to 2 and "c" with 2 to 3, the
        // ends excluded.
        if (children.empty() || m_nodes[size_t(children.back())].name != name) {
            Node child;
            child.name = name;
            child.parent = node;
            child.row = int(children.size());
            child.first = i;
            children.push_back(int(m_nodes.size()));
            m_nodes.push_back(std::move(child));
        }
        // Taken only after the push_back above, which can move every node; for the same reason the
        // children are collected in a local list.
        Node &child = m_nodes[size_t(children.back())];
        child.last = i + 1;
        // No further slash means the path ends at this name, so the entry is the node's own. Later
        // copies do not replace it.
        if (slash < 0 && child.entry < 0)
            child.entry = m_order[size_t(i)];
    }
    m_nodes[size_t(node)].children = std::move(children);
    m_nodes[size_t(node)].fetched = true;
    return m_nodes[size_t(node)].children;
}

QByteArray TArchiveEntryModel::pathOf(const QModelIndex &index) const
{
    QByteArray path;
    // Walks from the node up to the root and puts each name in front: "config", "ssh/config",
    // "etc/ssh/config".
    for (int at = nodeOf(index); at > 0; at = m_nodes[size_t(at)].parent)
        path = path.isEmpty() ? m_nodes[size_t(at)].name : m_nodes[size_t(at)].name + '/' + path;
    return path;
}

QModelIndex TArchiveEntryModel::indexOfPath(const QByteArray &path)
{
    QModelIndex at;
    // Descends one name at a time, making the rows of each folder on the way, and gives an invalid
    // index at the first name not found.
    for (const QByteArray &name : path.split('/')) {
        const std::vector<int> &children = childrenOf(nodeOf(at));
        const auto found = std::find_if(
            children.begin(), children.end(), [this, &name](int child) { return m_nodes[size_t(child)].name == name; });
        if (found == children.end())
            return {};
        at = createIndex(m_nodes[size_t(*found)].row, 0, quintptr(*found));
    }
    return at;
}

QModelIndex TArchiveEntryModel::index(int row, int column, const QModelIndex &parent) const
{
    // Only the first column has children, as rowCount() and hasChildren() also hold.
    if (row < 0 || column < 0 || column >= ColumnCount || (parent.isValid() && parent.column() != 0))
        return {};
    const std::vector<int> &children = childrenOf(nodeOf(parent));
    if (size_t(row) >= children.size())
        return {};
    return createIndex(row, column, quintptr(children[size_t(row)]));
}

QModelIndex TArchiveEntryModel::parent(const QModelIndex &child) const
{
    const int node = nodeOf(child);
    if (node == 0)
        return {};
    const int parentNode = m_nodes[size_t(node)].parent;
    // The root has no index of its own, so the parent of a top-level row is the invalid index.
    if (parentNode == 0)
        return {};
    return createIndex(m_nodes[size_t(parentNode)].row, 0, quintptr(parentNode));
}

int TArchiveEntryModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(childrenOf(nodeOf(parent)).size());
}

int TArchiveEntryModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

bool TArchiveEntryModel::hasChildren(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return false;
    // Answers without making rows, so drawing a folder's expander does not build its contents.
    const Node &node = m_nodes[size_t(nodeOf(parent))];
    if (node.fetched)
        return !node.children.empty();
    // Before its rows are made: whether a longer name than its own lies in its range, where
    // its own entries (one, or copies) come first.
    const int at = nodeOf(parent);
    // The prefix without its closing slash: 7 for "etc/ssh". If the last path in the range is
    // "etc/ssh/config", 14 > 7 means children; if it is "etc/ssh" itself, there are none.
    const qsizetype ownLength = at == 0 ? 0 : prefixLength(at) - 1;
    return node.last > node.first && m_entries.at(m_order[size_t(node.last - 1)]).path.size() > ownLength;
}

QVariant TArchiveEntryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Node &node = m_nodes[size_t(nodeOf(index))];
    // Null for a folder known only from the paths beneath it; its size and time then stay empty.
    const TArchiveEntry *entry = node.entry >= 0 ? &m_entries.at(node.entry) : nullptr;
    const bool folder = isFolder(node);
    if (role == Qt::DecorationRole && index.column() == NameColumn) {
        return QIcon::fromTheme(folder                              ? QStringLiteral("folder")
                : entry && entry->kind == TArchiveEntry::Kind::Link ? QStringLiteral("emblem-symbolic-link")
                                                                    : QStringLiteral("text-x-generic"));
    }
    if (role == Qt::TextAlignmentRole && index.column() == SizeColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    // The tooltip shows the same text as the cell, so a name cut off by a narrow column can still
    // be read.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case NameColumn: {
        const QString name = ArchiveEntryName::display(node.name);
        if (entry && entry->kind == TArchiveEntry::Kind::Link)
            return tr("%1 → %2").arg(name, ArchiveEntryName::display(entry->linkTarget));
        return name;
    }
    case SizeColumn:
        // Folders show no size, even when they have an entry of their own.
        return entry && !folder ? QLocale().toString(entry->size) : QString();
    case ModifiedColumn:
        return entry ? QDateTime::fromSecsSinceEpoch(entry->modified).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                     : QString();
    default:
        return {};
    }
}

QVariant TArchiveEntryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NameColumn:
        return tr("Name");
    case SizeColumn:
        return tr("Size");
    case ModifiedColumn:
        return tr("Modified");
    default:
        return {};
    }
}
