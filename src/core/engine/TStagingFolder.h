#pragma once

#include <QString>

// A private folder (mode 0700) inside a destination, where one run's zip writes its archive
// and temporary files: nobody else can plant a link at the archive's name or block it.
// The finished archive is then moved to its final name without replacing anything.
//
// Its name, ".corvalent-staging-PID-LETTERS", tells whose it is: a later run removes the
// folders of runs whose process is gone, but only those of the same user.
class TStagingFolder
{
public:
    TStagingFolder() = default;
    ~TStagingFolder();
    TStagingFolder(const TStagingFolder &) = delete;
    TStagingFolder &operator=(const TStagingFolder &) = delete;

    // Makes the folder inside `destination`; false when it cannot be made.
    bool create(const QString &destination);
    // Where zip writes the archive that is to become `finalPath`.
    QString stagedArchive(const QString &finalPath) const;

    enum class Move { Moved, NoArchive, NameTaken, Failed };
    // Moves the staged archive to `finalPath`; `error` says why on Failed.
    Move moveArchiveTo(const QString &finalPath, QString *error) const;
    // Removes the folder with whatever is left in it.
    void remove();

    // Removes the staging folders in `destination` that this user's ended processes left;
    // looks once per destination while the program runs.
    static void removeStale(const QString &destination);

private:
    QString m_path;
};
