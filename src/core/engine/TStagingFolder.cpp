// SPDX-License-Identifier: GPL-3.0-or-later
#include "TStagingFolder.h"

#include "core/common/RandomKey.h"
#include "core/platform/FileSystem.h"

#include <QFile>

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
}

TStagingFolder::~TStagingFolder()
{
    if (!m_folder.isValid())
        return;
    m_folder.removeContents();
    if (!m_destination.removeFolderIfSame(m_name, m_folder))
        m_folder.removeWhereItIsNow();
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

void TStagingFolder::discard(quint64 run) const
{
    if (!m_folder.isValid())
        return;
    m_folder.removeFile(archiveName(run));
    m_folder.removeFile(baseName(run));
}

void TStagingFolder::removeStale() const
{
    const QByteArray local = prefix + Platform::localInstancePrefix().toLatin1();
    uint owner = 0;
    if (!m_destination.ownerOfNewFiles(&owner))
        return;
    // Names first: a foreign entry costs nothing but its place in the listing.
    m_destination.forEachEntry([&](const QByteArray &name, Platform::DirectoryHandle::EntryType type) {
        if (type == Platform::DirectoryHandle::EntryType::Other)
            return;
        const qint64 maker = localMakerOf(name, local);
        if (maker == 0 || Platform::processExists(maker))
            return;
        const QString entry = QFile::decodeName(name);
        const Platform::DirectoryHandle stale = m_destination.openFolder(entry);
        if (!stale.isValid() || stale.ownerId() != owner)
            return;
        stale.removeContents();
        m_destination.removeFolderIfSame(entry, stale);
    });
}
