// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/DirectoryHandle.h"

#include <QString>

// A private folder (mode 0700) inside a destination, where the engine's runs write their
// archives and zip's temporary files: nobody else can plant a link at an archive's name,
// block it or read an archive before it is done. A finished archive is then moved to its
// final name without replacing anything.
//
// Everything goes through handles of the destination and of the folder, opened once: a
// folder renamed or replaced by someone who may write to the destination is never
// followed, emptied or trusted; zip writes into the folder the handle holds (through
// /proc/self/fd), and the archive is moved from that handle to the destination's.
//
// One folder serves every run of the engine in its destination, each under a name of its
// own, and goes with the last run holding it: a folder made and removed per run would cost
// more than packing a small job. Its name, ".corvalent-staging-MACHINE-NAMESPACE-PID-
// LETTERS", tells whose it is: a later program of this machine and pid namespace removes
// the folders of processes that are gone, and only folders of its own user.
class TStagingFolder
{
public:
    // Opens `destination` and makes the folder in it; `sweep` first removes the folders
    // that ended processes left. See isValid().
    TStagingFolder(const QString &destination, bool sweep);
    // Removes the folder with whatever is left in it, through its handle.
    ~TStagingFolder();
    TStagingFolder(const TStagingFolder &) = delete;
    TStagingFolder &operator=(const TStagingFolder &) = delete;

    // False when the folder could not be made; errorString() says why.
    bool isValid() const { return m_folder.isValid(); }
    QString errorString() const { return m_error; }

    // The destination, as opened once.
    const Platform::DirectoryHandle &destination() const { return m_destination; }
    // The folder, for the packer to inherit.
    const Platform::DirectoryHandle &folder() const { return m_folder; }
    // Where run `run` makes its archive, as the packer, inheriting the folder, reaches it.
    QString stagedArchive(quint64 run) const;

    enum class Move { Moved, NoArchive, NameTaken, Failed };
    // Moves run `run`'s archive to `finalName` in the destination; `error` says why on
    // Failed.
    Move moveArchiveTo(quint64 run, const QString &finalName, QString *error) const;
    // Makes the link through which run `run`'s packer reads the archive it builds on: the
    // packer inherits `descriptor` at the same number. stagedBase() is where it reaches it.
    bool linkBase(quint64 run, int descriptor) const;
    QString stagedBase(quint64 run) const;
    // Makes run `run`'s archive a copy of `from`.
    bool copyAsArchive(quint64 run, const Platform::OpenFile &from, QString *error) const;
    // Run `run`'s archive opened for reading and writing; invalid when there is none.
    Platform::OpenFile openStagedArchive(quint64 run) const;
    // Removes what run `run` left behind: an archive that was not moved, the link to its base.
    void discard(quint64 run) const;

private:
    // Removes the staging folders in the destination that this user's ended processes of
    // this machine and pid namespace left.
    void removeStale() const;

    Platform::DirectoryHandle m_destination;
    Platform::DirectoryHandle m_folder;
    QString m_name;
    QString m_error;
};
