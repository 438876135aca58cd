#include "PackingProgram.h"

#include "CommandLineText.h"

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

bool isAllowedOption(const QString &argument)
{
    return argument == u"-r" || argument == u"-MM" || argument == u"-x";
}

QString quoted(const QString &argument)
{
    return u'"' + argument + u'"';
}

// Walks the arguments as zip reads them: every argument before "--" that begins with "-"
// is an option (an exclusion list after -x ends there), one that begins with "@" names a
// list file, and "--" ends the options only once the archive name was seen.
QString refusalOf(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return QStringLiteral("the command line is empty");
    if (arguments.first() != FileName())
        return QStringLiteral("only %1 is started, not %2").arg(FileName(), quoted(arguments.first()));
    bool archiveSeen = false;
    bool inExclusions = false;
    bool expectPattern = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == u"--" && archiveSeen && !expectPattern)
            return {};
        if (argument.isEmpty())
            return QStringLiteral("an empty argument");
        if (argument.startsWith(u'@'))
            return QStringLiteral("%1 would be read by zip as a list of names").arg(quoted(argument));
        if (argument.startsWith(u'-')) {
            if (expectPattern || !isAllowedOption(argument))
                return QStringLiteral("%1 would be read by zip as an option").arg(quoted(argument));
            inExclusions = expectPattern = argument == u"-x";
            continue;
        }
        expectPattern = false;
        if (!inExclusions)
            archiveSeen = true;
    }
    if (!archiveSeen)
        return QStringLiteral("no archive name");
    return {};
}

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

Invocation Prepare(const QString &commandLine, const QString &programDirectory)
{
    Invocation invocation;
    QStringList arguments = CommandLineText::split(commandLine);
    invocation.refusal = refusalOf(arguments);
    if (!invocation.refusal.isEmpty())
        return invocation;
    invocation.program = programDirectory + arguments.takeFirst();
    invocation.arguments = arguments;
    return invocation;
}

QProcessEnvironment Environment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("ZIPOPT"));
    environment.remove(QStringLiteral("ZIP"));
    return environment;
}

} // namespace PackingProgram
