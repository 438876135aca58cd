// SPDX-License-Identifier: GPL-3.0-or-later
#include "SourcePaths.h"

#include <QFile>

#include <dirent.h>
#include <glob.h>
#include <sys/stat.h>

namespace Platform {

QList<QByteArray> matchingPaths(const QString &pattern)
{
    glob_t found {};
    QList<QByteArray> paths;
    // Unreadable folders on the way are passed over, as the shell does.
    if (::glob(QFile::encodeName(pattern).constData(), 0, nullptr, &found) == 0) {
        for (std::size_t i = 0; i < found.gl_pathc; ++i)
            paths << QByteArray(found.gl_pathv[i]);
    }
    ::globfree(&found);
    return paths;
}

LinkKind linkKind(const QByteArray &path)
{
    struct stat status
    {
    };
    if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
        return LinkKind::NotALink;
    if (::stat(path.constData(), &status) != 0)
        return LinkKind::Dangling;
    return S_ISDIR(status.st_mode) ? LinkKind::ToFolder : LinkKind::ToOther;
}

bool isSpecialFile(const QByteArray &path)
{
    struct stat status
    {
    };
    if (::stat(path.constData(), &status) != 0)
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

} // namespace Platform
