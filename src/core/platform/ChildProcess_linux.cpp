// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildProcess.h"

#include "DirectoryHandle.h"

#include <QProcess>

#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Platform {

namespace {

// The signals the runner's stop handler takes (StopSignal_linux.cpp).
constexpr int StopSignals[] = { SIGINT, SIGTERM, SIGHUP };

// What a child gets when the thread that started it is gone: zip removes its temporary file
// on SIGTERM, and so does every program that leaves things half done.
constexpr int DeathSignal = SIGTERM;

// The kernel's layout of a signal action and set, for the raw system calls of the child: the
// C library's sigaction() and sigprocmask() are wrapped by sanitizers, whose bookkeeping the
// child must not touch while it still shares our memory.
struct KernelSignalAction
{
    void (*handler)(int);
    unsigned long flags;
    void (*restorer)();
    std::uint64_t mask;
};

constexpr std::uint64_t stopSignalBits()
{
    std::uint64_t bits = 0;
    for (const int signal : StopSignals)
        bits |= std::uint64_t { 1 } << (signal - 1);
    return bits;
}

void setDisposition(int signal, void (*handler)(int)) noexcept
{
    const KernelSignalAction action { handler, 0, nullptr, 0 };
    ::syscall(SYS_rt_sigaction, signal, &action, nullptr, sizeof action.mask);
}

// Between fork and exec, in the child, which runs on our memory and stack (Qt starts
// children with vfork semantics): raw system calls only. The stop signals were blocked
// before the start, so our handler never runs here.
void prepareChild(pid_t parent) noexcept
{
    // Ignoring a signal drops it where it is pending: a stop sent to our group before the
    // child left it was meant for us, not for the child.
    for (const int signal : StopSignals)
        setDisposition(signal, SIG_IGN);
    // A group of its own: a terminal's Ctrl-C or a stop sent to our whole group reaches only
    // us, and we decide what becomes of the child.
    ::syscall(SYS_setpgid, 0, 0);
    // Nothing may outlive us, not even our kill -9.
    ::syscall(SYS_prctl, PR_SET_PDEATHSIG, DeathSignal, 0, 0, 0);
    for (const int signal : StopSignals)
        setDisposition(signal, SIG_DFL);
    const std::uint64_t blocked = stopSignalBits();
    ::syscall(SYS_rt_sigprocmask, SIG_UNBLOCK, &blocked, nullptr, sizeof blocked);
    // We ended before the death signal was asked for: it comes now.
    if (::syscall(SYS_getppid) != parent)
        ::syscall(SYS_kill, ::syscall(SYS_getpid), DeathSignal);
}

// Starts `process` with `modifier` run in the child after prepareChild, the stop signals
// blocked in this thread meanwhile.
void startChild(QProcess &process, std::function<void()> modifier)
{
    process.setChildProcessModifier([parent = ::getpid(), modifier = std::move(modifier)] {
        prepareChild(parent);
        if (modifier)
            modifier();
    });
    sigset_t stops;
    sigemptyset(&stops);
    for (const int signal : StopSignals)
        sigaddset(&stops, signal);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &stops, &previous);
    process.start();
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

} // namespace

void startPacker(QProcess &process, const DirectoryHandle &workFolder, int output, int alsoInherited)
{
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    startChild(process, [fd = workFolder.descriptor(), output, alsoInherited] {
        ::syscall(SYS_umask, 077);
        // Over what QProcess set up; both ends of the pipe are closed at the exec.
        ::syscall(SYS_dup3, output, STDOUT_FILENO, 0);
        ::syscall(SYS_dup3, output, STDERR_FILENO, 0);
        ::syscall(SYS_fcntl, fd, F_SETFD, 0);
        if (alsoInherited >= 0)
            ::syscall(SYS_fcntl, alsoInherited, F_SETFD, 0);
    });
}

void startInOwnGroup(QProcess &process, int alsoInherited)
{
    if (alsoInherited < 0) {
        startChild(process, {});
        return;
    }
    startChild(process, [alsoInherited] { ::syscall(SYS_fcntl, alsoInherited, F_SETFD, 0); });
}

QString archiveTestCommand()
{
    // zip runs the test through the shell, which is replaced by the test itself; that dies
    // with zip as zip dies with us.
    return QStringLiteral("exec setpriv --pdeathsig KILL unzip -tqq");
}

void ignoreBrokenPipes()
{
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace Platform
