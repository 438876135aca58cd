#include "PackingProgram.h"

#include <array>

namespace PackingProgram {

namespace {

const std::array<const char *, HighestKnownExitStatus + 1> ExitStatusMessages {
    "OK",
    "",
    "unexpected end of zip file",
    "a generic error in the zipfile format was detected",
    "zip was unable to allocate memory for one or more buffers during program initialization",
    "a severe error in the zipfile format was detected",
    "",
    "invalid comment format",
    "zip -T failed or out of memory",
    "the user aborted zip prematurely with CTRL-C (or similar)",
    "zip encountered an error while using a temp file",
    "read or seek error",
    "zip has nothing to do",
    "missing or empty zip file",
    "error writing to a file",
    "zip was unable to create a file to write to",
    "bad command line parameters",
    "",
    "zip could not open a specified file to read",
};

} // namespace

QString FileName()
{
    return QStringLiteral("zip.exe");
}

QString ExitStatusMessage(int status)
{
    if (status < 0 || status > HighestKnownExitStatus)
        return {};
    return QString::fromLatin1(ExitStatusMessages[static_cast<std::size_t>(status)]);
}

QProcessEnvironment Environment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("ZIPOPT"));
    environment.remove(QStringLiteral("ZIP"));
    return environment;
}

} // namespace PackingProgram
