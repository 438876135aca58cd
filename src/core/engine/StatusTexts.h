// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The words a run's status is made of. A status is kept as it is written here, in English:
// the run history, the runner's summary and the user's commands (CORVALENT_STATUS) read it.
// People see it through shown(), in their language. Each "%N" stands for a name, a number
// or another of these texts.
namespace StatusTexts {

inline constexpr char Pending[] = QT_TRANSLATE_NOOP("StatusTexts", "Pending...");
inline constexpr char Paused[] = QT_TRANSLATE_NOOP("StatusTexts", "Paused...");
inline constexpr char AbortedByUser[] = QT_TRANSLATE_NOOP("StatusTexts", "Aborted by user");
inline constexpr char Processing[] = QT_TRANSLATE_NOOP("StatusTexts", "processing...");
inline constexpr char Finished[] = QT_TRANSLATE_NOOP("StatusTexts", "Finished: %1");
inline constexpr char Failed[] = QT_TRANSLATE_NOOP("StatusTexts", "Failed");
// Texts joined into one status: the second one adds to the first.
inline constexpr char Joined[] = QT_TRANSLATE_NOOP("StatusTexts", "%1; %2");
// A failure with zip's own reason after it.
inline constexpr char WithReason[] = QT_TRANSLATE_NOOP("StatusTexts", "%1 (%2)");

// A command of the user's that failed: %1 its step, %2 its program, %3 what went wrong.
inline constexpr char CommandFailed[] = QT_TRANSLATE_NOOP("StatusTexts", "%1 (%2) %3");

inline constexpr char NotStarted[] = QT_TRANSLATE_NOOP("StatusTexts", "Not started: %1");
inline constexpr char PackerNotStarted[]
    = QT_TRANSLATE_NOOP("StatusTexts", "Not started: %1 could not be started (%2)");
inline constexpr char NoPrivateFolder[]
    = QT_TRANSLATE_NOOP("StatusTexts", "no private folder could be made in \"%1\" (%2)");
inline constexpr char NoOutputPipe[]
    = QT_TRANSLATE_NOOP("StatusTexts", "no pipe for the output of %1 could be made (%2)");
inline constexpr char StagingNotRecorded[]
    = QT_TRANSLATE_NOOP("StatusTexts", "the staging folder \"%1\" cannot be recorded");
inline constexpr char FolderNotMade[] = QT_TRANSLATE_NOOP("StatusTexts", "the folder \"%1\" could not be made");
inline constexpr char NothingPacked[] = QT_TRANSLATE_NOOP("StatusTexts", "Failed: nothing was packed");
inline constexpr char Crashed[] = QT_TRANSLATE_NOOP("StatusTexts", "Failed: %1 crashed");
inline constexpr char UnknownExitStatus[]
    = QT_TRANSLATE_NOOP("StatusTexts", "Failed: %1 ended with the unknown exit status %2");
inline constexpr char BaseNotCopied[]
    = QT_TRANSLATE_NOOP("StatusTexts", "Failed: the previous archive \"%1\" could not be copied to \"%2\" (%3)");
inline constexpr char NoArchiveWritten[]
    = QT_TRANSLATE_NOOP("StatusTexts", "Failed: %1 ended without writing the archive");
inline constexpr char ArchiveKept[] = QT_TRANSLATE_NOOP("StatusTexts", "Failed: %1; the archive was kept as \"%2\"");
inline constexpr char ArchiveNotKept[]
    = QT_TRANSLATE_NOOP("StatusTexts", "Failed: %1, and the archive could not be kept");

inline constexpr char ArchiveRenamed[] = QT_TRANSLATE_NOOP("StatusTexts", "%1, so the archive is \"%2\"");
inline constexpr char BaseNotBuiltOn[]
    = QT_TRANSLATE_NOOP("StatusTexts", "zip could not build on the previous archive \"%1\" (%2)");
inline constexpr char EveryFileReadAgain[] = QT_TRANSLATE_NOOP("StatusTexts", "%1, so every file was read again");
inline constexpr char OnePackedAnew[]
    = QT_TRANSLATE_NOOP("StatusTexts", "1 entry packed anew, %1 taken from the previous archive \"%2\"");
inline constexpr char SomePackedAnew[]
    = QT_TRANSLATE_NOOP("StatusTexts", "%1 entries packed anew, %2 taken from the previous archive \"%3\"");
inline constexpr char BaseNotOpened[]
    = QT_TRANSLATE_NOOP("StatusTexts", "the previous archive \"%1\" could not be opened (%2)");
inline constexpr char BaseNotWhole[]
    = QT_TRANSLATE_NOOP("StatusTexts", "the previous archive \"%1\" is not a whole ZIP archive");

inline constexpr char FolderUnread[] = QT_TRANSLATE_NOOP("StatusTexts", "folder could not be read");
inline constexpr char OneLost[] = QT_TRANSLATE_NOOP("StatusTexts", "1 entry not packed: %1 (%2)");
inline constexpr char SomeLost[] = QT_TRANSLATE_NOOP("StatusTexts", "%1 entries not packed, the first %2 (%3)");
inline constexpr char AndMore[] = QT_TRANSLATE_NOOP("StatusTexts", "and %1 more");
inline constexpr char OneSpecial[]
    = QT_TRANSLATE_NOOP("StatusTexts", "1 special file (FIFO, socket, device) left out: %1");
inline constexpr char SomeSpecial[]
    = QT_TRANSLATE_NOOP("StatusTexts", "%1 special files (FIFO, socket, device) left out: %2");

inline constexpr char OneRemoved[] = QT_TRANSLATE_NOOP("StatusTexts", "1 old archive removed: %1");
inline constexpr char SomeRemoved[] = QT_TRANSLATE_NOOP("StatusTexts", "%1 old archives removed: %2");
inline constexpr char NotRemoved[] = QT_TRANSLATE_NOOP("StatusTexts", "old archives not removed: %1");
// The same at a remote, %1 (or %2) the remote's path.
inline constexpr char OneRemovedAt[] = QT_TRANSLATE_NOOP("StatusTexts", "1 old archive removed at %1: %2");
inline constexpr char SomeRemovedAt[] = QT_TRANSLATE_NOOP("StatusTexts", "%1 old archives removed at %2: %3");
inline constexpr char NotRemovedAt[] = QT_TRANSLATE_NOOP("StatusTexts", "old archives not removed at %1: %2");

// The copy of an archive to a remote.
inline constexpr char CopyingTo[] = QT_TRANSLATE_NOOP("StatusTexts", "Copying to %1...");
inline constexpr char CopiedTo[] = QT_TRANSLATE_NOOP("StatusTexts", "%1, copied to %2");
inline constexpr char CopyFailed[]
    = QT_TRANSLATE_NOOP("StatusTexts", "Failed: copy failed: %1; the archive stays at \"%2\"");
inline constexpr char CopyStopped[] = QT_TRANSLATE_NOOP("StatusTexts", "stopped");

inline constexpr char NameTaken[] = QT_TRANSLATE_NOOP("StatusTexts", "\"%1\" was taken");
inline constexpr char NameUnusable[] = QT_TRANSLATE_NOOP("StatusTexts", "\"%1\" could not be used (%2)");
inline constexpr char NamesTaken[]
    = QT_TRANSLATE_NOOP("StatusTexts", "\"%1\" and the %2 later free names tried were taken");

inline constexpr char CommandBefore[] = QT_TRANSLATE_NOOP("StatusTexts", "the command run before each backup");
inline constexpr char CommandAfter[] = QT_TRANSLATE_NOOP("StatusTexts", "the command run after each backup");
inline constexpr char CommandSignalled[] = QT_TRANSLATE_NOOP("StatusTexts", "was ended by a signal");
inline constexpr char CommandExitStatus[] = QT_TRANSLATE_NOOP("StatusTexts", "ended with exit status %1");
inline constexpr char CommandNotStarted[] = QT_TRANSLATE_NOOP("StatusTexts", "could not be started (%1)");
inline constexpr char CommandNotNamed[]
    = QT_TRANSLATE_NOOP("StatusTexts", "could not be started (no program is named)");

inline constexpr char NoDestination[] = QT_TRANSLATE_NOOP("StatusTexts", "No destination folder is given.");
inline constexpr char NotAFolder[] = QT_TRANSLATE_NOOP("StatusTexts", "\"%1\" is not a folder.");
inline constexpr char NotCreated[]
    = QT_TRANSLATE_NOOP("StatusTexts", "\"%1\" does not exist and could not be created.");
inline constexpr char NotWritable[]
    = QT_TRANSLATE_NOOP("StatusTexts", "\"%1\" cannot be written: no file could be created in it.");
inline constexpr char DestinationNotUsable[] = QT_TRANSLATE_NOOP("StatusTexts", "destination not usable: %1");
inline constexpr char EmptyPattern[] = QT_TRANSLATE_NOOP("StatusTexts", "an empty exclusion pattern");
inline constexpr char PatternAsOption[] = QT_TRANSLATE_NOOP("StatusTexts", "\"%1\" would be read by zip as an option");
inline constexpr char PatternAsList[]
    = QT_TRANSLATE_NOOP("StatusTexts", "\"%1\" would be read by zip as a list of names");
inline constexpr char ItemMissing[] = QT_TRANSLATE_NOOP("StatusTexts", "\"%1\" does not exist");
inline constexpr char ItemMatchesNothing[] = QT_TRANSLATE_NOOP("StatusTexts", "\"%1\" matches nothing");

// Why a job needs attention, from its runs and its schedule.
inline constexpr char LastRunFailed[] = QT_TRANSLATE_NOOP("StatusTexts", "the last run failed: %1");
inline constexpr char LastRunNotStarted[] = QT_TRANSLATE_NOOP("StatusTexts", "the last run did not start: %1");
inline constexpr char OverdueSince[] = QT_TRANSLATE_NOOP("StatusTexts", "overdue: no backup since %1 (scheduled %2)");
inline constexpr char OverdueNever[]
    = QT_TRANSLATE_NOOP("StatusTexts", "overdue: no backup since it was scheduled on %1 (%2)");

// One of the texts above as a status keeps it.
QString text(const char *source);
// `status` with each part that is not empty added after it, as Joined does.
QString joined(QString status, const QStringList &parts);

// `status` in the user's language: every part of it that is one of these texts (or zip's
// exit status messages) is translated, down to the texts in its places; names, numbers and
// zip's own words stay as they are. Without a translation it is `status` itself.
QString shown(const QString &status);

} // namespace StatusTexts
