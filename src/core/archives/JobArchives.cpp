// SPDX-License-Identifier: GPL-3.0-or-later
#include "JobArchives.h"

#include "core/documents/TJobNodeData.h"
#include "core/engine/ArchiveRetention.h"
#include "core/platform/DirectoryHandle.h"
#include "core/platform/DriveList.h"
#include "core/queue/ArchiveCommandLine.h"
#include "core/remote/RemoteArchives.h"

#include <QHash>

#include <QDir>

#include <algorithm>

// Finds a job's archives in its destination folder, on USB drives or at a remote, and opens one
// for reading. foldersOf() and archiveCaption() supply what find() searches with; findAtRemote()
// takes the same caption with a remote path and marks its results as remote. That mark later
// decides in open() whether the archive is fetched or opened through its folder. No handle is kept
// between these steps: find() closes each file once its size and time are known, so open() has to
// check the file again.
QString TJobArchive::checkKey() const
{
    return name + u'\t' + QString::number(size) + u'\t' + QString::number(modified);
}

namespace JobArchives {

namespace {

QString asFolder(const QString &path)
{
    // cleanPath() drops a trailing slash except at the root, so "/mnt/a/../b/" becomes "/mnt/b/"
    // while "/" stays "/". This single spelling lets foldersOf() compare folders as text.
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    return clean.endsWith(u'/') ? clean : clean + u'/';
}

} // namespace

QStringList foldersOf(const TJobNodeData &job)
{
    const QString destination = preparedDestinationText(job.DestinationDirectory);
    QStringList folders { asFolder(destination.isEmpty() ? QStringLiteral(".") : destination) };
    for (const Platform::UsbDrive &drive : Platform::ListUsbDrives()) {
        const QString folder = asFolder(drive.destination);
        // A drive folder equal to the destination, or to another drive's, would list its archives
        // twice.
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}

QString archiveCaption(const TJobNodeData &job)
{
    // The name a run writes, so that the rule has one home.
    return ArchiveRetention::captionOf(composeCommand(job, QString(), QDateTime::currentDateTime()).archiveName);
}

QList<TJobArchive> find(const QString &caption, const QStringList &folders)
{
    QList<TJobArchive> archives;
    for (const QString &path : folders) {
        const Platform::DirectoryHandle folder(path);
        if (!folder.isValid())
            continue;
        const QString folderText = asFolder(path);
        for (const ArchiveRetention::StampedName &stamped :
            ArchiveRetention::archivesOf(folder.descriptor(), caption)) {
            QString error;
            // Size and time come from the opened file itself. One that cannot be opened is left
            // out, and its error is dropped.
            const Platform::OpenedFile file = Platform::openOwnRegularFile(folder.descriptor(), stamped.name, &error);
            if (file.fd < 0)
                continue;
            Platform::closeFile(file.fd);
            archives.append({ caption, folderText, stamped.name, stamped.moment, file.size, file.modified });
        }
    }
    // Stable, so copies with the same moment keep the order of `folders`: with foldersOf(), the
    // destination's comes before a USB drive's.
    std::stable_sort(archives.begin(), archives.end(),
        [](const TJobArchive &a, const TJobArchive &b) { return a.moment > b.moment; });
    return archives;
}

bool findAtRemote(const QString &caption, const QString &remotePath, QList<TJobArchive> *archives, QString *error)
{
    QList<RcloneProgram::RemoteFile> files;
    if (!RemoteArchives::list(remotePath, &files, error))
        return false;
    QHash<QString, RcloneProgram::RemoteFile> byName;
    QStringList names;
    for (const RcloneProgram::RemoteFile &file : std::as_const(files)) {
        byName.insert(file.name, file);
        names << file.name;
    }
    const QString folder = RcloneProgram::fileAt(remotePath, QString());
    const QList<ArchiveRetention::StampedName> stamped = ArchiveRetention::archivesAmong(names, caption);
    // Cleared only after the listing succeeded, so a failure leaves the caller's list as it was.
    archives->clear();
    // Newest first.
    for (auto it = stamped.crbegin(); it != stamped.crend(); ++it) {
        const RcloneProgram::RemoteFile &file = byName.value(it->name);
        archives->append({ caption, folder, it->name, it->moment, file.size, file.modified.toMSecsSinceEpoch(), true });
    }
    return true;
}

int open(const TJobArchive &archive, QString *error)
{
    if (archive.remote)
        return RemoteArchives::fetch(archive.path(), error);
    const Platform::DirectoryHandle folder(archive.folder);
    if (!folder.isValid()) {
        *error = QStringLiteral("%1: %2").arg(archive.folder, folder.errorString());
        return -1;
    }
    return Platform::openOwnRegularFile(folder.descriptor(), archive.name, error).fd;
}

} // namespace JobArchives
