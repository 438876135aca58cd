#pragma once

#include <QString>
#include <QStringList>

// What one run of "zip.exe" is given: its arguments in parts, never one text to be split.
// Built once when a job is queued; checked once there (Refusal) and once more just before
// the start (ProblemBeforeStart), when the sources are looked at.
struct TPackerCommand
{
    // Switches before the archive name.
    QStringList Switches;
    // The archive zip writes.
    QString Archive;
    // Exclusion patterns after "-x"; none: no "-x".
    QStringList Patterns;
    // Source items after "--", which zip takes literally.
    QStringList Items;
    // Why the command must not run at all; empty when it may.
    QString Refusal;
    // After a run that ended OK, the job's archives in the destination beyond the newest
    // this many are removed; 0 keeps all.
    int KeepArchives = 0;

    // zip's arguments writing to `archive` (Archive unless given). An item that is a link
    // is given as the path it leads to: whoever picked it wants what it points to, and zip,
    // told to store links as links, would store only the link.
    QStringList Arguments(const QString &archive = QString()) const;
    // "zip.exe" and the arguments, each quoted for a POSIX shell where needed: shown to the
    // user and printed by --dry-run, never read back.
    QString CommandLineText() const;
    // Refusal, else the first item that names nothing: an item with wildcards must match at
    // least one file, as zip expands those itself. Empty when the run may start.
    QString ProblemBeforeStart() const;
};
