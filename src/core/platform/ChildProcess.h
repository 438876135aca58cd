// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QProcess;

namespace Platform {

class DirectoryHandle;

// Starts the packer `process` in a process group of its own: a terminal's Ctrl-C or a stop
// sent to our whole group then reaches only us, and we decide what becomes of the runs. It
// inherits `workFolder` (reached as workFolder.childPath()) and makes every file owner-only,
// whatever our umask: an archive may hold files that only their owner could read. It also
// inherits `alsoInherited` when that is 0 or more, at the same number.
void startPacker(QProcess &process, const DirectoryHandle &workFolder, int alsoInherited = -1);
// Starts `process` in a process group of its own, for the same reason.
void startInOwnGroup(QProcess &process);

// A closed standard output or error must end nothing: writes to it fail instead.
void ignoreBrokenPipes();

} // namespace Platform
