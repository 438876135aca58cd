// SPDX-License-Identifier: GPL-3.0-or-later
#include "DirectoryHandle.h"

#include "core/common/RandomKey.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Platform {

namespace {

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray encoded(const QString &name)
{
    return QFile::encodeName(name);
}

bool statAt(int dirFd, const char *name, struct stat *info)
{
    return ::fstatat(dirFd, name, info, AT_SYMLINK_NOFOLLOW) == 0;
}

// Looked at without following a link.
bool isOwnRegularFile(int directoryFd, const char *name)
{
    struct stat info = {};
    return statAt(directoryFd, name, &info) && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

// Calls `visit` with the name and entry type of everything in the folder of `directoryFd`
// but "." and "..". The listing reads through a descriptor of its own (fdopendir takes over
// the one it is given), from the start.
template<typename Visit> void listEntries(int directoryFd, Visit visit)
{
    const int fd = ::openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR *dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        visit(name, entry->d_type);
    }
    ::closedir(dir);
}

// The folder at `name` in the folder of `directoryFd` (`flags` as statx takes them); none
// when anything else stands there.
std::optional<FileId> folderId(int directoryFd, const char *name, int flags)
{
    struct statx info = {};
    if (::statx(directoryFd, name, flags, STATX_TYPE | STATX_INO | STATX_BTIME, &info) != 0 || !S_ISDIR(info.stx_mode))
        return std::nullopt;
    const qint64 birth = (info.stx_mask & STATX_BTIME) != 0
        ? qint64(info.stx_btime.tv_sec) * 1'000'000'000 + info.stx_btime.tv_nsec
        : 0;
    return FileId { (quint64(info.stx_dev_major) << 32) | info.stx_dev_minor, quint64(info.stx_ino), birth };
}

} // namespace

DirectoryHandle::DirectoryHandle(const QString &path)
    : m_fd(::open(encoded(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (m_fd < 0)
        m_error = errorText(errno);
}

DirectoryHandle::~DirectoryHandle()
{
    close();
}

DirectoryHandle::DirectoryHandle(DirectoryHandle &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_error(std::move(other.m_error))
{
}

DirectoryHandle &DirectoryHandle::operator=(DirectoryHandle &&other) noexcept
{
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_error = std::move(other.m_error);
    }
    return *this;
}

void DirectoryHandle::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

QString DirectoryHandle::childPath(const QString &name) const
{
    return QStringLiteral("/proc/self/fd/%1/").arg(m_fd) + name;
}

DirectoryHandle DirectoryHandle::makePrivateFolder(const QString &name) const
{
    DirectoryHandle folder;
    uint owner = 0;
    if (!ownerOfNewFiles(&owner)) {
        folder.m_error = m_error;
        return folder;
    }
    const QByteArray entry = encoded(name);
    if (::mkdirat(m_fd, entry.constData(), 0700) != 0) {
        folder.m_error = errorText(errno);
        return folder;
    }
    folder = openFolder(name);
    struct stat info = {};
    // Only this process's user (or root) can make a folder of that owner; the mode and the
    // two links of an empty folder are what mkdirat gave it.
    if (folder.isValid()
        && (::fstat(folder.m_fd, &info) != 0 || info.st_uid != owner || (info.st_mode & 07777) != 0700
            || info.st_nlink != 2)) {
        folder.close();
        folder.m_error = QStringLiteral("the new folder was replaced by someone else");
    }
    return folder;
}

DirectoryHandle DirectoryHandle::openFolder(const QString &name) const
{
    DirectoryHandle folder(::openat(m_fd, encoded(name).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.isValid())
        folder.m_error = errorText(errno);
    return folder;
}

bool DirectoryHandle::ownerOfNewFiles(uint *owner) const
{
    // A name nobody can guess, so nobody can have put anything there.
    const QByteArray probe = encoded(QStringLiteral(".corvalent-probe-") + unpredictableKey(12));
    const int fd = ::openat(m_fd, probe.constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_error = errorText(errno);
        return false;
    }
    struct stat info = {};
    const bool known = ::fstat(fd, &info) == 0;
    ::close(fd);
    ::unlinkat(m_fd, probe.constData(), 0);
    *owner = info.st_uid;
    if (!known)
        m_error = errorText(errno);
    return known;
}

uint DirectoryHandle::ownerId() const
{
    struct stat info = {};
    return ::fstat(m_fd, &info) == 0 ? info.st_uid : uint(-1);
}

std::optional<FileId> DirectoryHandle::id() const
{
    return folderId(m_fd, "", AT_EMPTY_PATH);
}

std::optional<FileId> DirectoryHandle::folderIdAt(const QByteArray &name) const
{
    return folderId(m_fd, name.constData(), AT_SYMLINK_NOFOLLOW);
}

void DirectoryHandle::forEachEntry(const std::function<void(const QByteArray &, EntryType)> &visit) const
{
    listEntries(m_fd, [&visit](const char *name, unsigned char type) {
        visit(QByteArray(name),
            type == DT_DIR           ? EntryType::Folder
                : type == DT_UNKNOWN ? EntryType::Unknown
                                     : EntryType::Other);
    });
}

bool DirectoryHandle::holdsFile(const QString &name) const
{
    struct stat info = {};
    return statAt(m_fd, encoded(name).constData(), &info) && S_ISREG(info.st_mode);
}

OpenFile DirectoryHandle::openOwnRegularFile(const QString &name) const
{
    QString error;
    const OpenedFile opened = Platform::openOwnRegularFile(m_fd, name, &error);
    return opened.fd < 0 ? OpenFile(-1, error) : OpenFile(opened.fd);
}

OpenFile DirectoryHandle::openFileForUpdate(const QString &name) const
{
    OpenFile file(::openat(m_fd, encoded(name).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.isValid())
        return OpenFile(-1, errorText(errno));
    struct stat info = {};
    if (::fstat(file.descriptor(), &info) != 0 || !S_ISREG(info.st_mode))
        return OpenFile(-1, QStringLiteral("not a regular file"));
    return file;
}

OpenFile DirectoryHandle::createFile(const QString &name) const
{
    const int fd
        = ::openat(m_fd, encoded(name).constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    return fd >= 0 ? OpenFile(fd) : OpenFile(-1, errorText(errno));
}

bool DirectoryHandle::makeLink(const QString &name, const QString &target) const
{
    if (::symlinkat(encoded(target).constData(), m_fd, encoded(name).constData()) == 0)
        return true;
    m_error = errorText(errno);
    return false;
}

bool DirectoryHandle::removeFile(const QString &name) const
{
    return ::unlinkat(m_fd, encoded(name).constData(), 0) == 0;
}

void DirectoryHandle::removeContents() const
{
    forEachEntry([this](const QByteArray &name, EntryType type) {
        struct stat info = {};
        const bool folder = type == EntryType::Folder
            || (type == EntryType::Unknown && statAt(m_fd, name.constData(), &info) && S_ISDIR(info.st_mode));
        if (!folder) {
            ::unlinkat(m_fd, name.constData(), 0);
            return;
        }
        const DirectoryHandle inner = openFolder(QFile::decodeName(name));
        if (inner.isValid()) {
            inner.removeContents();
            ::unlinkat(m_fd, name.constData(), AT_REMOVEDIR);
        }
    });
}

bool DirectoryHandle::removeFolderIfSame(const QString &name, const DirectoryHandle &folder) const
{
    struct stat here = {};
    struct stat held = {};
    const QByteArray entry = encoded(name);
    if (!statAt(m_fd, entry.constData(), &here) || ::fstat(folder.m_fd, &held) != 0 || here.st_dev != held.st_dev
        || here.st_ino != held.st_ino)
        return false;
    // Only an empty folder can go, so even a swap in this instant loses nothing.
    return ::unlinkat(m_fd, entry.constData(), AT_REMOVEDIR) == 0;
}

bool DirectoryHandle::removeWhereItIsNow() const
{
    const QString place = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(m_fd)).symLinkTarget();
    if (!place.startsWith(u'/'))
        return false;
    const DirectoryHandle parent(QFileInfo(place).path());
    return parent.isValid() && parent.removeFolderIfSame(QFileInfo(place).fileName(), *this);
}

RenameOutcome DirectoryHandle::moveWithoutReplacing(
    const QString &name, const DirectoryHandle &to, const QString &toName, QString *error) const
{
    const QByteArray source = encoded(name);
    const QByteArray target = encoded(toName);
    if (::renameat2(m_fd, source.constData(), to.m_fd, target.constData(), RENAME_NOREPLACE) == 0)
        return RenameOutcome::Renamed;
    if (errno == EEXIST)
        return RenameOutcome::TargetExists;
    if (errno != EINVAL && errno != ENOSYS) {
        *error = errorText(errno);
        return RenameOutcome::Failed;
    }
    // A file system without no-replace renames (some network ones): a hard link fails
    // just as surely when the name is taken.
    if (::linkat(m_fd, source.constData(), to.m_fd, target.constData(), 0) == 0) {
        ::unlinkat(m_fd, source.constData(), 0);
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
    const int placeholder
        = ::openat(to.m_fd, target.constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (placeholder < 0) {
        if (errno == EEXIST)
            return RenameOutcome::TargetExists;
        *error = errorText(errno);
        return RenameOutcome::Failed;
    }
    ::close(placeholder);
    if (::renameat(m_fd, source.constData(), to.m_fd, target.constData()) == 0)
        return RenameOutcome::Renamed;
    *error = errorText(errno);
    ::unlinkat(to.m_fd, target.constData(), 0);
    return RenameOutcome::Failed;
}

QStringList ownRegularFiles(int directoryFd, QByteArrayView namePrefix)
{
    QStringList names;
    listEntries(directoryFd, [directoryFd, namePrefix, &names](const char *name, unsigned char type) {
        if ((type == DT_REG || type == DT_UNKNOWN) && QByteArrayView(name).startsWith(namePrefix)
            && isOwnRegularFile(directoryFd, name))
            names << QFile::decodeName(name);
    });
    return names;
}

bool removeOwnRegularFile(int directoryFd, const QString &name, QString *error)
{
    const QByteArray entry = encoded(name);
    if (name.isEmpty() || name.contains(u'/') || !isOwnRegularFile(directoryFd, entry.constData())) {
        *error = QStringLiteral("\"%1\" is not a file of this user").arg(name);
        return false;
    }
    // Without AT_REMOVEDIR a folder is never removed, and a link put in its place since the
    // look is removed as a link, never what it leads to.
    if (::unlinkat(directoryFd, entry.constData(), 0) != 0) {
        *error = QStringLiteral("\"%1\": %2").arg(name, errorText(errno));
        return false;
    }
    return true;
}

OpenedFile openOwnRegularFile(int directoryFd, const QString &name, QString *error)
{
    const QByteArray entry = encoded(name);
    OpenedFile file;
    if (name.isEmpty() || name.contains(u'/')) {
        *error = QStringLiteral("\"%1\" is not a file name").arg(name);
        return file;
    }
    // O_NONBLOCK: a FIFO put in the file's place must not hold the opening.
    const int fd = ::openat(directoryFd, entry.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *error = QStringLiteral("\"%1\": %2").arg(name, errorText(errno));
        return file;
    }
    // Judged on what was opened, not on the name, which may have been replaced meanwhile.
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        *error = QStringLiteral("\"%1\" is not a file of this user").arg(name);
        return file;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.fd = fd;
    file.size = info.st_size;
    file.modified = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    return file;
}

void closeFile(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

} // namespace Platform
