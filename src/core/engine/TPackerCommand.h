// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PackingProgram.h"

#include <QString>
#include <QStringList>

// What one run of "zip.exe" is given: its arguments in parts, never one text to be split.
// Built once when a job is queued; checked once there (Refusal) and once more just before
// the start (ProblemBeforeStart), when the sources are looked at.
struct TPackerCommand
{
    // Switches before the archive name.
    QStringList Switches;
    // The folder the archive goes to, ending in the path delimiter ("" for the working
    // folder), and the archive's file name there.
    QString Destination;
    QString ArchiveName;
    // Exclusion patterns after "-x"; none: no "-x".
    QStringList Patterns;
    // Source items after "--", which zip takes literally.
    QStringList Items;
    // Why the command must not run at all; empty when it may.
    QString Refusal;
    // After a run that ended OK, the job's archives in the destination beyond the newest
    // this many are removed; 0 keeps all.
    int KeepArchives = 0;

    // The archive's final path; prefixed with "./" where zip would read it as an option or
    // a list of names.
    QString Archive() const;
    // The source arguments as zip is given them, worked out from Items when asked:
    // - an item with "*", "?" or "[" that names nothing as it stands becomes the paths it
    //   matches by the shell's rules, sorted (zip here takes every name literally);
    // - an item that is a link to a folder is given with a "/" at its end: zip, told to store
    //   links as links, then packs the folder's contents under the path the user chose;
    // - an item that is a link to anything else is given as the path it leads to, since zip
    //   can store a file only under the name it reads it by.
    QStringList PackedItems() const;
    // zip's arguments writing to Archive(), with the sources as PackedItems gives them now.
    QStringList Arguments() const;
    // zip's arguments writing to `archive`, with `packedItems` as the sources.
    QStringList Arguments(const QString &archive, const QStringList &packedItems) const;
    // `program` ("zip.exe" unless given) and the arguments, each quoted for a POSIX shell
    // where needed: shown to the user and printed by --dry-run, never read back.
    QString shellCommandLine(const QString &program = PackingProgram::FileName()) const;
    // Refusal, else the first item that names nothing (an item with wildcards that matches
    // nothing). Empty when the run may start.
    QString ProblemBeforeStart() const;
};
