#include "ChildProcess.h"

#include <QProcess>

#include <csignal>
#include <unistd.h>

namespace Platform {

void startInOwnProcessGroup(QProcess &process)
{
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
}

void ignoreBrokenPipes()
{
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace Platform
