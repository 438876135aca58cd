// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PackingProgram.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One pass of zip over a run's sources; a run makes one or two.
struct TPackerPass
{
    // Sources on zip's command line.
    QStringList items;
    // Sources whose names are not valid text, which no command line of ours can carry: zip
    // reads them from its standard input ("-@"), one a line.
    QList<QByteArray> listedItems;
    // The links the user chose that lead to files: zip, not told to store links as links
    // here, packs each under its own path with its target's contents.
    bool followsLinks = false;

    // The names for zip's standard input, each on a line of its own.
    QByteArray listedText() const;
};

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
    // After a run that ended OK its archive is also copied to this rclone remote path
    // ("REMOTE:PATH"), where the same keepArchives apply; empty: no copy.
    QString copyTo;

    // The archive's final path; prefixed with "./" where zip would read it as an option or
    // a list of names.
    QString archive() const;
    // The same for an archive named `name` in the destination.
    QString archiveAt(const QString &name) const;
    // The passes of zip over the sources, worked out from items when asked:
    // - an item with "*", "?" or "[" that names nothing as it stands becomes the paths it
    //   matches by the shell's rules, sorted (zip here takes every name literally);
    // - an item that is a link to a folder is given with a "/" at its end: zip, told to store
    //   links as links, then packs the folder's contents under the path the user chose;
    // - an item that is a link to anything else goes to a second pass that follows links,
    //   which adds to the archive the first pass made.
    // A pass with no sources is left out.
    QList<TPackerPass> passes() const;
    // zip's arguments writing to archive(), with the sources of the first pass now.
    QStringList arguments() const;
    // zip's arguments writing to `archive`, with `packedItems` as the sources, built on the
    // archive `base` unless that is empty.
    QStringList arguments(const QString &archive, const QStringList &packedItems, const QString &base = {}) const;
    // zip's arguments for `pass` writing to `archive`, built on `base` unless that is empty.
    QStringList arguments(const QString &archive, const TPackerPass &pass, const QString &base = {}) const;
    // `program` ("zip.exe" unless given) and the arguments of every pass (the first built on
    // `base` unless that is empty), each quoted for a POSIX shell where needed: shown to the
    // user and printed by --dry-run, never read back.
    QString shellCommandLine(const QString &program = PackingProgram::FileName(), const QString &base = {}) const;
    // refusal, else the first item that names nothing (an item with wildcards that matches
    // nothing). Empty when the run may start.
    QString problemBeforeStart() const;
};
