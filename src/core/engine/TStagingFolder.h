// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/DirectoryHandle.h"

#include <QSet>
#include <QString>
#include <QStringList>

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
// LETTERS", tells people whose it is; programs go by its record (TStagingRecord): a later
// program of this user removes a folder named so only when it is, by device, inode and birth
// time, one that a program of this user made here and whose process has ended.
class TStagingFolder
{
public:
    // Opens `destination` and makes the folder in it; `sweep` first removes the folders
    // that this user's ended processes left. See isValid().
    TStagingFolder(const QString &destination, bool sweep);
    // Removes the folder with whatever is left in it, through its handle.
    ~TStagingFolder();
    TStagingFolder(const TStagingFolder &) = delete;
    TStagingFolder &operator=(const TStagingFolder &) = delete;

    // False when the folder could not be made; errorString() says why.
    bool isValid() const { return m_folder.isValid(); }
    QString errorString() const { return m_error; }
    // Lines for the output of the folder's first run: what the sweep left alone although
    // it is named like a staging folder of an ended process here, and a folder that could
    // not be recorded.
    QStringList notices() const { return m_notices; }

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
    struct Placement
    {
        enum Kind {
            // At the final name, or at a later stamp of the job when that was taken.
            Placed,
            // Under a kept name nobody can guess: every dated name failed.
            Kept,
            NoArchive,
            Failed
        };
        Kind kind = Failed;
        // Where the archive is now, for Placed and Kept.
        QString name;
        // Why the final name was not used; empty when it was.
        QString problem;
    };
    // Moves run `run`'s archive to `finalName`, or, when someone has taken that name (another
    // user may write here), to the first free stamp of the job from the time now on: the
    // names in the destination are listed and passed over, so no number of planted names
    // blocks it, and only a name taken in the instant between the listing and the move costs
    // a try (a few at most). An archive is never thrown away for a name: when every try
    // fails it is moved to a kept name.
    Placement placeArchive(quint64 run, const QString &finalName) const;
    // Removes what run `run` left behind: an archive that was not moved, the link to its base.
    void discard(quint64 run) const;

private:
    // The names in the destination, for finding a free one.
    QSet<QString> destinationNames() const;
    // Removes the recorded folders in the destination whose processes have ended, and
    // drops the records of folders that have gone from it.
    void removeStale();

    Platform::DirectoryHandle m_destination;
    Platform::DirectoryHandle m_folder;
    QString m_name;
    QString m_error;
    QStringList m_notices;
    bool m_recorded = false;
};
