// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/archives/ArchiveChecks.h"
#include "core/archives/JobArchives.h"

#include <QAbstractTableModel>

// A job's archives, newest first: date, size, number of entries (once counted), the last
// check and the folder. A damaged one stands out in red.
class TArchiveListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { DateColumn, SizeColumn, EntriesColumn, CheckColumn, FolderColumn, ColumnCount };

    explicit TArchiveListModel(QObject *parent = nullptr);

    void setArchives(const QList<TJobArchive> &archives, const TArchiveChecks &checks);
    // Adds `archives` after the rows there are (a remote's, listed later).
    void appendArchives(const QList<TJobArchive> &archives, const TArchiveChecks &checks);
    const QList<TJobArchive> &archives() const { return m_archives; }
    void setEntryCount(int row, qint64 count);
    void setCheck(int row, const TArchiveCheckResult &result);
    bool isDamaged(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<TJobArchive> m_archives;
    QList<qint64> m_entryCounts;
    QList<std::optional<TArchiveCheckResult>> m_checks;
};
