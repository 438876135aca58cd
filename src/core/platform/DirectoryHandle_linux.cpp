#include "DirectoryHandle.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Looked at without following a link.
bool isOwnRegularFile(int directoryFd, const char *name)
{
    struct stat status
    {
    };
    return ::fstatat(directoryFd, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode)
        && status.st_uid == ::geteuid();
}

} // namespace

DirectoryHandle::DirectoryHandle(const QString &path)
{
    QString bare = path;
    // A trailing "/" would have the last link followed.
    while (bare.size() > 1 && bare.endsWith(u'/'))
        bare.chop(1);
    m_fd = ::open(QFile::encodeName(bare).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd < 0)
        m_error = errorText(errno);
}

DirectoryHandle::~DirectoryHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QStringList ownRegularFiles(int directoryFd)
{
    QStringList names;
    // fdopendir takes over the descriptor it is given: a copy of its own, which still reads
    // the same folder.
    const int listing = ::openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return names;
    DIR *directory = ::fdopendir(listing);
    if (directory == nullptr) {
        ::close(listing);
        return names;
    }
    while (const dirent *entry = ::readdir(directory)) {
        if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN)
            continue;
        if (isOwnRegularFile(directoryFd, entry->d_name))
            names << QFile::decodeName(entry->d_name);
    }
    ::closedir(directory);
    return names;
}

bool removeOwnRegularFile(int directoryFd, const QString &name, QString *error)
{
    const QByteArray encoded = QFile::encodeName(name);
    if (name.isEmpty() || name.contains(u'/') || !isOwnRegularFile(directoryFd, encoded.constData())) {
        *error = QStringLiteral("\"%1\" is not a file of this user").arg(name);
        return false;
    }
    // Without AT_REMOVEDIR a folder is never removed, and a link put in its place since the
    // look is removed as a link, never what it leads to.
    if (::unlinkat(directoryFd, encoded.constData(), 0) != 0) {
        *error = QStringLiteral("\"%1\": %2").arg(name, errorText(errno));
        return false;
    }
    return true;
}

} // namespace Platform
