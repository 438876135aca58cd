// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RcloneProgram.h"

#include <QList>
#include <QString>

// Reading what a remote holds, to the end before anything is done with it: synchronous, for
// work off the main thread and for the runner's commands.
namespace RemoteArchives {

// The files of the remote folder `remotePath`; false with rclone's reason in `error`.
bool list(const QString &remotePath, QList<RcloneProgram::RemoteFile> *files, QString *error);
// Fetches `remoteFile` whole into a private temporary file (`rclone copyto`) and opens it for
// reading; the file has no name any more once open. -1 with `error` when it fails: nothing
// is ever read from a transfer still going, of a length not yet known.
int fetch(const QString &remoteFile, QString *error);

} // namespace RemoteArchives
