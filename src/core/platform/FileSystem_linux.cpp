#include "FileSystem.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Platform {

namespace {

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

RenameOutcome renameWithoutReplacing(const QString &from, const QString &to, QString *error)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return RenameOutcome::Renamed;
    if (errno == EEXIST)
        return RenameOutcome::TargetExists;
    if (errno != EINVAL && errno != ENOSYS) {
        *error = errorText(errno);
        return RenameOutcome::Failed;
    }
    // A file system without no-replace renames (some network ones): a hard link fails
    // just as surely when the name is taken.
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return RenameOutcome::Renamed;
    }
    if (errno == EEXIST)
        return RenameOutcome::TargetExists;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) {
        *error = errorText(errno);
        return RenameOutcome::Failed;
    }
    // Nor hard links (FAT sticks): claim the name with a new file of our own, then put the
    // archive in its place; a rename replaces the entry and never follows a link.
    const int placeholder = ::open(target.constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (placeholder < 0) {
        if (errno == EEXIST)
            return RenameOutcome::TargetExists;
        *error = errorText(errno);
        return RenameOutcome::Failed;
    }
    ::close(placeholder);
    if (::rename(source.constData(), target.constData()) == 0)
        return RenameOutcome::Renamed;
    *error = errorText(errno);
    ::unlink(target.constData());
    return RenameOutcome::Failed;
}

uint currentUserId()
{
    return ::getuid();
}

qint64 currentProcessId()
{
    return ::getpid();
}

bool processExists(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

} // namespace Platform
