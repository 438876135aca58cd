#pragma once

#include <QByteArrayView>
#include <QProcessEnvironment>
#include <QString>

// The outside packing program "zip.exe" of the program directory and what its exit
// statuses mean.
namespace PackingProgram {

inline constexpr int HighestKnownExitStatus = 18;

QString FileName();

// The message of an exit status from 0 to 18 ("OK" for 0, "" for 1, 6 and 17); "" for any
// other status.
QString ExitStatusMessage(int status);

// The bytes one dot stands for when zip is given -dd -ds DotSizeSwitch(): zip flushes every
// dot, so they arrive while a big file is being packed.
inline constexpr double DotSize = 1024.0 * 1024.0;
QString DotSizeSwitch();

// The share of the bytes packed, 0 to 100, that a line of zip's output tells when zip was
// given -db -dc (its lines then begin "  3/  2 [ 13K/106K]": entries and bytes done and
// still to do); -1 for any other line. A line still open may end in dots of -dd after the
// name (" ...."), each DotSize bytes of the file being packed.
int ProgressPercent(QByteArrayView line);

// The environment zip runs in: ours without ZIPOPT and ZIP, which zip reads as options.
QProcessEnvironment Environment();

} // namespace PackingProgram
