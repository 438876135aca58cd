// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QProcessEnvironment>
#include <QString>

// The outside packing program "zip.exe" of the program directory and what its exit
// statuses mean.
namespace PackingProgram {

inline constexpr int HighestKnownExitStatus = 18;

QString FileName();

// Whether the packing program is in `directory` (a path ending with "/", as ProgramDir()).
bool isPresentIn(const QString &directory);

// The message of an exit status from 0 to 18 ("OK" for 0, "" for 1, 6 and 17); "" for any
// other status.
QString exitStatusMessage(int status);

// The bytes one dot stands for when zip is given -dd -ds dotSizeSwitch(): zip flushes every
// dot, so they arrive while a big file is being packed.
inline constexpr double DotSize = 1024.0 * 1024.0;
QString dotSizeSwitch();

// The share of the bytes packed, 0 to 100, that a line of zip's output tells when zip was
// given -db -dc (its lines then begin "  3/  2 [ 13K/106K]": entries and bytes done and
// still to do); -1 for any other line. A line still open may end in dots of -dd after the
// name (" ...."), each DotSize bytes of the file being packed.
int progressPercent(QByteArrayView line);

// What a "zip warning:" line of zip's output says about one source path.
enum class WarningKind {
    // Any other line, or a warning about no source path in particular.
    None,
    // "name not matched": a path zip did not find or could not name (longer than PATH_MAX).
    NotMatched,
    // "could not open for reading": unreadable, or a socket.
    NotOpened,
    // "could not read input file": a read that failed midway.
    NotRead,
    // "file and directory with the same name": a path that was a link in zip's scan and a
    // folder when zip came to pack it (or the other way round).
    FileAndFolder,
    // "ignoring FIFO (Named Pipe)" and "ignoring special file": left out on purpose.
    Special,
};

struct Warning
{
    WarningKind kind = WarningKind::None;
    // As zip printed it.
    QByteArray path;
};

Warning parseWarning(QByteArrayView line);

// zip's own words for a warning of that kind ("name not matched"); "" for None.
QString warningText(WarningKind kind);

// The name zip gave a folder entry, from an "adding:" line of a folder ("src/sub/", ending
// in "/"); empty for any other line.
QByteArray addedFolder(QByteArrayView line);

// The "skipped:" count of zip's closing summary ("files/entries read: 2 (2 bytes)  skipped:
// 1 (0 bytes)"); -1 for any other line.
int skippedCount(QByteArrayView line);

// Whether a line of zip's output (given -db) tells of an entry it packed from its file
// ("adding:" or "updating:"), not one it took from the archive it builds on.
bool isPackedEntryLine(QByteArrayView line);

// Whether an exit status tells that zip could not read an archive it was given: a cut,
// damaged or foreign file, or a read that failed.
bool isArchiveReadError(int status);

// The environment zip runs in: ours without ZIPOPT and ZIP, which zip reads as options.
QProcessEnvironment environment();

} // namespace PackingProgram
