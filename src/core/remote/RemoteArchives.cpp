// SPDX-License-Identifier: GPL-3.0-or-later
#include "RemoteArchives.h"

#include "core/platform/DirectoryHandle.h"

#include <QTemporaryDir>

namespace RemoteArchives {

bool list(const QString &remotePath, QList<RcloneProgram::RemoteFile> *files, QString *error)
{
    if (!RcloneProgram::isRemotePath(remotePath)) {
        *error = RcloneProgram::notARemotePathText(remotePath);
        return false;
    }
    QByteArray output;
    if (!RcloneProgram::run(
            { QStringLiteral("lsjson"), QStringLiteral("--files-only"), QStringLiteral("--no-mimetype"), remotePath },
            &output, error))
        return false;
    bool ok = false;
    *files = RcloneProgram::filesOfListing(output, &ok);
    if (!ok)
        *error = QStringLiteral("rclone's listing of %1 could not be read").arg(remotePath);
    return ok;
}

int fetch(const QString &remoteFile, QString *error)
{
    // A folder of this user's alone (0700): nobody else can put anything where rclone writes.
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        *error = QStringLiteral("no private temporary folder could be made (%1)").arg(folder.errorString());
        return -1;
    }
    const QString local = folder.filePath(QStringLiteral("archive.zip"));
    QByteArray output;
    if (!RcloneProgram::run(
            RcloneProgram::transferArguments() + QStringList { QStringLiteral("copyto"), remoteFile, local }, &output,
            error))
        return -1;
    const Platform::DirectoryHandle opened(folder.path());
    // The folder goes when this returns; the open file lives on until it is closed.
    return Platform::openOwnRegularFile(opened.descriptor(), QStringLiteral("archive.zip"), error).fd;
}

} // namespace RemoteArchives
