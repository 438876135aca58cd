#pragma once

#include "core/documents/TJobNodeData.h"

#include <QDateTime>
#include <QString>

// The one command line a queued job runs, and the test of its destination directory.
//
// The line reads: zip.exe -r -MM "ARCHIVE" [-x PATTERN...] -- ITEM...
// - ARCHIVE is the prepared destination, the caption, "_", the stamp of queuing and ".zip";
//   a relative destination that begins with "-" or "@" is prefixed with "./".
// - ITEMs and PATTERNs are the arguments the job's ItemsToPack (with "|" as a blank) and
//   ExcludeFileList give by the C runtime's splitting rules, line breaks counting as
//   blanks, each quoted again so that it reads back as one argument.
// - "--" makes zip take every item literally; -MM makes a source that does not exist fail
//   the run (status 18) instead of a warning; without patterns there is no "-x".
// - A pattern that zip would read as an option or a list file (it begins with "-" or "@")
//   cannot be passed: it is put first after "-x", where the packing program's check
//   refuses the run with a text that names it.

// Removes double quotes and appends the path delimiter; "" stays "". Creates nothing.
QString PreparedDestinationText(const QString &Directory);
// PreparedDestinationText, and creates the directory with every missing parent.
QString PrepareDestination(const QString &Directory);
// The command line for `Job` to `Destination` (empty: the job's own), stamped `queuedAt`.
// Creates nothing.
QString ComposeCommandLine(const TJobNodeData &Job, const QString &Destination, const QDateTime &queuedAt);
// Stamped now; creates the destination directory if it is missing.
QString BuildCommandLine(const TJobNodeData &Job, const QString &Destination);

// The directory exists (after an attempt to create it) and a file can be created in it.
bool IsDestinationUsable(const QString &Directory);
// "chk.tmp" can be created exclusively in the directory (and is deleted again).
bool IsDirectoryWritable(const QString &Directory);
