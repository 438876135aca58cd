// SPDX-License-Identifier: GPL-3.0-or-later
#include "LockedFile.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

QString systemError(const QString &fileName, int error)
{
    return QStringLiteral("\"%1\": %2").arg(fileName, QString::fromLocal8Bit(std::strerror(error)));
}

// O_NOFOLLOW makes the open fail when the last part of the path is a link. 0600 applies only to a
// file created here; an existing one keeps its mode. O_CLOEXEC keeps the descriptor from programs
// started later, which would otherwise hold a flock beyond the object's life.
int openOwnerOnly(const QString &fileName, int flags)
{
    int fd = -1;
    do
        fd = ::open(QFile::encodeName(fileName).constData(), flags | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

FileLock::FileLock(const QString &lockFile)
    : m_fd(openOwnerOnly(lockFile, O_RDWR))
{
    if (m_fd < 0)
        m_error = systemError(lockFile, errno);
}

FileLock::~FileLock()
{
    // Closing the only descriptor of the open file releases its lock.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FileLock::lock(Mode mode)
{
    if (m_fd < 0)
        return false;
    int result = -1;
    // flock blocks until the lock is free; a signal arriving meanwhile ends the wait with EINTR,
    // which is no refusal, so it waits again.
    do
        result = ::flock(m_fd, mode == Mode::Shared ? LOCK_SH : LOCK_EX);
    while (result < 0 && errno == EINTR);
    if (result < 0)
        m_error = QStringLiteral("the lock could not be taken: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    return result == 0;
}

qint64 appendLine(const QString &fileName, QByteArrayView line, QString *error)
{
    // Read access is for looking at the last byte below; O_APPEND has the kernel put each write at
    // the end as it is at that moment.
    const int fd = openOwnerOnly(fileName, O_RDWR | O_APPEND);
    if (fd < 0) {
        *error = systemError(fileName, errno);
        return -1;
    }
    QByteArray bytes = line.toByteArray();
    struct stat info
    {
    };
    // Preset to a line break, so an empty file or a failed read adds none. A file ending in "ab"
    // that is given "cd\n" receives "\ncd\n".
    char last = '\n';
    if (::fstat(fd, &info) == 0 && info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n')
        bytes.prepend('\n');
    ssize_t written = -1;
    do
        written = ::write(fd, bytes.constData(), size_t(bytes.size()));
    while (written < 0 && errno == EINTR);
    // Kept now because fstat may overwrite errno before the message is built.
    const int writeError = errno;
    qint64 size = -1;
    // A short write is reported, not continued: the rest could land behind another program's line.
    if (written == bytes.size() && ::fstat(fd, &info) == 0)
        size = info.st_size;
    else
        *error = written < 0 ? systemError(fileName, writeError)
                             : QStringLiteral("\"%1\": only part of a line could be written").arg(fileName);
    ::close(fd);
    return size;
}

} // namespace Platform
