// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/archives/ArchiveEntry.h"

#include <QAbstractItemModel>

#include <vector>

// One archive's entries as a folder tree. The listing is sorted once; a folder's rows are
// made only when they are first asked for (a view asks when the folder is opened), so a large
// archive shows at once and holds little beyond its listing. Making them changes no row any
// view has seen, so no signal goes out. Folders the archive holds no entry of are shown all
// the same.
class TArchiveEntryModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column { NameColumn, SizeColumn, ModifiedColumn, ColumnCount };

    explicit TArchiveEntryModel(QObject *parent = nullptr);

    void setEntries(QList<TArchiveEntry> entries);
    qsizetype entryCount() const { return m_entries.size(); }
    // The entry's path in the archive (a folder's takes everything under it).
    QByteArray pathOf(const QModelIndex &index) const;
    // The index of `path`; invalid when there is none.
    QModelIndex indexOfPath(const QByteArray &path);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Node
    {
        QByteArray name;
        int parent = -1;
        int row = 0;
        // The entry it shows; -1 for a folder known only from the names under it.
        int entry = -1;
        // The entries at and under it: a range of m_order.
        qsizetype first = 0;
        qsizetype last = 0;
        std::vector<int> children;
        bool fetched = false;
    };

    int nodeOf(const QModelIndex &index) const;
    // Where the names under `node` start in a path: its own path and "/".
    qsizetype prefixLength(int node) const;
    bool isFolder(const Node &node) const;
    // The nodes of the names right under `node`, made on the first call.
    const std::vector<int> &childrenOf(int node) const;

    QList<TArchiveEntry> m_entries;
    // m_entries' indexes in path order, "/" before every other byte, so that a folder's
    // entries follow it without a gap.
    std::vector<int> m_order;
    // Grows as folders are first looked into.
    mutable std::vector<Node> m_nodes;
};
