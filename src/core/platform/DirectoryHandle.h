#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

// An open handle of a folder: what is done through it stays in that folder even when its
// path is later replaced by a link or another folder.
class DirectoryHandle
{
public:
    // Opens `path`; a path that is itself a link is not opened.
    explicit DirectoryHandle(const QString &path);
    ~DirectoryHandle();
    DirectoryHandle(const DirectoryHandle &) = delete;
    DirectoryHandle &operator=(const DirectoryHandle &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    // Why it could not be opened.
    QString error() const { return m_error; }

private:
    int m_fd = -1;
    QString m_error;
};

// The names in the folder of `directoryFd` that are regular files of this user: never a
// link, a folder or anything else, nor another user's file.
QStringList ownRegularFiles(int directoryFd);
// Removes the name from the folder if it still is a regular file of this user; never
// follows a link, never removes a folder. `error` says why on false.
bool removeOwnRegularFile(int directoryFd, const QString &name, QString *error);

} // namespace Platform
