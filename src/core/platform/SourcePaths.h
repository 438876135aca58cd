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

} // namespace Platform
