#pragma once

#include <QString>

// A private folder (mode 0700) inside a destination, where the engine's runs write their
// archives and zip's temporary files: nobody else can plant a link at an archive's name or
// block it. A finished archive is then moved to its final name without replacing anything.
//
// One folder serves every run of the engine in its destination, each under a name of its
// own, and goes when the engine is idle: a folder made and removed per run would cost more
// than packing a small job. Its name, ".corvalent-staging-PID-LETTERS", tells whose it is:
// a later program removes the folders of processes that are gone, but only its own user's.
class TStagingFolder
{
public:
    explicit TStagingFolder(const QString &destination);
    // Removes the folder with whatever is left in it.
    ~TStagingFolder();
    TStagingFolder(const TStagingFolder &) = delete;
    TStagingFolder &operator=(const TStagingFolder &) = delete;

    // Makes the folder unless it stands there still as this user's own folder; false when
    // it cannot be made.
    bool prepare();
    // Where run `run` makes its archive.
    QString stagedArchive(quint64 run) const;

    enum class Move { Moved, NoArchive, NameTaken, Failed };
    // Moves run `run`'s archive to `finalPath`; `error` says why on Failed.
    Move moveArchiveTo(quint64 run, const QString &finalPath, QString *error) const;
    // Removes what run `run` left behind: an archive that was not moved.
    void discard(quint64 run) const;

private:
    // Removes the staging folders in `destination` that this user's ended processes left;
    // looks once per destination while the program runs.
    static void removeStale(const QString &destination);
    void remove();

    QString m_destination;
    QString m_path;
};
