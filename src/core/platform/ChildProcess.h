// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QProcess;

namespace Platform {

class DirectoryHandle;

// Every child starts in a process group of its own: a terminal's Ctrl-C or a stop sent to our
// whole group then reaches only us, and we decide what becomes of the runs. It ends when we
// end, however we end (even killed outright), and never runs our stop handler.

// Starts the packer `process`. It inherits `workFolder` (reached as workFolder.childPath())
// and makes every file owner-only, whatever our umask: an archive may hold files that only
// their owner could read.
// Its standard output and error go to `output` (OutputPipe::writeDescriptor()), not to
// `process`. It also inherits `alsoInherited` when that is 0 or more, at the same number.
void startPacker(QProcess &process, const DirectoryHandle &workFolder, int output, int alsoInherited = -1);
// Starts `process` (a program of the user's, rclone). It also inherits `alsoInherited` when
// that is 0 or more, at the same number.
void startInOwnGroup(QProcess &process, int alsoInherited = -1);

// The command zip is given to test an archive (-TT): unzip, ending when zip ends.
QString archiveTestCommand();

// A closed standard output or error must end nothing: writes to it fail instead.
void ignoreBrokenPipes();

} // namespace Platform
