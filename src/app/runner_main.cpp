// SPDX-License-Identifier: GPL-3.0-or-later
// corvalent-run: runs the jobs of a job file without a window, for cron or a systemd timer.
// Same job file reader, queue, engine and program directory as the desktop program.
#include "RunnerArchives.h"
#include "RunnerStatus.h"
#include "RunnerTexts.h"
#include "core/common/OneLineText.h"
#include "core/common/PathText.h"
#include "core/common/ProgramDir.h"
#include "core/common/ProgramSettings.h"
#include "core/common/RandomKey.h"
#include "core/common/TimeText.h"
#include "core/documents/TJobDocument.h"
#include "core/engine/ArchiveRetention.h"
#include "core/engine/PackingProgram.h"
#include "core/engine/PreviousArchive.h"
#include "core/engine/StatusTexts.h"
#include "core/history/RunOutcome.h"
#include "core/history/TRunRecorder.h"
#include "core/hooks/TBackupHooks.h"
#include "core/language/Translations.h"
#include "core/platform/ChildProcess.h"
#include "core/platform/DirectoryHandle.h"
#include "core/platform/LocalTimeZone.h"
#include "core/platform/StopSignal.h"
#include "core/platform/Terminal.h"
#include "core/queue/ArchiveCommandLine.h"
#include "core/queue/TQueueModel.h"
#include "core/remote/RcloneProgram.h"
#include "core/schedule/ScheduleUnits.h"
#include "core/schedule/TUserTimers.h"
#include "desktop/TRunFailureNotice.h"

#include <ProgramVersion.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

// Turns one command line into one action and its exit status. main first offers the arguments to
// RunnerArchives::run, then parseOptions fills an Options from the arguments laid over the
// settings file, and main goes on to schedules, status, listing, dry run or a real run. The last
// three share one loaded TJobDocument, which has to be read before jobs are selected from it. A
// real run feeds a TQueueModel and waits for it in an event loop; the lambdas connected to its
// signals print through the same two streams, out() and err(), as the rest.
enum ExitStatus {
    ExitOk = 0,
    ExitFailed = 1,
    ExitUsage = 2,
    ExitNoPacker = 3,
    ExitNothingSelected = 4,
    ExitTerminated = 130,
};

// QT_TRANSLATE_NOOP only marks the text for translators; parseOptions passes it to RunnerTexts::tr
// when the translation is installed. The numbers are written out by hand, so a change to
// ExitStatus needs the same change here.
const char *const ExitStatusHelp = QT_TRANSLATE_NOOP("RunnerTexts",
    "Exit statuses:\n"
    "  0    every selected job wrote its archive\n"
    "  1    a job failed or its destination was not usable (--dry-run: a job\n"
    "       would not start)\n"
    "  2    usage error, or the job file could not be read\n"
    "  3    zip.exe is missing from the program directory\n"
    "  4    no job is selected (--all takes every job)\n"
    "  130  stopped by a second SIGINT or SIGTERM; running zips were ended\n"
    "With --status: 0 no job needs attention, 1 a job needs attention, 2 the job\n"
    "file could not be read.\n");

// One buffered stream for the whole program, built on first use. Text can stay in its buffer until
// a flush, a Qt::endl or the stream's destruction at a normal exit, so a second writer on stdout
// could come out of order.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Ends the process once everything is written, without freeing the tree: on 20,000 nodes that costs 7% of --list.
[[noreturn]] void exitAfterOutput(int status)
{
    // std::_Exit runs no destructors and no exit handlers, so nothing would empty these buffers
    // later. The text streams go first because they write into what lies below them; the C streams
    // follow.
    out().flush();
    err().flush();
    std::fflush(nullptr);
    std::_Exit(status);
}

// Filled by parseOptions and only read afterwards. For --schedules the parse ends early, so
// everything but the schedule action keeps its default and jobFile stays empty.
struct Options
{
    bool all = false;
    bool dryRun = false;
    bool list = false;
    // Empty means that --to was not given, since parseOptions refuses an empty DIR.
    QString destination;
    // Testing, storing compressed files, the level and --keep.
    TPackingChoices choices;
    // The commands run before and after each backup.
    TBackupHooks hooks;
    bool status = false;
    // parseOptions replaces this with what the settings and --jobs give together.
    int jobs = TProgramSettings::DefaultCountOfProcessesAtOnce;
    QString jobFile;
    // None stands for all that is not about timers: main calls scheduleCommand for the other three
    // values.
    enum class ScheduleAction { None, Schedule, Unschedule, List };
    ScheduleAction schedule = ScheduleAction::None;
    // A calendar expression as systemd's OnCalendar= takes it.
    QString when;
};

// False with a message on standard error for a usage error.
bool parseOptions(const QStringList &arguments, Options &options)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        RunnerTexts::tr("Backs up the checked jobs of a job file, each to its own destination."));
    const QCommandLineOption help(
        QStringList { QStringLiteral("h"), QStringLiteral("help") }, RunnerTexts::tr("Show this help."));
    const QCommandLineOption version(
        QStringList { QStringLiteral("v"), QStringLiteral("version") }, RunnerTexts::tr("Show the version."));
    const QCommandLineOption all(QStringLiteral("all"), RunnerTexts::tr("Take every job, checked or not."));
    const QCommandLineOption to(
        QStringLiteral("to"), RunnerTexts::tr("Send every archive to DIR."), QStringLiteral("DIR"));
    const QCommandLineOption jobs(QStringLiteral("jobs"),
        RunnerTexts::tr("Runs at once (default: CountOfProcessesAtOnce, else 3)."), QStringLiteral("N"));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"),
        RunnerTexts::tr("Print each job's zip command, ready for a shell; create and run nothing."));
    const QCommandLineOption list(QStringLiteral("list"), RunnerTexts::tr("Print the job file as read."));
    const QCommandLineOption full(
        QStringLiteral("full"), RunnerTexts::tr("Read every file again: build no archive on the job's previous one."));
    const QCommandLineOption test(
        QStringLiteral("test"), RunnerTexts::tr("Have zip test each archive (-T), whatever the settings say."));
    const QCommandLineOption keep(QStringLiteral("keep"),
        RunnerTexts::tr("Keep the newest N archives of each job, whatever the job says (0 keeps all)."),
        QStringLiteral("N"));
    const QCommandLineOption copyTo(QStringLiteral("copy-to"),
        RunnerTexts::tr("Also copy each archive with rclone to REMOTE:PATH (a remote of \"rclone config\"), and keep "
                        "the same newest N there, whatever the jobs say."),
        QStringLiteral("REMOTE:PATH"));
    const QCommandLineOption noCopy(
        QStringLiteral("no-copy"), RunnerTexts::tr("Copy no archive to a remote, whatever the jobs say."));
    const QCommandLineOption level(QStringLiteral("level"),
        RunnerTexts::tr("Compression: 1 fastest, 6 normal, 9 smallest, whatever the settings say."),
        QStringLiteral("1|6|9"));
    const QCommandLineOption schedule(QStringLiteral("schedule"),
        RunnerTexts::tr("Run the job file at WHEN through a systemd user timer (a calendar expression as OnCalendar= "
                        "takes it, e.g. daily or \"*-*-* 02:30:00\"); with --all every job, else the checked ones."),
        QStringLiteral("WHEN"));
    const QCommandLineOption unschedule(
        QStringLiteral("unschedule"), RunnerTexts::tr("Remove the job file's schedule (timer and service)."));
    const QCommandLineOption schedules(
        QStringLiteral("schedules"), RunnerTexts::tr("List the schedules with their next run; takes no job file."));
    const QCommandLineOption status(QStringLiteral("status"),
        QStringLiteral(
            "Print each job's last OK run, last outcome and schedule, and whether it needs attention (its "
            "last run failed, or it is scheduled and has had no OK run for twice its period); run nothing."));
    parser.addOptions({ help, version, all, to, jobs, dryRun, list, full, test, keep, copyTo, noCopy, level, schedule,
        unschedule, schedules, status });
    // main offers the arguments to RunnerArchives::run before this parser sees them. Its options
    // are added here too, so that the help text lists them and the parser knows their names.
    parser.addOptions(RunnerArchives::options());
    parser.addPositionalArgument(QStringLiteral("JOBFILE"), RunnerTexts::tr("The job file (.zal)."));

    // parse() rather than process(), which would print the error and end the program by itself.
    // This way the message goes through err() and main returns ExitUsage; help and version then
    // have to be answered by hand below.
    if (!parser.parse(arguments)) {
        err() << parser.errorText() << "\n";
        return false;
    }
    // Answered before the job file is counted, so --help needs none. An unknown option beside it
    // is still a usage error, because the parse above fails first.
    if (parser.isSet(help)) {
        out() << parser.helpText() << "\n"
              << RunnerTexts::tr(ExitStatusHelp) << RunnerTexts::tr(RunnerArchives::ExitStatusHelp);
        // std::exit destroys the static streams, which writes out what they still hold; std::_Exit
        // would lose the help text here.
        std::exit(ExitOk);
    }
    if (parser.isSet(version)) {
        out() << "corvalent-run " << ProgramVersion << "\n";
        std::exit(ExitOk);
    }
    // Each bool counts as 0 or 1, so the sum is the number of these options given: --schedule with
    // --status makes 2 and is refused, one alone makes 1 and passes.
    if (int(parser.isSet(schedule)) + int(parser.isSet(unschedule)) + int(parser.isSet(schedules))
            + int(parser.isSet(status))
        > 1) {
        err() << RunnerTexts::tr("--schedule, --unschedule, --schedules and --status exclude each other.") << '\n';
        return false;
    }
    // Has to come before the check for exactly one job file, which this action would fail.
    if (parser.isSet(schedules)) {
        options.schedule = Options::ScheduleAction::List;
        if (!parser.positionalArguments().isEmpty()) {
            err() << RunnerTexts::tr("--schedules takes no job file.") << '\n';
            return false;
        }
        return true;
    }
    // Unlike --schedules, these two go on through the parse: they need the job file, and
    // --schedule also needs --all.
    if (parser.isSet(schedule)) {
        options.schedule = Options::ScheduleAction::Schedule;
        options.when = parser.value(schedule);
    } else if (parser.isSet(unschedule)) {
        options.schedule = Options::ScheduleAction::Unschedule;
    }
    if (parser.positionalArguments().size() != 1) {
        err() << RunnerTexts::tr("Exactly one job file is expected.") << '\n' << parser.helpText();
        return false;
    }
    options.status = parser.isSet(status);
    options.all = parser.isSet(all);
    options.dryRun = parser.isSet(dryRun);
    options.list = parser.isSet(list);
    if (options.dryRun && options.list) {
        err() << RunnerTexts::tr("--dry-run and --list exclude each other.") << '\n';
        return false;
    }
    options.destination = parser.value(to);
    // value() is empty both for a missing option and for an empty argument; isSet tells --to ""
    // from no --to at all. Taken as not given, an empty DIR would send the archives to the jobs'
    // own destinations.
    if (parser.isSet(to) && options.destination.isEmpty()) {
        err() << RunnerTexts::tr("--to needs a directory.") << '\n';
        return false;
    }
    // The same settings file, found by the same rule, as the desktop program's.
    TProgramSettings settings;
    // The settings come first and the command line is laid over them below. An option that is not
    // given must leave the setting as it is, hence the isSet checks around --keep and --level.
    settings.read(TProgramSettings::fileNameFor(ProgramDir()));
    options.choices = packingChoicesFrom(settings);
    options.hooks = TBackupHooks::fromSettings(settings);
    // --test can only switch testing on; without it the setting stands.
    options.choices.testArchive = parser.isSet(test) || options.choices.testArchive;
    // Set from the command line alone: without --full this is false, whatever packingChoicesFrom
    // put there.
    options.choices.readEveryFile = parser.isSet(full);
    if (parser.isSet(keep)) {
        bool ok = false;
        // toInt gives 0 for text such as "abc", and 0 is a valid choice that keeps all archives.
        // Only ok tells the two apart; "-1" converts well and is refused by the range check.
        options.choices.keepArchives = parser.value(keep).toInt(&ok);
        if (!ok || options.choices.keepArchives < 0) {
            err() << RunnerTexts::tr("--keep needs a whole number of 0 or more, not \"%1\".").arg(parser.value(keep))
                  << '\n';
            return false;
        }
    }
    if (parser.isSet(copyTo) && parser.isSet(noCopy)) {
        err() << RunnerTexts::tr("--copy-to and --no-copy exclude each other.") << '\n';
        return false;
    }
    options.choices.noCopy = parser.isSet(noCopy);
    options.choices.copyTo = parser.value(copyTo);
    // Checked only when the option was given, because copyTo is empty without it and the jobs' own
    // settings then apply.
    if (parser.isSet(copyTo) && !RcloneProgram::isRemotePath(options.choices.copyTo)) {
        err() << RunnerTexts::tr("--copy-to needs a remote's path, REMOTE:PATH with a remote of \"rclone config\", "
                                 "not \"%1\".")
                     .arg(options.choices.copyTo)
              << '\n';
        return false;
    }
    if (parser.isSet(level)) {
        const QString value = parser.value(level);
        // Compared as text, so "06" or "+6" is refused although it is the same number.
        if (value != u"1" && value != u"6" && value != u"9") {
            err() << RunnerTexts::tr("--level needs 1, 6 or 9, not \"%1\".").arg(value) << '\n';
            return false;
        }
        // 6 is zip's own level: no switch.
        options.choices.level = value == u"6" ? 0 : value.toInt();
    }
    // Stays empty without --jobs, so that runsAtOnce can tell "not asked" from a number and fall
    // back on the settings.
    std::optional<int> asked;
    if (parser.isSet(jobs)) {
        bool ok = false;
        asked = parser.value(jobs).toInt(&ok);
        if (!ok) {
            err() << RunnerTexts::tr("--jobs needs a whole number, not \"%1\".").arg(parser.value(jobs)) << '\n';
            return false;
        }
    }
    options.jobs = settings.runsAtOnce(asked);
    options.jobFile = parser.positionalArguments().constFirst();
    return true;
}

// Writes one line per node, with eight tab-separated fields: depth, kind, check mark, expanded
// mark, caption, destination, items to pack and exclusions. A mark is 1 or 0, or "-" where the
// node has no such state.
void listDocument(const TJobDocument &document)
{
    // Written in pieces of a bounded text: a stream write per field costs more than the
    // reading did, and one text of the whole listing costs its growth and fresh pages.
    constexpr qsizetype pieceSize = 1 << 16;
    QString text;
    // The room above pieceSize takes the line that crosses the limit, so the text seldom has to
    // grow before it is written out.
    text.reserve(pieceSize + 4096);
    // The groups above the current node: in pre-order, a node's parent is the last of them
    // that is still open, so each depth costs what the walk does, not a climb to the top.
    QModelIndexList above;
    for (const QModelIndex &index : document.preOrder()) {
        const QModelIndex parent = index.parent();
        // Take group A holding job a and group B, B holding job b, then a top-level job c. At B, a
        // is dropped and [A] gives depth 1; at b, [A, B] gives 2; at c the parent is the invalid
        // index, which equals no entry, so the list empties and the depth is 0.
        while (!above.isEmpty() && above.last() != parent)
            above.removeLast();
        const qsizetype depth = above.size();
        // Jobs are added too, without a test for the kind: a job is nobody's parent, so the next
        // node's loop drops it again.
        above.append(index);
        const std::optional<TJobNodeData> node = document.nodeData(index);
        // A node that is neither group nor job is still listed, with its type number as the kind,
        // so the listing hides nothing that was read.
        const QString kind = node->isGroup() ? QStringLiteral("group")
            : node->isJob()                  ? QStringLiteral("job")
                                             : QString::number(node->NodeType);
        const QChar check = !document.hasCheckBox(index) ? u'-' : document.isChecked(index) ? u'1' : u'0';
        const QChar expanded = !node->isGroup() ? u'-' : document.isExpanded(index) ? u'1' : u'0';
        text += QString::number(depth) + u'\t' + kind + u'\t' + check + u'\t' + expanded + u'\t' + node->Caption + u'\t'
            + node->DestinationDirectory + u'\t' + node->ItemsToPack + u'\t' + node->ExcludeFileList + u'\n';
        if (text.size() >= pieceSize) {
            out() << text;
            // resize(0) keeps the reserved memory for the next piece, where clear() would give it
            // up.
            text.resize(0);
        }
    }
    // What is left after the last full piece; for a short file this is the whole listing.
    out() << text;
}

QString now()
{
    return TimeText::timeOfDay(QTime::currentTime());
}

// The tabs are written even around empty fields, so a job that never started still gives five
// columns.
void printRow(const TQueueNodeData &row)
{
    out() << row.Caption << '\t' << row.Status << '\t' << row.StartTimeText << '\t' << row.EndTimeText << '\t'
          << row.ProcessingTime << '\n';
}

// --schedule, --unschedule and --schedules.
int scheduleCommand(const Options &options)
{
    // Listing and removing finish inside the switch. Scheduling leaves it and passes its checks in
    // order, job file, calendar expression, session, before the first call that writes a unit.
    const TUserTimers timers(ScheduleUnits::unitDirectory());
    QString error;
    switch (options.schedule) {
    case Options::ScheduleAction::List:
        for (const TUserTimers::TSchedule &schedule : timers.schedules())
            out() << schedule.unit << '\t' << schedule.when << '\t'
                  << (schedule.nextRun.isEmpty() ? QStringLiteral("-") : schedule.nextRun) << '\t' << schedule.jobFile
                  << '\n';
        return ExitOk;
    case Options::ScheduleAction::Unschedule:
        // The unit is found by the name made from the job file's path, the same call that names it
        // after scheduling, so no record of schedules is needed here.
        if (!timers.unschedule(ScheduleUnits::unitName(options.jobFile), &error)) {
            err() << options.jobFile << ": " << error << '\n';
            return ExitFailed;
        }
        out() << RunnerTexts::tr("Removed the schedule of %1").arg(QFileInfo(options.jobFile).absoluteFilePath())
              << '\n';
        return ExitOk;
    case Options::ScheduleAction::Schedule:
        break;
    // main does not call this function with None; the case completes the switch.
    case Options::ScheduleAction::None:
        return ExitUsage;
    }
    const QString runner = scheduledRunner(ProgramDir());
    // isFile is also false for a directory, so a folder given by mistake is refused here and not
    // at the first timed run.
    if (!QFileInfo(options.jobFile).isFile()) {
        err() << RunnerTexts::tr("%1: no such job file").arg(options.jobFile) << '\n';
        return ExitUsage;
    }
    // Refused before anything is written, with a session or without: a crontab line with a
    // time that means nothing would fail as late as a timer.
    if (const QString refused = TUserTimers::calendarRefusal(options.when); !refused.isEmpty()) {
        err() << RunnerTexts::tr("%1: not scheduled: %2").arg(options.jobFile, refused) << '\n';
        return ExitUsage;
    }
    // Without a session the user is offered a crontab line instead. The status is still
    // ExitFailed, even when a line can be printed, because nothing has been scheduled.
    if (!timers.hasSession(&error)) {
        err() << RunnerTexts::tr("No systemd user session answers (%1); nothing was scheduled.").arg(error) << '\n';
        const QString line = ScheduleUnits::crontabLine(options.when, runner, options.jobFile, options.all);
        // The reason against any crontab line is asked for first: it is more exact than the
        // message for an empty line, which speaks only of the calendar expression.
        if (const QString why = ScheduleUnits::crontabUnfit(options.when, runner, options.jobFile); !why.isEmpty())
            err() << RunnerTexts::tr("No crontab line can be given either: %1.").arg(why) << '\n';
        else if (line.isEmpty())
            err() << RunnerTexts::tr("\"%1\" has no crontab form; cron takes e.g. \"30 2 * * *\".").arg(options.when)
                  << '\n';
        else
            out() << RunnerTexts::tr("The same schedule as a crontab line (crontab -e):") << '\n' << line << '\n';
        return ExitFailed;
    }
    if (!timers.schedule(runner, options.jobFile, options.when, options.all, &error)) {
        err() << options.jobFile << ": " << error << '\n';
        return ExitFailed;
    }
    const QString unit = ScheduleUnits::unitName(options.jobFile);
    out() << RunnerTexts::tr("Scheduled %1 at %2 as %3.timer")
                 .arg(QFileInfo(options.jobFile).absoluteFilePath(), options.when, unit)
          << '\n'
          << RunnerTexts::tr("Its runs' output: journalctl --user -u %1.service").arg(unit) << '\n';
    return ExitOk;
}

// The archives a run of `command` would remove once its own is written, as comments, so the
// dry run's output still runs in a shell as it is.
void printArchivesThatWouldGo(const TPackerCommand &command)
{
    // 0 means that all archives are kept, so nothing would go.
    if (command.keepArchives <= 0)
        return;
    // An empty destination stands for the current directory, which has to be named to be opened.
    const QString folder = command.destination.isEmpty() ? QStringLiteral(".") : command.destination;
    const Platform::DirectoryHandle destination(folder);
    // A folder that cannot be opened, for example one that does not exist yet, gives no names to
    // list; the dry run goes on without these comments.
    if (!destination.isValid())
        return;
    // The names go through oneLineText because a line break in one would end the shell comment,
    // and the rest of the name would be run as a command.
    for (const QString &name : ArchiveRetention::surplusAfterOneMore(
             destination.descriptor(), ArchiveRetention::captionOf(command.archiveName), command.keepArchives))
        out() << "# would remove " << oneLineText(withTrailingDelimiter(folder) + name) << '\n';
}

// Each job as the line that runs its zip in a shell, after "umask 077" so that the archives
// are the owner's alone as the run makes them; a job the run would refuse as a comment with
// the run's reason, since its line could do what the refusal guards against.
int printDryRun(const TJobDocument &document, const QModelIndexList &jobs, const Options &options)
{
    // Taken once for all jobs, so that their commands and the choice of previous archives refer to
    // the same moment.
    const QDateTime queuedAt = QDateTime::currentDateTime();
    // The file the link leads to, so that the lines run as they are in a shell.
    const QString packer = ProgramDir() + PackingProgram::FileName();
    // canonicalFilePath is empty when the file cannot be resolved; the command line below then
    // falls back on the plain path.
    const QString resolved = QFileInfo(packer).canonicalFilePath();
    out() << "umask 077\n";
    bool allWouldStart = true;
    for (const QModelIndex &index : jobs) {
        const TJobNodeData job = *document.nodeData(index);
        const QString destination = preparedDestinationText(destinationFor(job, options.destination));
        const TPackerCommand command = composeCommand(job, destination, queuedAt, options.choices);
        // A refused job makes the exit status 1, but the loop goes on, so the output covers the
        // remaining jobs as well.
        if (const QString refusal = refusalWithoutRunning(command); !refusal.isEmpty()) {
            allWouldStart = false;
            out() << "# " << oneLineText(job.Caption) << ": Not started: " << oneLineText(refusal) << '\n';
            continue;
        }
        // The archive a run now would build on, by its path.
        const Platform::DirectoryHandle folder(destination.isEmpty() ? QStringLiteral(".") : destination);
        QString problem;
        // Without a usable previous archive base is invalid, and an empty path is passed to
        // shellCommandLine. A text in problem is printed as a comment after the command, so the
        // line itself stays fit for a shell.
        const TPreviousArchive base = PreviousArchive::choose(folder, command, queuedAt.toUTC(), &problem);
        out() << command.shellCommandLine(
            resolved.isEmpty() ? packer : resolved, base.isValid() ? command.archiveAt(base.name) : QString())
              << '\n';
        if (!problem.isEmpty())
            out() << "# " << oneLineText(problem) << ", so every file would be read\n";
        printArchivesThatWouldGo(command);
        if (!command.copyTo.isEmpty())
            out() << "# would copy the archive to " << oneLineText(command.copyTo) << " with rclone\n";
    }
    return allWouldStart ? ExitOk : ExitFailed;
}

// Sets up the queue and its listeners, adds the jobs, waits for the engine to end, then prints one
// summary row per job. The listeners are connected before the first AddJob so that no early report
// is missed.
int runJobs(TJobDocument &document, const QModelIndexList &jobs, const Options &options)
{
    TQueueModel queue;
    queue.setCountOfProcessesAtOnce(options.jobs);
    queue.setPackingChoices(options.choices);
    queue.setHooks(options.hooks);
    new TRunRecorder(&queue);
    const auto *failures = new TRunFailureNotice(&queue, document.FileName());
    // A row without data is passed over. Qt::endl flushes, so each line shows when its run
    // reports, even when standard output is a log file or a pipe.
    QObject::connect(&queue, &TQueueModel::runReported, &queue, [&queue](int row, const QString &, TActionCode) {
        if (const TQueueNodeData *data = queue.nodeData(row))
            out() << now() << ' ' << data->Caption << ": " << StatusTexts::shown(data->Status) << Qt::endl;
    });
    // Someone watching a terminal sees how far each run has got, at most once a second.
    QHash<QString, QElapsedTimer> lastProgress;
    if (Platform::standardErrorIsTerminal()) {
        QObject::connect(&queue, &TQueueModel::progressChanged, &queue,
            [&queue, &lastProgress](int row, const QString &key, int percent) {
                const TQueueNodeData *data = queue.nodeData(row);
                // The first report of a key puts an unstarted timer here, which is not valid, so
                // it prints at once. With reports at 0, 400 and 1100 ms, the first and third are
                // shown. They go to standard error, which keeps progress out of the summary.
                QElapsedTimer &timer = lastProgress[key];
                if (data == nullptr || (timer.isValid() && timer.elapsed() < 1000))
                    return;
                timer.start();
                err() << now() << ' ' << data->Caption << ": " << percent << "%" << Qt::endl;
            });
    }
    int stopSignals = 0;
    Platform::watchStopSignals(&queue, [&queue, &stopSignals] {
        // The count rises with each signal: the first lets started runs finish, the second ends
        // them, and later ones change nothing more. The same counter stops the queuing loop below
        // and decides the exit status.
        if (++stopSignals == 1) {
            out() << now() << ' ' << RunnerTexts::tr("Stopping: waiting jobs are aborted, started runs finish.")
                  << Qt::endl;
            queue.StopQueue();
        } else if (stopSignals == 2) {
            out() << now() << ' ' << RunnerTexts::tr("Stopping now: running jobs are ended.") << Qt::endl;
            queue.terminateRuns();
        }
    });

    int unusable = 0;
    QStringList neverQueued;
    for (const QModelIndex &index : jobs) {
        // A stop asked for while jobs are queued keeps the rest from starting.
        QCoreApplication::processEvents();
        if (stopSignals > 0) {
            // Remembered for the summary, which otherwise prints only the queue's own rows. The
            // loop continues rather than breaks, so each remaining job is recorded in this way.
            neverQueued << document.nodeData(index)->Caption;
            queue.AbortJob(&document, index);
            continue;
        }
        // An empty answer means that the job was not taken into the queue, so it gets the message
        // below and counts against the exit status. The jobs after it are still tried.
        if (!queue.AddJob(&document, index, options.destination).isEmpty())
            continue;
        ++unusable;
        const std::optional<TJobNodeData> job = document.nodeData(index);
        out() << now() << ' '
              << RunnerTexts::tr("%1: destination not usable: %2")
                     .arg(job->Caption, destinationFor(*job, options.destination))
              << Qt::endl;
    }

    QEventLoop loop;
    QObject::connect(&queue, &TQueueModel::EngineEnded, &loop, &QEventLoop::quit);
    // With nothing running there may be no EngineEnded to come, and the loop would then wait
    // without end. This covers a list of jobs whose destinations were all unusable.
    if (queue.RunningCount() > 0)
        loop.exec();

    // Starts false if a destination was unusable or a stop was asked for, whatever the rows say:
    // with three jobs, one unusable and two finished, the status is 1.
    bool allFinished = unusable == 0 && stopSignals == 0;
    for (int row = 0; row < queue.rowCount(); ++row) {
        const TQueueNodeData *data = queue.nodeData(row);
        allFinished = allFinished && data->StatusCode == pisFinished;
        printRow(*data);
    }
    for (const QString &caption : std::as_const(neverQueued)) {
        // A row made up in place for a job that was not queued, with the aborted status and empty
        // times, so the summary still accounts for each selected job.
        TQueueNodeData aborted;
        aborted.Caption = caption;
        aborted.Status = StatusTexts::text(StatusTexts::AbortedByUser);
        printRow(aborted);
    }
    // A file that could not be read fails its job, but the archive holds everything else (a
    // copy that failed says where its archive stays).
    for (int row = 0; row < queue.rowCount(); ++row) {
        const TQueueNodeData *data = queue.nodeData(row);
        // A failed copy is left out although its archive was written: the sentence below is about
        // files that could not be read, which would be the wrong cause.
        if (data->StatusCode == pisError && data->archiveWritten && !RunOutcomes::isCopyFailedStatus(data->Status))
            out() << RunnerTexts::tr("%1: the archive was written with every file that could be read: %2")
                         .arg(data->Caption, data->archive)
                  << '\n';
    }
    // Flushed before anything goes to standard error, so that the summary comes ahead of the
    // failure notice when both end in the same log.
    out().flush();
    failures->deliver(err());
    // Comes before the ordinary result: a second signal gives 130, while a single one gives 1
    // through allFinished.
    if (stopSignals >= 2)
        return ExitTerminated;
    return allFinished ? ExitOk : ExitFailed;
}

} // namespace

int main(int argc, char *argv[])
{
    Platform::settleLocalTimeZone();
    QCoreApplication app(argc, argv);
    // By default, writing to a pipe whose reader has gone ends the process with SIGPIPE, which
    // here would cut off the runs being watched.
    Platform::ignoreBrokenPipes();
    // The language chosen in the window's options, else the system's.
    Translations::installChosen(app);
    seedRandomKeyFromClock();

    // A status means that the arguments were for an archive command and the work is done; an empty
    // answer leaves them to the parser below.
    if (const std::optional<int> status = RunnerArchives::run(QCoreApplication::arguments(), out(), err()))
        return *status;
    Options options;
    // Returns false for a usage error only; --help and --version end the program inside the call.
    if (!parseOptions(QCoreApplication::arguments(), options))
        return ExitUsage;

    // Handled before the job file is loaded, because --schedules has none and the other two need
    // only its path.
    if (options.schedule != Options::ScheduleAction::None)
        return scheduleCommand(options);
    // printJobStatus is given the path and reads the file itself, so this too comes before the
    // load.
    if (options.status)
        return printJobStatus(options.jobFile, out(), err());

    TJobDocument document;
    QString error;
    if (!document.LoadFromFile(options.jobFile, &error)) {
        err() << options.jobFile << ": " << error << "\n";
        // A scheduled run whose file was moved away must not fail unseen.
        if (!options.list && !options.dryRun)
            TRunFailureNotice::tellDesktop(
                RunnerTexts::tr("Backup failed: the job file could not be read"), options.jobFile + u'\n' + error);
        return ExitUsage;
    }
    // The name its runs are kept under in the history.
    document.setFileName(TRunRecord::jobFileKey(options.jobFile));
    // Needs neither a selected job nor the packer, so it comes before both checks and works where
    // a backup could not run.
    if (options.list) {
        listDocument(document);
        // Does not return, so the document is never destroyed.
        exitAfterOutput(ExitOk);
    }
    const QModelIndexList jobs = document.jobsToBackUp(options.all);
    if (jobs.isEmpty()) {
        err() << RunnerTexts::tr("%1: no job is selected; --all takes every job.").arg(options.jobFile) << '\n';
        return ExitNothingSelected;
    }
    // Checked after the selection, so a file with no selected job gives status 4 even when the
    // packer is missing too. A dry run must also pass, since the lines it prints name the packer.
    if (!PackingProgram::isPresentIn(ProgramDir())) {
        err() << RunnerTexts::tr("Packing engine is not found. Reinstalling the program is required.") << '\n';
        if (!options.dryRun)
            TRunFailureNotice::tellDesktop(RunnerTexts::tr("Backup failed: the packer is missing"),
                options.jobFile + u'\n'
                    + RunnerTexts::tr("Packing engine is not found. Reinstalling the program is required."));
        return ExitNoPacker;
    }
    if (options.dryRun)
        return printDryRun(document, jobs, options);
    return runJobs(document, jobs, options);
}
