// SPDX-License-Identifier: GPL-3.0-or-later
#include "TStagingFolder.h"
#include "StatusTexts.h"

#include "ArchiveRetention.h"
#include "TStagingRecord.h"
#include "core/common/RandomKey.h"
#include "core/platform/FileSystem.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <vector>

namespace {

const QByteArray prefix = QByteArrayLiteral(".corvalent-staging-");

QString archiveName(quint64 run)
{
    // Named by the run, not by the archive: two runs may make archives of the same name.
    return QString::number(run) + QStringLiteral(".zip");
}

QString baseName(quint64 run)
{
    // Ends in ".zip": zip adds that to an archive name without it.
    return QString::number(run) + QStringLiteral("-base.zip");
}

// The process id in the name of a folder of this machine and pid namespace, else 0.
qint64 localMakerOf(const QByteArray &name, const QByteArray &localPrefix)
{
    if (!name.startsWith(localPrefix))
        return 0;
    const QByteArrayView rest = QByteArrayView(name).sliced(localPrefix.size());
    const qsizetype dash = rest.indexOf('-');
    bool ok = false;
    const qint64 pid = dash > 0 ? rest.first(dash).toLongLong(&ok) : 0;
    return ok ? pid : 0;
}

} // namespace

TStagingFolder::TStagingFolder(const QString &destination, bool sweep)
    : m_destination(destination)
{
    if (!m_destination.isValid()) {
        m_error = m_destination.errorString();
        return;
    }
    if (sweep)
        removeStale();
    const QString base = QString::fromLatin1(prefix) + Platform::processInstanceTag() + u'-';
    for (int attempt = 0; attempt < 3 && !m_folder.isValid(); ++attempt) {
        // Unpredictable: the folder's name must not be known before it exists.
        m_name = base + unpredictableKey(12);
        m_folder = m_destination.makePrivateFolder(m_name);
        m_error = m_folder.errorString();
    }
    // Recorded before anything goes in: a folder left without a record is never removed by
    // a later program, so at worst an empty one stays.
    const std::optional<Platform::FileId> made = m_folder.id();
    const std::optional<Platform::FileId> where = m_destination.id();
    QString unrecorded;
    if (made && where)
        m_recorded = StagingRecords::add(TStagingRecord::ofThisProcess(m_name, *made, where->inode), &unrecorded);
    if (made && !m_recorded)
        m_notices << QCoreApplication::translate("TStagingFolder",
            "The staging folder \"%1\" could not be recorded (%2): should this program end "
            "abruptly, it stays in the destination.")
                         .arg(m_name, unrecorded);
}

TStagingFolder::~TStagingFolder()
{
    if (!m_folder.isValid())
        return;
    m_folder.removeContents();
    const bool removed = m_destination.removeFolderIfSame(m_name, m_folder) || m_folder.removeWhereItIsNow();
    // A folder that could not go keeps its record, for a later program's sweep.
    if (removed && m_recorded)
        StagingRecords::drop(m_name);
}

QString TStagingFolder::stagedArchive(quint64 run) const
{
    return m_folder.childPath(archiveName(run));
}

TStagingFolder::Move TStagingFolder::moveArchiveTo(quint64 run, const QString &finalName, QString *error) const
{
    const QString staged = archiveName(run);
    if (!m_folder.holdsFile(staged))
        return Move::NoArchive;
    switch (m_folder.moveWithoutReplacing(staged, m_destination, finalName, error)) {
    case Platform::RenameOutcome::Renamed:
        return Move::Moved;
    case Platform::RenameOutcome::TargetExists:
        return Move::NameTaken;
    case Platform::RenameOutcome::Failed:
        break;
    }
    return Move::Failed;
}

bool TStagingFolder::linkBase(quint64 run, int descriptor) const
{
    return m_folder.makeLink(baseName(run), QStringLiteral("/proc/self/fd/%1").arg(descriptor));
}

QString TStagingFolder::stagedBase(quint64 run) const
{
    return m_folder.childPath(baseName(run));
}

bool TStagingFolder::copyAsArchive(quint64 run, const Platform::OpenFile &from, QString *error) const
{
    const Platform::OpenFile copy = m_folder.createFile(archiveName(run));
    if (!copy.isValid()) {
        *error = copy.errorString();
        return false;
    }
    return copy.copyFrom(from, error);
}

Platform::OpenFile TStagingFolder::openStagedArchive(quint64 run) const
{
    return m_folder.openFileForUpdate(archiveName(run));
}

QSet<QString> TStagingFolder::destinationNames() const
{
    QSet<QString> names;
    m_destination.forEachEntry([&names](const QByteArray &name, Platform::DirectoryHandle::EntryType) {
        names.insert(QFile::decodeName(name));
    });
    return names;
}

TStagingFolder::Placement TStagingFolder::placeArchive(quint64 run, const QString &finalName) const
{
    constexpr int datedTries = 8;
    Placement placement;
    QString error;
    Move move = moveArchiveTo(run, finalName, &error);
    placement.name = finalName;
    if (move == Move::NameTaken)
        placement.problem = StatusTexts::text(StatusTexts::NameTaken).arg(finalName);
    const QString caption = ArchiveRetention::captionOf(finalName);
    QDateTime last = ArchiveRetention::stampMomentOf(finalName);
    for (int attempt = 0; move == Move::NameTaken && !caption.isEmpty() && attempt < datedTries; ++attempt) {
        // A fresh time, as the stamp's wall clock, and never one already tried.
        const QDateTime now = QDateTime::currentDateTime();
        QDateTime from(now.date(), now.time(), Qt::UTC);
        if (from <= last)
            from = last.addMSecs(1);
        placement.name = ArchiveRetention::firstFreeName(caption, from, destinationNames());
        last = ArchiveRetention::stampMomentOf(placement.name);
        move = moveArchiveTo(run, placement.name, &error);
    }
    switch (move) {
    case Move::Moved:
        placement.kind = Placement::Placed;
        return placement;
    case Move::NoArchive:
        placement.kind = Placement::NoArchive;
        return placement;
    case Move::Failed:
        placement.problem = StatusTexts::text(StatusTexts::NameUnusable).arg(placement.name, error);
        break;
    case Move::NameTaken:
        if (caption.isEmpty())
            break;
        placement.problem = StatusTexts::text(StatusTexts::NamesTaken).arg(finalName).arg(datedTries);
        break;
    }
    // Beside the final name where it fits; a short name of its own where even that failed.
    const QString key = unpredictableKey(12);
    const QString base = finalName.endsWith(QStringLiteral(".zip")) ? finalName.chopped(4) : finalName;
    const QStringList keptNames { base + QStringLiteral("-kept-") + key + QStringLiteral(".zip"),
        QStringLiteral("corvalent-kept-") + key + QStringLiteral(".zip") };
    for (const QString &kept : keptNames) {
        if (moveArchiveTo(run, kept, &error) == Move::Moved) {
            placement.kind = Placement::Kept;
            placement.name = kept;
            return placement;
        }
    }
    placement.kind = Placement::Failed;
    return placement;
}

void TStagingFolder::discard(quint64 run) const
{
    if (!m_folder.isValid())
        return;
    m_folder.removeFile(archiveName(run));
    m_folder.removeFile(baseName(run));
}

void TStagingFolder::removeStale()
{
    const std::optional<Platform::FileId> here = m_destination.id();
    uint owner = 0;
    if (!here || !m_destination.ownerOfNewFiles(&owner))
        return;
    std::vector<TStagingRecord> records;
    for (const TStagingRecord &record : StagingRecords::all()) {
        if (record.isLocal() && record.folder.device == here->device && record.destinationInode == here->inode)
            records.push_back(record);
    }
    std::vector<bool> found(records.size(), false);
    const QByteArray local = prefix + Platform::localInstancePrefix().toLatin1();
    m_destination.forEachEntry([&](const QByteArray &name, Platform::DirectoryHandle::EntryType type) {
        // Only what carries the name: a folder of ours renamed to anything else is someone's
        // choice to keep.
        if (type == Platform::DirectoryHandle::EntryType::Other || !name.startsWith(prefix))
            return;
        const std::optional<Platform::FileId> id = m_destination.folderIdAt(name);
        if (!id)
            return;
        const auto record = std::find_if(
            records.cbegin(), records.cend(), [&](const TStagingRecord &known) { return known.folder == *id; });
        if (record == records.cend()) {
            // Named like ours, but none of ours: whoever gave it the name owns what is in it.
            if (const qint64 maker = localMakerOf(name, local); maker != 0 && !Platform::processExists(maker))
                m_notices << QCoreApplication::translate("TStagingFolder",
                    "Left alone: \"%1\" is named like a staging folder, but no program of "
                    "this user made it here.")
                                 .arg(QFile::decodeName(name));
            return;
        }
        found[size_t(record - records.cbegin())] = true;
        if (!record->processEnded())
            return;
        // The handle decides, not the look: the entry may have been swapped in between.
        const QString entry = QFile::decodeName(name);
        const Platform::DirectoryHandle stale = m_destination.openFolder(entry);
        if (!stale.isValid() || stale.id() != record->folder || stale.ownerId() != owner)
            return;
        stale.removeContents();
        if (m_destination.removeFolderIfSame(entry, stale))
            StagingRecords::drop(record->name);
    });
    // Folders of ended processes that are no longer here under such a name: nothing is left
    // to sweep.
    for (size_t i = 0; i < records.size(); ++i) {
        if (!found[i] && records[i].processEnded())
            StagingRecords::drop(records[i].name);
    }
}
