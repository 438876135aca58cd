// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PackingProgram.h"

#include <QString>
#include <QStringList>

// What one run of "zip.exe" is given: its arguments in parts, never one text to be split.
// Built once when a job is queued; checked once there (refusal) and once more just before
// the start (problemBeforeStart), when the sources are looked at.
struct TPackerCommand
{
    // Switches before the archive name.
    QStringList switches;
    // The folder the archive goes to, ending in the path delimiter ("" for the working
    // folder), and the archive's file name there.
    QString destination;
    QString archiveName;
    // Exclusion patterns after "-x"; none: no "-x".
    QStringList patterns;
    // Source items after "--", which zip takes literally.
    QStringList items;
    // Why the command must not run at all; empty when it may.
    QString refusal;
    // After a run that ended OK, the job's archives in the destination beyond the newest
    // this many are removed; 0 keeps all.
    int keepArchives = 0;
    // The run may build its archive on the job's newest one in the destination, taking from
    // it every file whose size and time are unchanged (zip's -FS --out).
    bool buildOnPrevious = false;
    // ... but only while every file was read within this many days; 0: whenever it may.
    int fullReadAfterDays = 30;

    // The archive's final path; prefixed with "./" where zip would read it as an option or
    // a list of names.
    QString archive() const;
    // The same for an archive named `name` in the destination.
    QString archiveAt(const QString &name) const;
    // The source arguments as zip is given them, worked out from items when asked:
    // - an item with "*", "?" or "[" that names nothing as it stands becomes the paths it
    //   matches by the shell's rules, sorted (zip here takes every name literally);
    // - an item that is a link to a folder is given with a "/" at its end: zip, told to store
    //   links as links, then packs the folder's contents under the path the user chose;
    // - an item that is a link to anything else is given as the path it leads to, since zip
    //   can store a file only under the name it reads it by.
    QStringList packedItems() const;
    // zip's arguments writing to archive(), with the sources as packedItems gives them now.
    QStringList arguments() const;
    // zip's arguments writing to `archive`, with `packedItems` as the sources, built on the
    // archive `base` unless that is empty.
    QStringList arguments(const QString &archive, const QStringList &packedItems, const QString &base = {}) const;
    // `program` ("zip.exe" unless given) and the arguments (built on `base` unless that is
    // empty), each quoted for a POSIX shell where needed: shown to the user and printed by
    // --dry-run, never read back.
    QString shellCommandLine(const QString &program = PackingProgram::FileName(), const QString &base = {}) const;
    // refusal, else the first item that names nothing (an item with wildcards that matches
    // nothing). Empty when the run may start.
    QString problemBeforeStart() const;
};
