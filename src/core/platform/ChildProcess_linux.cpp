// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildProcess.h"

#include "DirectoryHandle.h"

#include <QProcess>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

void startPacker(QProcess &process, const DirectoryHandle &workFolder, int alsoInherited)
{
    // Runs in the child between fork and exec: only async-signal-safe calls.
    process.setChildProcessModifier([fd = workFolder.descriptor(), alsoInherited] {
        ::setpgid(0, 0);
        ::umask(077);
        ::fcntl(fd, F_SETFD, 0);
        if (alsoInherited >= 0)
            ::fcntl(alsoInherited, F_SETFD, 0);
    });
    process.start();
}

void startInOwnGroup(QProcess &process)
{
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
}

void ignoreBrokenPipes()
{
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace Platform
