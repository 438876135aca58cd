// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveCommandLine.h"
#include "core/engine/StatusTexts.h"

#include "CommandLineSplitting.h"
#include "core/common/PathText.h"
#include "core/common/RandomKey.h"
#include "core/common/TimeText.h"
#include "core/engine/PackingProgram.h"
#include "core/platform/ChildProcess.h"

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
            return StatusTexts::text(StatusTexts::EmptyPattern);
        if (pattern.startsWith(u'-'))
            return StatusTexts::text(StatusTexts::PatternAsOption).arg(pattern);
        if (pattern.startsWith(u'@'))
            return StatusTexts::text(StatusTexts::PatternAsList).arg(pattern);
    }
    return {};
}

// A folder a file can be made in: access() answers for this user, read-only mounts included.
bool mayCreateIn(const QFileInfo &folder)
{
    return folder.isDir() && folder.isWritable() && folder.isExecutable();
}

// destinationProblem's answers, from the permissions alone: a missing folder could be made
// when the nearest folder above it that exists lets this user create in it.
QString problemSeenIn(const QString &prepared)
{
    // Without the trailing "/", which makes a file look absent.
    const QFileInfo folder(QDir::cleanPath(prepared));
    if (folder.exists()) {
        if (!folder.isDir())
            return StatusTexts::text(StatusTexts::NotAFolder).arg(prepared);
        if (!mayCreateIn(folder))
            return StatusTexts::text(StatusTexts::NotWritable).arg(prepared);
        return {};
    }
    QString above = folder.absoluteFilePath();
    // A link leading nowhere cannot be made into a folder either.
    while (!QFileInfo::exists(above) && !QFileInfo(above).isSymLink() && above != u"/")
        above = QFileInfo(above).absolutePath();
    if (!mayCreateIn(QFileInfo(above)))
        return StatusTexts::text(StatusTexts::NotCreated).arg(prepared);
    return {};
}

} // namespace

TPackingChoices packingChoicesFrom(const TProgramSettings &settings)
{
    TPackingChoices choices;
    choices.testArchive = settings.TestArchives();
    if (settings.StoreCompressed())
        choices.storedSuffixes = settings.storeSuffixes();
    if (settings.compressionLevel() != TProgramSettings::NormalLevel)
        choices.level = settings.compressionLevel();
    choices.fullReadAfterDays = settings.fullReadAfterDays();
    return choices;
}

QString destinationFor(const TJobNodeData &Job, const QString &Destination)
{
    return Destination.isEmpty() ? Job.DestinationDirectory : Destination;
}

QString preparedDestinationText(const QString &Directory)
{
    if (Directory.isEmpty())
        return {};
    return withTrailingDelimiter(QString(Directory).remove(u'"'));
}

TPackerCommand composeCommand(const TJobNodeData &Job, const QString &PreparedDestination, const QDateTime &queuedAt,
    const TPackingChoices &choices)
{
    TPackerCommand command;
    // -y: links inside the sources are stored as links, so a loop cannot make a run
    // endless and nothing outside the sources comes in. -db -dc: every "adding:" line tells
    // how far the run has got; -dd -ds: dots tell it inside a big file.
    command.switches = QStringList { QStringLiteral("-r"), QStringLiteral("-y"), QStringLiteral("-db"),
        QStringLiteral("-dc"), QStringLiteral("-dd"), QStringLiteral("-ds"), PackingProgram::dotSizeSwitch() };
    // The test is given by name, so that it cannot outlive zip.
    if (choices.testArchive)
        command.switches << QStringLiteral("-T") << QStringLiteral("-TT") << Platform::archiveTestCommand();
    if (!choices.storedSuffixes.isEmpty())
        command.switches << QStringLiteral("-n") << choices.storedSuffixes.join(u':');
    if (choices.level >= 1 && choices.level <= 9)
        command.switches << u'-' + QString::number(choices.level);
    command.destination = PreparedDestination;
    command.archiveName = Job.Caption + u'_' + TimeText::archiveStamp(queuedAt) + QStringLiteral(".zip");
    command.patterns = argumentsOf(Job.ExcludeFileList);
    command.items = itemArguments(Job.ItemsToPack);
    command.refusal = refusalOf(command.patterns);
    command.keepArchives = choices.keepArchives >= 0 ? choices.keepArchives : Job.KeepArchives;
    command.buildOnPrevious = Job.BuildOnPrevious && !choices.readEveryFile;
    command.copyTo = choices.noCopy ? QString() : !choices.copyTo.isEmpty() ? choices.copyTo : Job.CopyTo;
    command.fullReadAfterDays = choices.fullReadAfterDays;
    return command;
}

TPackerCommand BuildCommandLine(
    const TJobNodeData &Job, const QString &PreparedDestination, const TPackingChoices &choices)
{
    return composeCommand(Job, PreparedDestination, QDateTime::currentDateTime(), choices);
}

bool IsDestinationUsable(const QString &Directory)
{
    return destinationProblem(Directory).isEmpty();
}

QString destinationProblem(const QString &Directory, DestinationCheck check)
{
    const QString prepared = preparedDestinationText(Directory);
    if (prepared.isEmpty())
        return StatusTexts::text(StatusTexts::NoDestination);
    if (check == DestinationCheck::LookOnly)
        return problemSeenIn(prepared);
    if (!QFileInfo(prepared).isDir() && !QDir().mkpath(prepared)) {
        if (QFileInfo::exists(QDir::cleanPath(prepared)))
            return StatusTexts::text(StatusTexts::NotAFolder).arg(prepared);
        return StatusTexts::text(StatusTexts::NotCreated).arg(prepared);
    }
    if (!QFileInfo(prepared).isDir())
        return StatusTexts::text(StatusTexts::NotAFolder).arg(prepared);
    if (!IsDirectoryWritable(prepared))
        return StatusTexts::text(StatusTexts::NotWritable).arg(prepared);
    return {};
}

QString unusableDestinationRefusal(const QString &problem)
{
    return StatusTexts::text(StatusTexts::DestinationNotUsable).arg(problem);
}

QString refusalWithoutRunning(const TPackerCommand &command)
{
    if (const QString problem = destinationProblem(command.destination, DestinationCheck::LookOnly); !problem.isEmpty())
        return unusableDestinationRefusal(problem);
    return command.problemBeforeStart();
}

bool IsDirectoryWritable(const QString &Directory)
{
    const QString directory = withTrailingDelimiter(Directory);
    // A name of its own each time: two programs testing one folder never meet, and a file
    // left there by anyone blocks nothing.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QFile file(directory + QStringLiteral("chk") + unpredictableKey(12) + QStringLiteral(".tmp"));
        if (file.open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
            file.remove();
            return true;
        }
        if (!file.exists())
            return false;
    }
    return false;
}
