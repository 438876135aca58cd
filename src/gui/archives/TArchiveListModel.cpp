// SPDX-License-Identifier: GPL-3.0-or-later
#include "TArchiveListModel.h"

#include <QBrush>
#include <QLocale>

// Serves the rows of a job's archive table from three lists that run side by side, so that one row
// number finds an archive, its entry count and its last check. setArchives() and appendArchives()
// fill all three between the model's begin and end calls and keep them equally long, which data()
// relies on. setEntryCount() and setCheck() later change one row and announce it with dataChanged,
// since counts and checks can arrive after the rows are shown. A count of -1 means not counted
// yet, and an empty optional means never checked.
TArchiveListModel::TArchiveListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void TArchiveListModel::setArchives(const QList<TJobArchive> &archives, const TArchiveChecks &checks)
{
    beginResetModel();
    m_archives = archives;
    m_entryCounts = QList<qint64>(archives.size(), -1);
    m_checks.clear();
    for (const TJobArchive &archive : archives)
        m_checks.append(checks.resultOf(archive));
    endResetModel();
}

void TArchiveListModel::appendArchives(const QList<TJobArchive> &archives, const TArchiveChecks &checks)
{
    // An insertion needs a last row no smaller than its first. With 3 rows and 2 new ones it spans
    // 3 to 4; with none it would span 3 to 2.
    if (archives.isEmpty())
        return;
    beginInsertRows({}, int(m_archives.size()), int(m_archives.size() + archives.size() - 1));
    m_archives << archives;
    m_entryCounts << QList<qint64>(archives.size(), -1);
    for (const TJobArchive &archive : archives)
        m_checks.append(checks.resultOf(archive));
    endInsertRows();
}

void TArchiveListModel::setEntryCount(int row, qint64 count)
{
    if (row < 0 || row >= m_archives.size())
        return;
    m_entryCounts[row] = count;
    emit dataChanged(index(row, EntriesColumn), index(row, EntriesColumn));
}

void TArchiveListModel::setCheck(int row, const TArchiveCheckResult &result)
{
    if (row < 0 || row >= m_archives.size())
        return;
    m_checks[row] = result;
    // A failed check can carry 0 entries, as for an archive that did not open, so the earlier
    // count stays.
    if (result.ok)
        m_entryCounts[row] = result.entries;
    // The whole row, since a damaged result recolours every column.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

bool TArchiveListModel::isDamaged(int row) const
{
    return row >= 0 && row < m_checks.size() && m_checks.at(row) && !m_checks.at(row)->ok;
}

int TArchiveListModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: an archive's row has no rows under it.
    return parent.isValid() ? 0 : int(m_archives.size());
}

int TArchiveListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TArchiveListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_archives.size())
        return {};
    const TJobArchive &archive = m_archives.at(index.row());
    const std::optional<TArchiveCheckResult> &check = m_checks.at(index.row());
    if (role == Qt::ForegroundRole && isDamaged(index.row()))
        return QBrush(Qt::white);
    if (role == Qt::BackgroundRole && isDamaged(index.row()))
        return QBrush(QColor(190, 30, 30));
    if (role == Qt::TextAlignmentRole && (index.column() == SizeColumn || index.column() == EntriesColumn))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole)
        return check && !check->ok ? check->problem : archive.path();
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case DateColumn:
        return archive.moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case SizeColumn:
        return QLocale().formattedDataSize(archive.size);
    case EntriesColumn:
        // Not counted yet shows blank, while a counted empty archive shows 0.
        return m_entryCounts.at(index.row()) < 0 ? QString() : QLocale().toString(m_entryCounts.at(index.row()));
    case CheckColumn:
        if (!check)
            return tr("never checked");
        // Both values go into one arg() call, so a % sign in the problem text is not taken for a
        // place to fill.
        return check->ok
            ? tr("sound, %1").arg(check->checked.toString(QStringLiteral("yyyy-MM-dd hh:mm")))
            : tr("DAMAGED, %1: %2").arg(check->checked.toString(QStringLiteral("yyyy-MM-dd hh:mm")), check->problem);
    case FolderColumn:
        return archive.folder;
    default:
        return {};
    }
}

QVariant TArchiveListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case DateColumn:
        return tr("Date");
    case SizeColumn:
        return tr("Size");
    case EntriesColumn:
        return tr("Entries");
    case CheckColumn:
        return tr("Last check");
    case FolderColumn:
        return tr("Folder");
    default:
        return {};
    }
}
