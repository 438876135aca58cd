#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The outside packing program "zip.exe" of the program directory: what its exit statuses
// mean and how one command line text becomes one start of it.
namespace PackingProgram {

inline constexpr int HighestKnownExitStatus = 18;

QString FileName();

// The message of an exit status from 0 to 18 ("OK" for 0, "" for 1, 6 and 17); "" for any
// other status.
QString ExitStatusMessage(int status);

struct Invocation
{
    // Full path of the program directory's zip.exe.
    QString program;
    QStringList arguments;
    // Why the command line must not run; empty when it may.
    QString refusal;
};

// Splits `commandLine` by the C runtime's rules and checks it. Job texts are outside input,
// so the check lets nothing reach zip as an option except -r, -MM and -x, and nothing as a
// list file ("@..."); everything after "--" (once an archive name was given) is taken by
// zip literally. The program named must be "zip.exe"; it is started from
// `programDirectory`, never through a shell.
Invocation Prepare(const QString &commandLine, const QString &programDirectory);

// The environment zip runs in: ours without ZIPOPT and ZIP, which zip reads as options.
QProcessEnvironment Environment();

} // namespace PackingProgram
