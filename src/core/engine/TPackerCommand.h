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

    // The archive's final path; prefixed with "./" where zip would read it as an option or
    // a list of names.
    QString Archive() const;
    // zip's arguments writing to `archive` (Archive() unless given). An item that is a link
    // is given as the path it leads to: whoever picked it wants what it points to, and zip,
    // told to store links as links, would store only the link.
    QStringList Arguments(const QString &archive = QString()) const;
    // `program` ("zip.exe" unless given) and the arguments, each quoted for a POSIX shell
    // where needed: shown to the user and printed by --dry-run, never read back.
    QString CommandLineText(const QString &program = PackingProgram::FileName()) const;
    // Refusal, else the first item that names nothing: an item with wildcards must match at
    // least one file, as zip expands those itself. Empty when the run may start.
    QString ProblemBeforeStart() const;
};
