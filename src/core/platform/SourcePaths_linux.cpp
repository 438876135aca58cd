// SPDX-License-Identifier: GPL-3.0-or-later
#include "SourcePaths.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <fts.h>
#include <unistd.h>

#include <glob.h>
#include <sys/stat.h>
#include <vector>

namespace Platform {

QStringList matchingPaths(const QString &pattern)
{
    glob_t found {};
    QStringList paths;
    // Unreadable folders on the way are passed over, as the shell does.
    if (::glob(QFile::encodeName(pattern).constData(), 0, nullptr, &found) == 0) {
        for (std::size_t i = 0; i < found.gl_pathc; ++i)
            paths << QFile::decodeName(found.gl_pathv[i]);
    }
    ::globfree(&found);
    return paths;
}

bool isSpecialFile(const QByteArray &path)
{
    struct stat status
    {
    };
    if (::lstat(path.constData(), &status) != 0)
        return false;
    return S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode) || S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode);
}

bool canListFolder(const QByteArray &path)
{
    DIR *folder = ::opendir(path.constData());
    if (folder == nullptr)
        return false;
    ::closedir(folder);
    return true;
}

QString firstUnreadablePath(const QStringList &paths)
{
    if (paths.isEmpty())
        return {};
    std::vector<QByteArray> encoded;
    for (const QString &path : paths)
        encoded.push_back(QFile::encodeName(path));
    std::vector<char *> arguments;
    for (QByteArray &path : encoded)
        arguments.push_back(path.data());
    arguments.push_back(nullptr);
    // The arguments themselves are followed (an item given with "/" is a link to a folder
    // that zip packs as that folder), links inside them are not (zip stores them as links).
    FTS *walk = ::fts_open(arguments.data(), FTS_PHYSICAL | FTS_COMFOLLOW | FTS_NOCHDIR, nullptr);
    if (walk == nullptr)
        return paths.constFirst();
    QString unreadable;
    while (const FTSENT *entry = ::fts_read(walk)) {
        bool readable = true;
        switch (entry->fts_info) {
        case FTS_DNR:
        case FTS_ERR:
        case FTS_NS:
            readable = false;
            break;
        case FTS_D:
            readable = ::faccessat(AT_FDCWD, entry->fts_accpath, R_OK | X_OK, AT_EACCESS) == 0;
            break;
        case FTS_F:
            readable = ::faccessat(AT_FDCWD, entry->fts_accpath, R_OK, AT_EACCESS) == 0;
            break;
        default:
            break;
        }
        if (!readable) {
            unreadable = QFile::decodeName(entry->fts_path);
            break;
        }
    }
    ::fts_close(walk);
    return unreadable;
}

} // namespace Platform
