// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveCommandLine.h"

#include "CommandLineSplitting.h"
#include "core/common/PathText.h"
#include "core/common/RandomKey.h"
#include "core/common/TimeText.h"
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
    return splitCommandLine(text);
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

TPackingChoices PackingChoicesFrom(const TProgramSettings &settings)
{
    TPackingChoices choices;
    choices.TestArchive = settings.TestArchives();
    if (settings.StoreCompressed())
        choices.StoredSuffixes = settings.StoreSuffixes();
    if (settings.CompressionLevel() != TProgramSettings::NormalLevel)
        choices.Level = settings.CompressionLevel();
    return choices;
}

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

TPackerCommand ComposeCommand(const TJobNodeData &Job, const QString &PreparedDestination, const QDateTime &queuedAt,
    const TPackingChoices &choices)
{
    TPackerCommand command;
    // -y: links inside the sources are stored as links, so a loop cannot make a run
    // endless and nothing outside the sources comes in. -db -dc: every "adding:" line tells
    // how far the run has got; -dd -ds: dots tell it inside a big file.
    command.Switches = QStringList { QStringLiteral("-r"), QStringLiteral("-y"), QStringLiteral("-db"),
        QStringLiteral("-dc"), QStringLiteral("-dd"), QStringLiteral("-ds"), PackingProgram::DotSizeSwitch() };
    if (choices.TestArchive)
        command.Switches << QStringLiteral("-T");
    if (!choices.StoredSuffixes.isEmpty())
        command.Switches << QStringLiteral("-n") << choices.StoredSuffixes.join(u':');
    if (choices.Level >= 1 && choices.Level <= 9)
        command.Switches << u'-' + QString::number(choices.Level);
    command.Destination = PreparedDestination;
    command.ArchiveName = Job.Caption + u'_' + TimeText::archiveStamp(queuedAt) + QStringLiteral(".zip");
    command.Patterns = argumentsOf(Job.ExcludeFileList);
    command.Items = itemArguments(Job.ItemsToPack);
    command.Refusal = refusalOf(command.Patterns);
    command.KeepArchives = choices.KeepArchives >= 0 ? choices.KeepArchives : Job.KeepArchives;
    return command;
}

TPackerCommand BuildCommandLine(
    const TJobNodeData &Job, const QString &PreparedDestination, const TPackingChoices &choices)
{
    return ComposeCommand(Job, PreparedDestination, QDateTime::currentDateTime(), choices);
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
        QFile file(directory + QStringLiteral("chk") + UnpredictableKey(12) + QStringLiteral(".tmp"));
        if (file.open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
            file.remove();
            return true;
        }
        if (!file.exists())
            return false;
    }
    return false;
}
