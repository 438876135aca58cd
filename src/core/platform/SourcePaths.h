// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What the packer will meet at a source path, looked at the way it looks.
namespace Platform {

// The paths that `pattern` matches by the shell's rules (a leading "." only matched by
// itself), sorted, as the file system names them: not always valid text. None when nothing
// matches.
QList<QByteArray> matchingPaths(const QString &pattern);

enum class LinkKind {
    NotALink,
    ToFolder,
    // To a file, a FIFO or anything else that is there.
    ToOther,
    // To nothing that is there.
    Dangling,
};
LinkKind linkKind(const QByteArray &path);

// A FIFO, a socket or a device: nothing a ZIP archive can hold. Following a link: zip meets
// one as such only where it follows links.
bool isSpecialFile(const QByteArray &path);

// Whether this user can list the folder at `path` (following links).
bool canListFolder(const QByteArray &path);

// The first path under `paths` (the packer's source arguments, walked as it walks them:
// links inside not followed) that this user could not read: a file it may not open, a
// folder it may not list or enter, or an entry that vanished or cannot be looked at. Empty
// when everything can be read. Reads no file; costs a look at every entry.
QString firstUnreadablePath(const QStringList &paths);

} // namespace Platform
