#include "ArchiveCommandLine.h"

#include "core/common/TimeText.h"
#include "core/engine/CommandLineText.h"
#include "core/engine/PackingProgram.h"
#include "core/platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

QString withoutQuotes(QString text)
{
    return text.remove(u'"');
}

void createPath(const QString &directory)
{
    QDir().mkpath(directory);
}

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

bool isReadAsOption(const QString &argument)
{
    return argument.startsWith(u'-') || argument.startsWith(u'@');
}

} // namespace

QString PreparedDestinationText(const QString &Directory)
{
    if (Directory.isEmpty())
        return {};
    return Platform::withTrailingDelimiter(withoutQuotes(Directory));
}

QString PrepareDestination(const QString &Directory)
{
    const QString prepared = PreparedDestinationText(Directory);
    if (!prepared.isEmpty())
        createPath(prepared);
    return prepared;
}

QString ComposeCommandLine(const TJobNodeData &Job, const QString &Destination, const QDateTime &queuedAt)
{
    QString archive = PreparedDestinationText(Destination.isEmpty() ? Job.DestinationDirectory : Destination)
        + Job.Caption + u'_' + TimeText::archiveStamp(queuedAt) + QStringLiteral(".zip");
    if (isReadAsOption(archive))
        archive.prepend(QStringLiteral("./"));

    QStringList line { PackingProgram::FileName(), QStringLiteral("-r"), QStringLiteral("-MM"),
        CommandLineText::quote(archive, CommandLineText::Quoting::Always) };
    QStringList patterns = argumentsOf(Job.ExcludeFileList);
    if (!patterns.isEmpty()) {
        std::stable_partition(patterns.begin(), patterns.end(), isReadAsOption);
        line << QStringLiteral("-x");
        for (const QString &pattern : patterns)
            line << CommandLineText::quote(pattern);
    }
    line << QStringLiteral("--");
    for (const QString &item : itemArguments(Job.ItemsToPack))
        line << CommandLineText::quote(item, CommandLineText::Quoting::Always);
    return line.join(u' ');
}

QString BuildCommandLine(const TJobNodeData &Job, const QString &Destination)
{
    const QDateTime queuedAt = QDateTime::currentDateTime();
    PrepareDestination(Destination.isEmpty() ? Job.DestinationDirectory : Destination);
    return ComposeCommandLine(Job, Destination, queuedAt);
}

bool IsDestinationUsable(const QString &Directory)
{
    if (Directory.isEmpty())
        return false;
    const QString prepared = PreparedDestinationText(Directory);
    if (!QFileInfo(prepared).isDir()) {
        createPath(prepared);
        if (!QFileInfo(prepared).isDir())
            return false;
    }
    return IsDirectoryWritable(prepared);
}

bool IsDirectoryWritable(const QString &Directory)
{
    return Platform::createExclusiveTemporaryFile(
        Platform::withTrailingDelimiter(Directory) + QStringLiteral("chk.tmp"));
}
