#include "ArchiveCommandLine.h"

#include "core/common/PathText.h"
#include "core/common/RandomKey.h"
#include "core/common/TimeText.h"
#include "core/engine/CommandLineText.h"
#include "core/engine/PackingProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The arguments a text gives when it stands in a command line, line breaks counting as
// blanks (the C runtime would keep them inside an argument).
QStringList argumentsOf(QString text)
{
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return CommandLineText::splitArguments(text);
}

// Every item is followed by "|".
QStringList itemArguments(QString itemsToPack)
{
    return argumentsOf(itemsToPack.replace(u'|', u' '));
}

QString refusalOf(const QStringList &patterns)
{
    for (const QString &pattern : patterns) {
        if (pattern.isEmpty())
            return QStringLiteral("an empty exclusion pattern");
        if (pattern.startsWith(u'-'))
            return QStringLiteral("\"%1\" would be read by zip as an option").arg(pattern);
        if (pattern.startsWith(u'@'))
            return QStringLiteral("\"%1\" would be read by zip as a list of names").arg(pattern);
    }
    return {};
}

} // namespace

QString DestinationFor(const TJobNodeData &Job, const QString &Destination)
{
    return Destination.isEmpty() ? Job.DestinationDirectory : Destination;
}

QString PreparedDestinationText(const QString &Directory)
{
    if (Directory.isEmpty())
        return {};
    return WithTrailingDelimiter(QString(Directory).remove(u'"'));
}

TPackerCommand ComposeCommand(
    const TJobNodeData &Job, const QString &PreparedDestination, const QDateTime &queuedAt, bool testArchive)
{
    TPackerCommand command;
    // -y: links inside the sources are stored as links, so a loop cannot make a run
    // endless and nothing outside the sources comes in. -db -dc: every "adding:" line tells
    // how far the run has got; -dd -ds: dots tell it inside a big file.
    command.Switches = QStringList { QStringLiteral("-r"), QStringLiteral("-y"), QStringLiteral("-db"),
        QStringLiteral("-dc"), QStringLiteral("-dd"), QStringLiteral("-ds"), PackingProgram::DotSizeSwitch() };
    if (testArchive)
        command.Switches << QStringLiteral("-T");
    command.Archive
        = PreparedDestination + Job.Caption + u'_' + TimeText::archiveStamp(queuedAt) + QStringLiteral(".zip");
    if (command.Archive.startsWith(u'-') || command.Archive.startsWith(u'@'))
        command.Archive.prepend(QStringLiteral("./"));
    command.Patterns = argumentsOf(Job.ExcludeFileList);
    command.Items = itemArguments(Job.ItemsToPack);
    command.Refusal = refusalOf(command.Patterns);
    return command;
}

TPackerCommand BuildCommandLine(const TJobNodeData &Job, const QString &PreparedDestination, bool testArchive)
{
    return ComposeCommand(Job, PreparedDestination, QDateTime::currentDateTime(), testArchive);
}

bool IsDestinationUsable(const QString &Directory)
{
    return DestinationProblem(Directory).isEmpty();
}

QString DestinationProblem(const QString &Directory)
{
    const QString prepared = PreparedDestinationText(Directory);
    if (prepared.isEmpty())
        return QStringLiteral("No destination folder is given.");
    if (!QFileInfo(prepared).isDir() && !QDir().mkpath(prepared)) {
        if (QFileInfo::exists(QDir::cleanPath(prepared)))
            return QStringLiteral("\"%1\" is not a folder.").arg(prepared);
        return QStringLiteral("\"%1\" does not exist and could not be created.").arg(prepared);
    }
    if (!QFileInfo(prepared).isDir())
        return QStringLiteral("\"%1\" is not a folder.").arg(prepared);
    if (!IsDirectoryWritable(prepared))
        return QStringLiteral("\"%1\" cannot be written: no file could be created in it.").arg(prepared);
    return {};
}

bool IsDirectoryWritable(const QString &Directory)
{
    const QString directory = WithTrailingDelimiter(Directory);
    // A name of its own each time: two programs testing one folder never meet, and a file
    // left there by anyone blocks nothing.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QFile file(directory + QStringLiteral("chk") + RandomKey(12) + QStringLiteral(".tmp"));
        if (file.open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
            file.remove();
            return true;
        }
        if (!file.exists())
            return false;
    }
    return false;
}
