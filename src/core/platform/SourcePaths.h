// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the packer will meet at a source path, looked at the way it looks.
namespace Platform {

// The paths that `pattern` matches by the shell's rules (a leading "." only matched by
// itself), sorted; none when nothing matches.
QStringList matchingPaths(const QString &pattern);

// A FIFO, a socket or a device: nothing a ZIP archive can hold. Not following a link.
bool isSpecialFile(const QByteArray &path);

// Whether this user can list the folder at `path` (following links).
bool canListFolder(const QByteArray &path);

// The first path under `paths` (the packer's source arguments, walked as it walks them:
// links inside not followed) that this user could not read: a file it may not open, a
// folder it may not list or enter, or an entry that vanished or cannot be looked at. Empty
// when everything can be read. Reads no file; costs a look at every entry.
QString firstUnreadablePath(const QStringList &paths);

} // namespace Platform
