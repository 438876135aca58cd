// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/DirectoryHandle.h"

#include <QList>
#include <QString>

// What this user's programs remember of a staging folder they made: which folder it is
// (device, inode and birth time, whatever it is called now), where it was made, and which process made
// it. A later program removes a folder left in a destination only when it is a recorded one
// whose process has ended: a name alone proves nothing, since anyone who may write to the
// destination can give any folder any name.
struct TStagingRecord
{
    Platform::FileId folder;
    // The destination's inode (on folder.device): records are judged where they were made.
    quint64 destinationInode = 0;
    // The name the folder was made with; also names its record.
    QString name;
    QString machine;
    quint64 pidNamespace = 0;
    qint64 pid = 0;
    // Platform::processStartMark of the process when it made the folder.
    QString started;

    // A record of `folder`, made by this process as `name` in `destination`.
    static TStagingRecord ofThisProcess(const QString &name, const Platform::FileId &folder, quint64 destinationInode);
    // Made on this machine in our pid namespace: only then does its pid mean a process here.
    bool isLocal() const;
    // Its process has ended: the pid is gone, or another process has it now.
    bool processEnded() const;
};

// The records, one small file per folder in "staging/" of the user's state folder. Each file
// has one writer, the program that made the folder, and is written whole (a new file renamed
// into place), so records need no lock and a reader never meets half of one; whoever removes
// a folder removes its record.
namespace StagingRecords {

// The folder of the records, ending in "/".
QString folder();
// Writes the record; false with `error` when it cannot be written.
bool add(const TStagingRecord &record, QString *error);
// Removes the record of the folder made as `name`.
void drop(const QString &name);
// Every readable record; files that are not one are passed over.
QList<TStagingRecord> all();

} // namespace StagingRecords
