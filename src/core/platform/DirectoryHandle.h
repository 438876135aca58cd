// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileSystem.h"
#include "OpenFile.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Platform {

// What a file system entry is, whatever names it has had: its device and inode, and its
// birth time (nanoseconds; 0 where the file system keeps none), which tells it apart from a
// later entry given the same inode.
struct FileId
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 birth = 0;
    friend bool operator==(const FileId &, const FileId &) = default;
};

// An open folder. Names inside it are resolved against the folder itself, so whoever may
// rename entries around it (another user of a shared destination) cannot re-point what a
// later step works on: a name that has become a link is never followed, a folder renamed
// away is still the one this handle holds.
class DirectoryHandle
{
public:
    DirectoryHandle() = default;
    // Opens `path`, following links on the way as the user's own choice of folder.
    explicit DirectoryHandle(const QString &path);
    ~DirectoryHandle();
    DirectoryHandle(DirectoryHandle &&other) noexcept;
    DirectoryHandle &operator=(DirectoryHandle &&other) noexcept;
    DirectoryHandle(const DirectoryHandle &) = delete;
    DirectoryHandle &operator=(const DirectoryHandle &) = delete;

    bool isValid() const { return m_fd >= 0; }
    // Why the last step failed, in the system's words.
    QString errorString() const { return m_error; }
    // The descriptor, for a child process that inherits it (see startPacker).
    int descriptor() const { return m_fd; }
    // `name` inside this folder as a child process that inherits the descriptor reaches it.
    QString childPath(const QString &name) const;

    // Makes the folder `name` (0700) and opens it. Invalid unless what was opened is a new,
    // empty, private folder owned as the new files of this process are here: a folder put
    // in its place by someone else between the two steps is never taken.
    DirectoryHandle makePrivateFolder(const QString &name) const;
    // Opens the folder `name`; a link there is not followed.
    DirectoryHandle openFolder(const QString &name) const;
    // The owner new files of this process get in this folder (not always this process's
    // user: a root-squashed or uid-mapped mount gives them another); false when no file can
    // be made here.
    bool ownerOfNewFiles(uint *owner) const;
    // The owner of the folder itself.
    uint ownerId() const;
    // The folder itself; none when it cannot be told.
    std::optional<FileId> id() const;
    // The folder at `name`, looked at without following a link; none when a link or
    // anything but a folder stands there.
    std::optional<FileId> folderIdAt(const QByteArray &name) const;

    enum class EntryType { Folder, Other, Unknown };
    // Calls `visit` with the name and type of every entry but "." and "..", in the order the
    // file system lists them, as the listing gives them: no entry is looked at on its own.
    void forEachEntry(const std::function<void(const QByteArray &name, EntryType type)> &visit) const;
    // A regular file, not a link, stands at `name`.
    bool holdsFile(const QString &name) const;
    // Opens the regular file `name` of this process's user for reading; a link, a folder, a
    // FIFO or another user's file there is never opened (invalid, with the reason).
    OpenFile openOwnRegularFile(const QString &name) const;
    // Opens the regular file `name` for reading and writing; never through a link.
    OpenFile openFileForUpdate(const QString &name) const;
    // Makes the new file `name` (0600); never where anything stands already.
    OpenFile createFile(const QString &name) const;
    // Makes the link `name` leading to `target`.
    bool makeLink(const QString &name, const QString &target) const;
    // Removes the file or link `name` (never what a link leads to).
    bool removeFile(const QString &name) const;
    // Removes everything inside the folder, folders inside it through handles of their own.
    void removeContents() const;
    // Removes the folder `name` when it is still `folder` and is empty.
    bool removeFolderIfSame(const QString &name, const DirectoryHandle &folder) const;
    // Removes this folder, when empty, from wherever it stands now (someone may have
    // renamed it): its place is looked up, opened and checked to be this folder. False when
    // it could not be removed.
    bool removeWhereItIsNow() const;
    // Moves `name` to `toName` in `to` unless something already stands there: never
    // replaces an entry, never follows a link at either name.
    RenameOutcome moveWithoutReplacing(
        const QString &name, const DirectoryHandle &to, const QString &toName, QString *error) const;

private:
    explicit DirectoryHandle(int fd)
        : m_fd(fd)
    {
    }
    void close();

    int m_fd = -1;
    mutable QString m_error;
};

// The names in the folder of `directoryFd` that start with `namePrefix` and are regular files
// of this user: never a link, a folder or anything else, nor another user's file. Only names
// with the prefix are looked at, so a crowded folder costs its listing, not a status each.
QStringList ownRegularFiles(int directoryFd, QByteArrayView namePrefix = {});
// Removes the name from the folder if it still is a regular file of this user; never
// follows a link, never removes a folder. `error` says why on false.
bool removeOwnRegularFile(int directoryFd, const QString &name, QString *error);

// A file opened for reading, with what its status said at the opening.
struct OpenedFile
{
    int fd = -1;
    qint64 size = 0;
    // The last change, in milliseconds since the epoch.
    qint64 modified = 0;
};
// Opens `name` in the folder of `directoryFd` for reading when it is a regular file of this
// user, never following a link; fd -1 with `error` otherwise. The caller closes the fd
// (closeFile).
OpenedFile openOwnRegularFile(int directoryFd, const QString &name, QString *error);
void closeFile(int fd);

} // namespace Platform
