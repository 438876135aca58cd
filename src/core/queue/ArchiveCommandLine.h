// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/ProgramSettings.h"
#include "core/documents/TJobNodeData.h"
#include "core/engine/TPackerCommand.h"

#include <QDateTime>
#include <QString>

// The one command a queued job runs, and the test of its destination directory.
//
// zip.exe is given: -r -y -db -dc -dd -ds 1m [-T] [-n SUFFIXES] [-1|-9] ARCHIVE [-x PATTERN...] -- ITEM...
// - -y stores the links inside the sources as links; an item that is itself a link is
//   packed as what it points to (see TPackerCommand).
// - -db -dc make zip tell its progress on every line, -dd -ds dots inside big files; they
//   change no archive.
// - -T, when archives are to be tested, has zip test the new archive with unzip; a failed
//   test leaves no archive (zip 3.0 ends with status 5 and keeps only its temporary file,
//   which goes with the staging folder).
// - -n stores files whose names end in one of the suffixes as they are: packing what is
//   already compressed again only costs time.
// - -1 (fastest) or -9 (smallest); zip's own level otherwise.
// - ARCHIVE is the prepared destination, the caption, "_", the stamp of queuing and ".zip";
//   a relative destination that begins with "-" or "@" is prefixed with "./".
// - ITEMs and PATTERNs are the arguments the job's ItemsToPack (with "|" as a blank) and
//   ExcludeFileList give by the C runtime's splitting rules, line breaks counting as blanks.
// - "--" makes zip take every item literally; without patterns there is no "-x".
// - When the run builds on the job's previous archive, BASE -FS --out come before ARCHIVE
//   (see TRunProcessThread and PreviousArchive); the command holds only whether it may.
// - zip reads a pattern that begins with "-" as an option and one that begins with "@" as
//   a list file, wherever it stands: such a command is refused, naming the pattern.

// The program's choices for every command, besides what the job says.
struct TPackingChoices
{
    bool testArchive = false;
    // Stored as they are (zip's -n); none: everything is compressed.
    QStringList storedSuffixes;
    // zip's level, 1 to 9; 0 leaves zip's own (6) and gives no switch.
    int level = 0;
    // Replaces each job's KeepArchives when 0 or more.
    int keepArchives = -1;
    // Replaces each job's CopyTo when not empty (the runner's --copy-to).
    QString copyTo;
    // No copy to a remote, whatever the jobs say (the runner's --no-copy).
    bool noCopy = false;
    // Every run reads every file (the runner's --full), whatever the jobs say.
    bool readEveryFile = false;
    // See TProgramSettings::fullReadAfterDays.
    int fullReadAfterDays = TProgramSettings::DefaultFullReadAfterDays;
};

// The choices the settings make; the level only where it differs from zip's own.
TPackingChoices packingChoicesFrom(const TProgramSettings &settings);

// The directory a job's archive goes to: `Destination` when given, else the job's own.
QString destinationFor(const TJobNodeData &Job, const QString &Destination);
// Removes double quotes and appends the path delimiter; "" stays "". Creates nothing.
QString preparedDestinationText(const QString &Directory);
// The command for `Job` into `PreparedDestination`, stamped `queuedAt`. Creates nothing.
TPackerCommand composeCommand(const TJobNodeData &Job, const QString &PreparedDestination, const QDateTime &queuedAt,
    const TPackingChoices &choices = {});
// composeCommand stamped now.
TPackerCommand BuildCommandLine(
    const TJobNodeData &Job, const QString &PreparedDestination, const TPackingChoices &choices = {});

// The directory exists (after an attempt to create it, with its parents) and a file can be
// created in it.
bool IsDestinationUsable(const QString &Directory);
// How destinationProblem tests: by creating the folder and a test file in it, as a queued job
// does, or by looking only (permissions of the folder or of the nearest one above it that
// exists), as a dry run does.
enum class DestinationCheck { CreateAndTry, LookOnly };
// Why IsDestinationUsable fails, naming the prepared directory; "" when it passes.
QString destinationProblem(const QString &Directory, DestinationCheck check = DestinationCheck::CreateAndTry);
// A job's refusal for its destination's `problem`, as the status after "Not started: " tells it.
QString unusableDestinationRefusal(const QString &problem);
// Why a run of `command` would end before zip starts, found without creating anything: the
// queue's test of the destination (looking only), then the run's own test at its start
// (TPackerCommand::problemBeforeStart). Worded as the run's status after "Not started: ";
// "" when the run would start. A dry run prints only what this lets through, so a check the
// queue or the run adds belongs here too.
QString refusalWithoutRunning(const TPackerCommand &command);
// A test file of a unique name ("chk", random letters, ".tmp") can be created exclusively
// in the directory; it is removed at once.
bool IsDirectoryWritable(const QString &Directory);
