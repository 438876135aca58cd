// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunnerArchives.h"
#include "RunnerTexts.h"

#include "core/archives/ArchiveChecks.h"
#include "core/archives/ArchiveRestore.h"
#include "core/archives/JobArchives.h"
#include "core/documents/TJobDocument.h"
#include "core/platform/DirectoryHandle.h"
#include "core/remote/RemoteArchives.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace RunnerArchives {

namespace {

// Answers the runner's archive commands. run() parses the command line, returns nullopt when it
// names none of them, and otherwise hands the positional arguments to the one command that was
// asked for. Listing, finding and checking start from a job file, which archivesOfJobFile() turns
// into a list of local and remote archives; restoring takes the path of a single archive instead.
// Results go to `out`, complaints to `err`, and the Status value is what run() returns as the exit
// status.
enum Status { Ok = 0, Failed = 1, Usage = 2 };

// Option names without their dashes, shared by options(), which declares them, and run(), which
// asks the parser for them; the two must agree or a command would not be recognised.
const QString archivesName = QStringLiteral("archives");
const QString findName = QStringLiteral("find");
const QString restoreName = QStringLiteral("restore");
const QString checkName = QStringLiteral("check");
const QString oldestName = QStringLiteral("oldest");

// A field of a tab-separated line, on one line whatever it holds.
QString field(const QString &text)
{
    return ArchiveEntryName::display(text.toUtf8());
}

QString momentText(const QDateTime &moment)
{
    // An invalid moment gives an empty text, so the line keeps its number of fields.
    return moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Gives "-" for an archive with no recorded check, else "ok 2024-05-01 10:00:00" or "damaged
// 2024-05-01 10:00:00: " and the problem, which goes through field() because it is free text.
QString checkText(const std::optional<TArchiveCheckResult> &result)
{
    if (!result)
        return QStringLiteral("-");
    return (result->ok ? QStringLiteral("ok ") : QStringLiteral("damaged ")) + momentText(result->checked)
        + (result->ok ? QString() : QStringLiteral(": ") + field(result->problem));
}

// The archives of every job of the file (of the job `caption` alone when it is given), those
// at its remote after the local ones; a remote that cannot be listed is told on `err` and
// sets `incomplete`.
std::optional<QList<TJobArchive>> archivesOfJobFile(
    const QString &jobFile, const QString &caption, QTextStream &err, bool *incomplete = nullptr)
{
    TJobDocument document;
    QString error;
    if (!document.LoadFromFile(jobFile, &error)) {
        err << jobFile << ": " << error << '\n';
        return std::nullopt;
    }
    QList<TJobArchive> archives;
    // Without a caption nothing has to match, so a file with no jobs gives an empty list and not
    // an error.
    bool found = caption.isEmpty();
    for (const QModelIndex &index : document.jobsToBackUp(true)) {
        const TJobNodeData job = *document.nodeData(index);
        // The loop does not stop at the first match: jobs that share a caption all add their
        // archives.
        if (!caption.isEmpty() && job.Caption != caption)
            continue;
        found = true;
        archives << JobArchives::find(JobArchives::archiveCaption(job), JobArchives::foldersOf(job));
        if (job.CopyTo.isEmpty())
            continue;
        QList<TJobArchive> remote;
        if (QString why; JobArchives::findAtRemote(JobArchives::archiveCaption(job), job.CopyTo, &remote, &why)) {
            archives << remote;
        } else {
            // The job's local archives are already in the list and stay there; the loop goes on
            // with the next job.
            err << job.CopyTo << ": " << why << '\n';
            if (incomplete)
                *incomplete = true;
        }
    }
    // A caption that matches no job is nullopt, like an unreadable job file, and the commands turn
    // both into Usage.
    if (!found) {
        err << RunnerTexts::tr("%1: no job has the caption \"%2\"").arg(jobFile, caption) << '\n';
        return std::nullopt;
    }
    return archives;
}

// The archive's listing, or nullopt with the reason on `err`.
std::optional<ArchiveReading::TListing> listingOf(const TJobArchive &archive, QTextStream &err)
{
    QString error;
    const int fd = JobArchives::open(archive, &error);
    if (fd < 0) {
        err << archive.path() << ": " << error << '\n';
        return std::nullopt;
    }
    ArchiveReading::TListing listing = ArchiveReading::list(fd);
    // The descriptor is closed before the listing's error is looked at, so both outcomes release
    // it.
    Platform::closeFile(fd);
    if (!listing.error.isEmpty())
        err << archive.path() << ": " << listing.error << '\n';
    // A listing with an error is still returned, holding whatever entries it has. Callers that
    // care must test `error` as well as the optional, which is empty only when the archive could
    // not be opened.
    return listing;
}

int listArchives(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.isEmpty() || arguments.size() > 2) {
        err << RunnerTexts::tr("--archives takes a job file and, optionally, a job's caption.") << '\n';
        return Usage;
    }
    bool incomplete = false;
    // value(1) is an empty string when no caption was given, which archivesOfJobFile() takes as
    // every job.
    const std::optional<QList<TJobArchive>> archives
        = archivesOfJobFile(arguments.at(0), arguments.value(1), err, &incomplete);
    if (!archives)
        return Usage;
    // Read once before the loop, so that all lines show results from the same state of the
    // records.
    const TArchiveChecks checks = TArchiveChecks::read();
    int status = incomplete ? Failed : Ok;
    for (const TJobArchive &archive : *archives) {
        // A listing does not fetch every archive of a remote to count its entries.
        const std::optional<ArchiveReading::TListing> listing = archive.remote ? std::nullopt : listingOf(archive, err);
        // A remote archive has no listing by design, so its missing count is no failure. A local
        // one fails the command when it cannot be opened or its listing has an error, yet its line
        // is still printed.
        if (!archive.remote && (!listing || !listing->error.isEmpty()))
            status = Failed;
        out << field(archive.caption) << '\t' << momentText(archive.moment) << '\t' << archive.size << '\t'
            << (listing ? QString::number(listing->entries.size()) : QStringLiteral("-")) << '\t'
            << checkText(checks.resultOf(archive)) << '\t' << field(archive.path()) << '\n';
    }
    return status;
}

int findVersions(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.size() != 2) {
        err << RunnerTexts::tr("--find takes a job file and a file name or pattern.") << '\n';
        return Usage;
    }
    // The pattern is tested before the job file is loaded, so a bad one costs no reading of
    // archives.
    const TEntryPattern pattern(arguments.at(1));
    if (!pattern.isValid()) {
        err << RunnerTexts::tr("\"%1\" is not a pattern.").arg(arguments.at(1)) << '\n';
        return Usage;
    }
    const std::optional<QList<TJobArchive>> archives = archivesOfJobFile(arguments.at(0), QString(), err);
    if (!archives)
        return Usage;
    // Only a match decides the status: an archive that cannot be opened is told on `err` and
    // passed over, and versions found in others still give 0.
    bool any = false;
    for (const TJobArchive &archive : *archives) {
        // Unlike --archives, this opens the remote archives too, as their entries cannot be
        // searched otherwise.
        const std::optional<ArchiveReading::TListing> listing = listingOf(archive, err);
        if (!listing)
            continue;
        for (const TArchiveEntry &entry : listing->entries) {
            if (entry.kind == TArchiveEntry::Kind::Folder || !pattern.matches(entry.path))
                continue;
            any = true;
            // The entry's path goes to display() directly and not through field(), which is for
            // QString and would first convert to UTF-8.
            out << field(archive.caption) << '\t' << momentText(archive.moment) << '\t' << entry.size << '\t'
                << momentText(QDateTime::fromSecsSinceEpoch(entry.modified)) << '\t'
                << ArchiveEntryName::display(entry.path) << '\t' << field(archive.path()) << '\n';
        }
    }
    return any ? Ok : Failed;
}

int restoreEntries(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.size() < 2) {
        err << RunnerTexts::tr("--restore takes an archive, a target folder and, optionally, the entries to restore.")
            << '\n';
        return Usage;
    }
    // Declared out here because both ways of opening it below must leave it open until the restore
    // is done.
    QFile archive(arguments.at(0));
    // An archive at a remote, as --archives names it, is fetched whole first.
    if (!QFileInfo::exists(arguments.at(0)) && RcloneProgram::isRemotePath(arguments.at(0))) {
        QString error;
        const int fd = RemoteArchives::fetch(arguments.at(0), &error);
        // AutoCloseHandle gives the fetched descriptor to the QFile, which closes it on every
        // return from here on.
        if (fd < 0 || !archive.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            err << arguments.at(0) << ": " << error << '\n';
            return Failed;
        }
    } else if (!archive.open(QIODevice::ReadOnly)) {
        err << arguments.at(0) << ": " << archive.errorString() << '\n';
        return Failed;
    }
    const QString target = arguments.at(1);
    // mkpath() also succeeds when the folder is already there, so restoring into an existing
    // folder is fine.
    if (!QDir().mkpath(target)) {
        err << RunnerTexts::tr("%1: the folder could not be made").arg(target) << '\n';
        return Failed;
    }
    // The request only borrows the handle. Its entries start empty and stay so when no names
    // follow the target, which asks for the whole archive.
    ArchiveRestore::TRequest request { archive.handle(), target, {} };
    // The names as the archive holds them: bytes, in the encoding of the command line.
    for (const QString &entry : arguments.sliced(2))
        request.entries << QFile::encodeName(entry);
    const ArchiveRestore::TSummary summary = ArchiveRestore::restore(request);
    for (const QString &line : summary.lines())
        out << line << '\n';
    return summary.succeeded() ? Ok : Failed;
}

int checkArchives(const QStringList &arguments, const std::optional<int> &oldest, QTextStream &out, QTextStream &err)
{
    if (arguments.size() != 1) {
        err << RunnerTexts::tr("--check takes a job file.") << '\n';
        return Usage;
    }
    const std::optional<QList<TJobArchive>> archives = archivesOfJobFile(arguments.at(0), QString(), err);
    if (!archives)
        return Usage;
    int status = Ok;
    // -1 stands for no --oldest. It cannot be mistaken for a user's number, since run() refuses
    // negative ones.
    for (const TJobArchive &archive : TArchiveChecks::read().leastRecentlyChecked(*archives, oldest.value_or(-1))) {
        QString error;
        const int fd = JobArchives::open(archive, &error);
        TArchiveCheckResult result;
        if (fd < 0) {
            // Nothing is recorded for an archive that could not be opened, so a result kept from
            // an earlier check is not overwritten.
            result.problem = error;
        } else {
            const ArchiveReading::TCheck check = ArchiveReading::check(fd);
            Platform::closeFile(fd);
            // The time is taken after the check has read the archive, so it marks the end of the
            // check.
            result = { QDateTime::currentDateTime(), check.ok, check.problem, check.entries };
            // Failing to keep the result is told but leaves the status alone, which speaks only of
            // the archives.
            if (!TArchiveChecks::record(archive, result, &error))
                err << TArchiveChecks::fileName() << ": " << error << '\n';
        }
        if (!result.ok)
            status = Failed;
        out << field(archive.path()) << '\t'
            << (result.ok ? QStringLiteral("ok") : QStringLiteral("damaged: ") + field(result.problem)) << '\n';
    }
    return status;
}

} // namespace

// QT_TRANSLATE_NOOP only marks the text for translators; whoever prints it must translate it in
// the context "RunnerTexts". Keep the numbers in step with Status.
const char *const ExitStatusHelp = QT_TRANSLATE_NOOP("RunnerTexts",
    "With --archives: 0 listed, 1 an archive or a job's remote could not be read, 2 the job file could not\n"
    "  be read.\n"
    "With --find: 0 versions found, 1 none, 2 the job file could not be read.\n"
    "With --restore: 0 every entry asked for was written, 1 anything was skipped (already there),\n"
    "  refused (a name leading out of the target) or not written, 2 usage error.\n"
    "With --check: 0 every archive checked is sound, 1 one is damaged or unreadable, 2 the job\n"
    "  file could not be read.\n");

QList<QCommandLineOption> options()
{
    // Only --oldest names a value. The commands are plain flags, and their job file, pattern or
    // target arrive as positional arguments. The texts are translated at each call, so a
    // translator must be installed before it.
    return {
        QCommandLineOption(archivesName,
            RunnerTexts::tr("--archives JOBFILE [CAPTION]: list the archives of the file's jobs (of the job CAPTION), "
                            "newest first, then those at a job's remote: caption, date, size, entries, last check, "
                            "path.")),
        QCommandLineOption(findName,
            RunnerTexts::tr("--find JOBFILE PATTERN: list every version of the files matching PATTERN (a name or a "
                            "wildcard; with a \"/\" it matches the whole path) in the jobs' archives.")),
        QCommandLineOption(restoreName,
            RunnerTexts::tr("--restore ARCHIVE TARGET [ENTRY...]: restore the archive (or just the ENTRY names given; "
                            "a folder takes "
                            "what is under it) into TARGET, never replacing anything there.")),
        QCommandLineOption(checkName,
            RunnerTexts::tr("--check JOBFILE: read every entry of the jobs' archives and compare its CRC; the "
                            "results are kept for --archives and the window.")),
        QCommandLineOption(oldestName, RunnerTexts::tr("With --check: check only the N archives checked longest ago."),
            QStringLiteral("N")),
    };
}

std::optional<int> run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    parser.addOptions(options());
    // Only these options are known here; anything else is the backup's own command line.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    // parse() returns on an unknown option where process() would end the program, so another
    // command line can still be handed back. It skips the first argument as the program's name.
    parser.parse(arguments);
    const int commands = int(parser.isSet(archivesName)) + int(parser.isSet(findName)) + int(parser.isSet(restoreName))
        + int(parser.isSet(checkName));
    // This comes before the test for unknown options, which may well belong to the backup's
    // command line.
    if (commands == 0)
        return parser.isSet(oldestName) ? std::optional<int>(Usage) : std::nullopt;
    if (commands > 1 || !parser.unknownOptionNames().isEmpty()) {
        err << RunnerTexts::tr(
            "--archives, --find, --restore and --check exclude each other and take no other option but "
            "--oldest with --check.")
            << '\n';
        return Usage;
    }
    std::optional<int> oldest;
    if (parser.isSet(oldestName)) {
        bool ok = false;
        oldest = parser.value(oldestName).toInt(&ok);
        // toInt() clears `ok` for text such as "abc" and for a missing value, so both are refused
        // here, as is --oldest beside another command.
        if (!ok || *oldest < 0 || !parser.isSet(checkName)) {
            err << RunnerTexts::tr("--oldest needs --check and a whole number of 0 or more.") << '\n';
            return Usage;
        }
    }
    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(archivesName))
        return listArchives(positional, out, err);
    if (parser.isSet(findName))
        return findVersions(positional, out, err);
    if (parser.isSet(restoreName))
        return restoreEntries(positional, out, err);
    // Exactly one command is set by now, so what is left is --check.
    return checkArchives(positional, oldest, out, err);
}

} // namespace RunnerArchives
