// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileSystem.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// The first line of `path` made of letters and digits only, or "".
QString idFrom(const char *path)
{
    // A file that cannot be opened and an empty one both give "", so callers need only the one
    // check.
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString id = QString::fromLatin1(file.readLine().trimmed());
    // boot_id is written as a UUID with dashes. Without them the id can't be confused with the "-"
    // that separates the parts of the tag.
    id.remove(u'-');
    for (const QChar c : std::as_const(id)) {
        if (!c.isLetterOrNumber() || c.unicode() > 127)
            return {};
    }
    return id;
}

} // namespace

QString machineId()
{
    // Settled once, so the tag stays the same for the life of the process. boot_id steps in when
    // machine-id gives nothing usable: it changes with every boot, yet all processes running on
    // this kernel read the same one.
    static const QString machine = []() -> QString {
        QString id = idFrom("/etc/machine-id");
        if (id.isEmpty())
            id = idFrom("/proc/sys/kernel/random/boot_id");
        return id.isEmpty() ? QStringLiteral("unknown") : id;
    }();
    return machine;
}

quint64 pidNamespaceId()
{
    static const quint64 space = [] {
        struct stat pidNamespace = {};
        // stat follows the link to the namespace itself, whose inode number is the same for every
        // process inside it. 0 stands for a failed lookup.
        return ::stat("/proc/self/ns/pid", &pidNamespace) == 0 ? quint64(pidNamespace.st_ino) : quint64(0);
    }();
    return space;
}

QString localInstancePrefix()
{
    return machineId() + u'-' + QString::number(pidNamespaceId()) + u'-';
}

QString processInstanceTag()
{
    return localInstancePrefix() + QString::number(::getpid());
}

bool processExists(qint64 pid)
{
    // Signal 0 delivers nothing and only checks the target. EPERM means the process exists but
    // belongs to someone else. Zero and negative ids are kept out because kill takes them as
    // process groups.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

qint64 bytesWrittenBy(qint64 pid)
{
    QFile io(QStringLiteral("/proc/%1/io").arg(pid));
    if (pid <= 0 || !io.open(QIODevice::ReadOnly))
        return -1;
    // "wchar" counts what was handed to write calls, pipes included, so "wchar: 5120" gives 5120.
    static const QByteArray key = QByteArrayLiteral("wchar: ");
    for (QByteArray line = io.readLine(); !line.isEmpty(); line = io.readLine()) {
        if (line.startsWith(key)) {
            bool ok = false;
            const qint64 written = line.sliced(key.size()).trimmed().toLongLong(&ok);
            return ok ? written : -1;
        }
    }
    return -1;
}

QString processStartMark(qint64 pid)
{
    static const QString boot = idFrom("/proc/sys/kernel/random/boot_id");
    if (pid <= 0)
        return {};
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    // "PID (NAME) STATE ...": the name may hold anything, ")" and blanks too, so the fields
    // are counted from its last ")"; the start time is the 22nd field.
    const QByteArray line = stat.readAll();
    const qsizetype nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return {};
    const QList<QByteArray> fields = line.sliced(nameEnd + 1).simplified().split(' ');
    // The list begins after the name with field 3, the state, at index 0, so field 22 is at index
    // 19. A shorter line yields an empty value there, which fails the conversion and returns an
    // empty mark.
    constexpr qsizetype startTimeAfterName = 22 - 3;
    bool ok = false;
    const quint64 ticks = fields.value(startTimeAfterName).toULongLong(&ok);
    return ok ? boot + u'-' + QString::number(ticks) : QString();
}

bool isPrivateDirectory(const QString &path)
{
    // lstat reports a link as a link, which then fails S_ISDIR. Mode 0700 passes, 0750 does not.
    struct stat info = {};
    // Without a trailing "/", which would follow a link.
    return ::lstat(QFile::encodeName(QDir::cleanPath(path)).constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == ::geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace Platform
