/*
 * Runs a program to its end and tells how it ended. File actions first lay out the child's
 * standard streams, then posix_spawn starts it with argument and environment arrays built from Qt
 * texts. With an output callback both output streams come back through one pipe, read until it
 * closes; without one they go to /dev/null. Only then is the child waited for and its status
 * turned into the outcome.
 */
#include "ProgramRun.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Platform {

namespace {

// Encoded texts and the null-terminated pointer array exec wants.
class CStringList
{
public:
    CStringList(const QString &first, const QStringList &rest)
    {
        // A null first text adds no entry, which is how the environment array is made; an empty
        // text that is not null would add one.
        if (!first.isNull())
            m_texts.push_back(QFile::encodeName(first));
        for (const QString &text : rest)
            m_texts.push_back(QFile::encodeName(text));
        // Taken once all texts are in place: the pointers lead into m_texts and hold only as long
        // as this object does.
        for (QByteArray &text : m_texts)
            m_pointers.push_back(text.data());
        m_pointers.push_back(nullptr);
    }
    char **data() { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_texts;
    std::vector<char *> m_pointers;
};

class FileActions
{
public:
    FileActions() { posix_spawn_file_actions_init(&m_actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&m_actions); }
    FileActions(const FileActions &) = delete;
    FileActions &operator=(const FileActions &) = delete;
    posix_spawn_file_actions_t *get() { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

void readAll(int fd, const std::function<void(const QByteArray &)> &onOutput)
{
    char buffer[4096];
    for (;;) {
        // 0 means that no write end of the pipe is open any more; a read broken off by a signal is
        // tried again.
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0)
            onOutput(QByteArray(buffer, count));
        else if (count == 0 || errno != EINTR)
            return;
    }
}

} // namespace

ProgramOutcome runProgram(const QString &program, const QStringList &arguments, const QStringList &environment,
    const std::function<void(const QByteArray &)> &onOutput)
{
    ProgramOutcome outcome;
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    int pipeFds[2] = { -1, -1 };
    if (onOutput) {
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
            outcome.error = QString::fromLocal8Bit(std::strerror(errno));
            return outcome;
        }
        // The copies made by dup2 lack close-on-exec, so they outlive the exec while the pipe's
        // own descriptors do not.
        posix_spawn_file_actions_adddup2(actions.get(), pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(actions.get(), pipeFds[1], STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(actions.get(), STDOUT_FILENO, STDERR_FILENO);
    }

    CStringList argv(program, arguments);
    CStringList envp(QString(), environment);
    pid_t pid = -1;
    const int spawnError = posix_spawn(&pid, argv.data()[0], actions.get(), nullptr, argv.data(), envp.data());
    // Our write end must be closed before reading: while it is open the pipe never comes to its
    // end, and readAll() would not return.
    if (onOutput) {
        ::close(pipeFds[1]);
        if (spawnError == 0)
            readAll(pipeFds[0], onOutput);
        ::close(pipeFds[0]);
    }
    if (spawnError != 0) {
        outcome.error = QString::fromLocal8Bit(std::strerror(spawnError));
        return outcome;
    }

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    if (WIFEXITED(status)) {
        outcome.kind = ProgramOutcome::Exited;
        outcome.exitStatus = WEXITSTATUS(status);
    } else {
        outcome.kind = ProgramOutcome::Crashed;
    }
    return outcome;
}

} // namespace Platform
