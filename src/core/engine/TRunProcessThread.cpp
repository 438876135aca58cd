// SPDX-License-Identifier: GPL-3.0-or-later
#include "TRunProcessThread.h"

#include "StatusTexts.h"

#include "ArchiveRetention.h"
#include "PackingProgram.h"
#include "RunEnd.h"
#include "TStagingFolder.h"
#include "core/history/RunOutcome.h"
#include "core/hooks/THookRun.h"
#include "core/platform/ChildProcess.h"
#include "core/platform/FileSystem.h"
#include "core/platform/SourcePaths.h"
#include "core/remote/TRemoteCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// zip writes an archive without entries as its closing record alone.
constexpr qint64 EmptyArchiveSize = 22;

bool holdsNoEntry(const QString &archive)
{
    return QFileInfo(archive).size() == EmptyArchiveSize;
}

// A failed run's status with zip's own reason after it.
QString withReason(const QString &status, const QString &reason)
{
    if (reason.isEmpty())
        return status;
    return status.endsWith(u' ') ? status + reason : StatusTexts::text(StatusTexts::WithReason).arg(status, reason);
}

} // namespace

TRunProcessThread::TRunProcessThread(const QString &key, TPackerCommand command, const QString &program,
    std::shared_ptr<const TStagingFolder> staging, quint64 runNumber, QObject *parent, TRunHooks hooks)
    : QObject(parent)
    , NodeIDStringKey(key)
    , Command(std::move(command))
    , m_program(program)
    , m_staging(std::move(staging))
    , m_runNumber(runNumber)
    , m_hooks(std::move(hooks))
{
    connect(&m_process, &QProcess::finished, this, &TRunProcessThread::packerFinished);
    connect(&m_process, &QProcess::errorOccurred, this, &TRunProcessThread::packerErrorOccurred);
    connect(&m_output, &Platform::OutputPipe::received, this, &TRunProcessThread::takeOutput);
    connect(&m_sourceCheck, &QFutureWatcher<QString>::finished, this, &TRunProcessThread::sourcesChecked);
    m_copyProgress.setInterval(500);
    connect(&m_copyProgress, &QTimer::timeout, this, &TRunProcessThread::followCopying);
}

void TRunProcessThread::start()
{
    Status = StatusTexts::text(StatusTexts::Processing);
    StatusCode = pisBackuping;
    ActionCode = accStarting;
    DoStatusChanged();

    QString problem = Command.problemBeforeStart();
    if (problem.isEmpty() && !m_staging->isValid())
        problem = StatusTexts::text(StatusTexts::NoPrivateFolder).arg(Command.destination, m_staging->errorString());
    if (problem.isEmpty() && !m_output.isValid())
        problem = StatusTexts::text(StatusTexts::NoOutputPipe).arg(PackingProgram::FileName(), m_output.errorString());
    if (!problem.isEmpty()) {
        // Reported from the event loop, as every end is: the caller is still starting runs.
        QTimer::singleShot(
            0, this, [this, problem] { endRun(StatusTexts::text(StatusTexts::NotStarted).arg(problem), pisError); });
        return;
    }
    if (m_hooks.before.isEmpty()) {
        prepareRun();
        return;
    }
    runHook(BackupHooks::Step::Before, BackupHooks::environment(m_hooks, BackupHooks::Step::Before, Command.archive()),
        [this](const QString &hookProblem) {
            if (hookProblem.isEmpty())
                prepareRun();
            else
                endRun(StatusTexts::text(StatusTexts::NotStarted)
                           .arg(StatusTexts::text(StatusTexts::CommandFailed)
                                    .arg(BackupHooks::stepName(BackupHooks::Step::Before), m_hooks.before.constFirst(),
                                        hookProblem)),
                    pisError);
        });
}

void TRunProcessThread::prepareRun()
{
    m_startedAt = QDateTime::currentDateTimeUtc();
    m_passes = Command.passes();
    m_base = PreviousArchive::choose(m_staging->destination(), Command, m_startedAt, &m_buildProblem);
    if (!m_base.isValid()) {
        startPacker();
        return;
    }
    // zip takes a file whose size and time are unchanged from the base without opening
    // it: one that can no longer be read would stay in the archive as its old copy. Such a
    // run reads every file instead, and the loss is told as on any run.
    auto check = std::make_shared<QPromise<QString>>();
    m_sourceCheck.setFuture(check->future());
    QStringList items;
    for (const TPackerPass &pass : std::as_const(m_passes)) {
        items << pass.items;
        for (const QByteArray &item : pass.listedItems)
            items << QFile::decodeName(item);
    }
    QThreadPool::globalInstance()->start([check, items] {
        check->start();
        check->addResult(Platform::firstUnreadablePath(items));
        check->finish();
    });
}

void TRunProcessThread::sourcesChecked()
{
    if (m_stopAsked) {
        endRun(StatusTexts::text(StatusTexts::Finished).arg(PackingProgram::exitStatusMessage(9)), pisError);
        return;
    }
    if (!m_sourceCheck.result().isEmpty())
        m_base = {};
    startPacker();
}

void TRunProcessThread::startPacker()
{
    m_process.setProgram(m_program);
    const QString staged = m_staging->stagedArchive(m_runNumber);
    m_stagedArchive = QFile::encodeName(staged);
    QString base;
    if (m_base.isValid() && m_staging->linkBase(m_runNumber, m_base.file.descriptor())) {
        base = m_staging->stagedBase(m_runNumber);
        m_stagedBase = QFile::encodeName(base);
        m_basePath = QFile::encodeName(Command.archiveAt(m_base.name));
        // The command as it would run in a shell, for the output: the base by its own path.
        emit consoleOutput(NodeIDStringKey,
            QFile::encodeName(Command.shellCommandLine(PackingProgram::FileName(), Command.archiveAt(m_base.name)))
                + '\n');
    } else {
        m_base = {};
        m_stagedBase.clear();
    }
    QList<QByteArray> paths;
    for (const TPackerPass &pass : std::as_const(m_passes)) {
        for (const QString &item : pass.items)
            paths << QFile::encodeName(item);
        paths << pass.listedItems;
    }
    m_losses = TPackerLosses(paths);
    // A second start, without the base, tells only of its own errors.
    m_errorLines = {};
    m_packedAnew = 0;
    m_pass = 0;
    m_exitCode = PackingProgram::NothingToDo;
    m_process.setProcessEnvironment(PackingProgram::environment());
    startPass();
}

void TRunProcessThread::startPass()
{
    const TPackerPass &pass = m_passes.at(m_pass);
    // Only the first pass builds on the previous archive; a later one adds to what it wrote.
    const bool buildsOnBase = m_pass == 0 && m_base.isValid();
    m_process.setArguments(Command.arguments(
        m_staging->stagedArchive(m_runNumber), pass, buildsOnBase ? QFile::decodeName(m_stagedBase) : QString()));
    // Names zip reads from its standard input go through a pipe; otherwise it reads nothing.
    m_process.setStandardInputFile(pass.listedItems.isEmpty() ? QProcess::nullDevice() : QString());
    Platform::startPacker(
        m_process, m_staging->folder(), m_output.writeDescriptor(), buildsOnBase ? m_base.file.descriptor() : -1);
    if (!pass.listedItems.isEmpty()) {
        m_process.write(pass.listedText());
        m_process.closeWriteChannel();
    }
    if (buildsOnBase)
        m_copyProgress.start();
}

void TRunProcessThread::terminate()
{
    m_stopAsked = true;
    if (m_process.state() != QProcess::NotRunning)
        m_process.terminate();
    if (m_hook)
        m_hook->terminate();
    if (m_copy)
        m_copy->terminate();
}

void TRunProcessThread::waitForEnd()
{
    // A pass that ends may start the next. zip's output is taken meanwhile: a full pipe would
    // hold it forever.
    while (m_process.state() != QProcess::NotRunning) {
        if (!m_process.waitForFinished(50))
            takeOutput(m_output.drain());
    }
    if (m_copy)
        m_copy->waitForEnd();
    if (m_hook)
        m_hook->waitForEnd();
}

void TRunProcessThread::packerFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    m_copyProgress.stop();
    // zip has ended: all it wrote is in the pipe.
    takeOutput(m_output.drain());
    if (!m_partialLine.isEmpty()) {
        m_losses.takeLine(m_partialLine);
        m_errorLines.takeLine(m_partialLine);
        forwardOutput(std::exchange(m_partialLine, {}));
    }
    // A base zip could not read costs no backup: the same run reads every file.
    if (m_base.isValid() && exitStatus == QProcess::NormalExit && !m_stopAsked && m_pass == 0
        && PackingProgram::isArchiveReadError(exitCode)) {
        m_buildProblem = StatusTexts::text(StatusTexts::BaseNotBuiltOn)
                             .arg(m_base.name, PackingProgram::exitStatusMessage(exitCode));
        m_base = {};
        m_staging->discard(m_runNumber);
        startPacker();
        return;
    }
    // A pass that packed what it could (or found nothing to pack) hands on to the next.
    using PackingProgram::NothingToDo, PackingProgram::SomethingUnread;
    if (exitStatus == QProcess::NormalExit
        && (exitCode == 0 || exitCode == NothingToDo || exitCode == SomethingUnread)) {
        if (exitCode == SomethingUnread || m_exitCode == SomethingUnread)
            exitCode = SomethingUnread;
        else if (exitCode == NothingToDo && m_exitCode == NothingToDo)
            exitCode = NothingToDo;
        else
            exitCode = 0;
        m_exitCode = exitCode;
        if (++m_pass < m_passes.size() && !m_stopAsked) {
            // The first pass found every entry of the base current and wrote nothing: the
            // next one adds to a copy of the base, never to an archive of its own sources alone.
            QString error;
            qint64 entries = -1;
            if (!finishStagedArchive(exitCode, &entries, &error)) {
                endRun(
                    StatusTexts::text(StatusTexts::BaseNotCopied).arg(m_base.name, Command.archive(), error), pisError);
                return;
            }
            startPass();
            return;
        }
    }
    auto [status, code] = outcome(exitCode, exitStatus);
    // The archive is at its name and the run ended OK: only now may older ones go.
    QStringList removal;
    if (code == pisFinished && Command.keepArchives > 0)
        removal = removeOldArchives();
    if (code == pisFinished && !Command.copyTo.isEmpty()) {
        copyToRemote(status, removal);
        return;
    }
    endRun(StatusTexts::joined(status, removal), code);
}

void TRunProcessThread::copyToRemote(const QString &status, const QStringList &removal)
{
    const QString archive = Command.archiveAt(m_archiveName);
    // A finished run's status begins so; what the copy tells goes right after it, before the
    // run's other notes.
    const qsizetype head = StatusTexts::text(StatusTexts::Finished).arg(PackingProgram::exitStatusMessage(0)).size();
    // "" or the run's other notes, each after "; ".
    const QString rest = status.mid(head);
    const auto failed = [this, archive, rest, removal](const QString &reason) {
        endRun(StatusTexts::joined(StatusTexts::text(StatusTexts::CopyFailed).arg(reason, archive) + rest, removal),
            pisError);
    };
    if (m_stopAsked) {
        failed(StatusTexts::text(StatusTexts::CopyStopped));
        return;
    }
    // rclone reads the archive through the destination's handle, as everything here is done.
    TRemoteCopy::Request request;
    request.folderFd = m_staging->destination().descriptor();
    request.source = m_staging->destination().childPath(m_archiveName);
    request.name = m_archiveName;
    request.remotePath = Command.copyTo;
    request.caption = ArchiveRetention::captionOf(Command.archiveName);
    request.keep = Command.keepArchives;
    m_copy = new TRemoteCopy(request, this);
    connect(m_copy, &TRemoteCopy::progress, this,
        [this](int percent) { emit progressChanged(NodeIDStringKey, std::min(percent, 99)); });
    connect(m_copy, &TRemoteCopy::logLines, this,
        [this](const QByteArray &lines) { emit consoleOutput(NodeIDStringKey, lines); });
    connect(m_copy, &TRemoteCopy::finished, this,
        [this, status, head, rest, removal, failed](bool ok, const QString &report) {
            if (ok)
                endRun(StatusTexts::joined(
                           StatusTexts::text(StatusTexts::CopiedTo).arg(status.first(head), m_copy->target()) + rest,
                           removal + QStringList { report }),
                    pisFinished);
            else
                failed(report);
        });
    Status = StatusTexts::text(StatusTexts::CopyingTo).arg(Command.copyTo);
    ActionCode = accCommonProcessing;
    DoStatusChanged();
    emit progressChanged(NodeIDStringKey, 0);
    m_copy->start();
}

QStringList TRunProcessThread::removeOldArchives()
{
    // The destination the archive was moved into, not its path looked up again.
    QString error;
    const QStringList removed = ArchiveRetention::removeSurplus(m_staging->destination().descriptor(),
        ArchiveRetention::captionOf(Command.archiveName), m_archiveName, Command.keepArchives, &error);
    if (!removed.isEmpty())
        emit archivesRemoved(NodeIDStringKey, removed);
    return ArchiveRetention::removalReport(removed, error);
}

std::pair<QString, TItemProcessingStatus> TRunProcessThread::outcome(int exitCode, QProcess::ExitStatus exitStatus)
{
    const QString packer = PackingProgram::FileName();
    const QString reason = m_errorLines.reason(m_stagedArchive, Command.archive());
    if (exitStatus == QProcess::CrashExit)
        return { withReason(StatusTexts::text(StatusTexts::Crashed).arg(packer), reason), pisError };
    if (exitCode > PackingProgram::HighestKnownExitStatus)
        return { withReason(StatusTexts::text(StatusTexts::UnknownExitStatus).arg(packer).arg(exitCode), reason),
            pisError };
    const QString finished = StatusTexts::text(StatusTexts::Finished).arg(PackingProgram::exitStatusMessage(exitCode));
    // Nothing of what was chosen is in an archive: never OK, and no empty archive is kept.
    if (exitCode == PackingProgram::NothingToDo
        || ((exitCode == 0 || exitCode == PackingProgram::SomethingUnread)
            && holdsNoEntry(m_staging->stagedArchive(m_runNumber)))) {
        QString status = m_losses.nothingPacked(exitCode);
        // zip's own reason for its "nothing to do" goes with it, before what was left out.
        if (exitCode == PackingProgram::NothingToDo)
            status.replace(0, finished.size(), withReason(finished, reason));
        return { status, pisError };
    }
    // Status 18 still leaves an archive of everything that could be read.
    if (exitCode != 0 && exitCode != PackingProgram::SomethingUnread)
        return { withReason(finished, reason), pisError };
    QString error;
    qint64 entries = -1;
    if (!finishStagedArchive(exitCode, &entries, &error))
        return { StatusTexts::text(StatusTexts::BaseNotCopied).arg(m_base.name, Command.archive(), error), pisError };
    const TStagingFolder::Placement placement = m_staging->placeArchive(m_runNumber, Command.archiveName);
    switch (placement.kind) {
    case TStagingFolder::Placement::Placed: {
        m_archiveName = placement.name;
        m_archiveWritten = true;
        emit archiveWritten(NodeIDStringKey, Command.archiveAt(m_archiveName));
        auto result = m_losses.outcome(exitCode);
        result.first = StatusTexts::joined(result.first, { buildReport(entries) });
        if (!placement.problem.isEmpty())
            result.first = StatusTexts::text(StatusTexts::Joined)
                               .arg(result.first,
                                   StatusTexts::text(StatusTexts::ArchiveRenamed)
                                       .arg(placement.problem, Command.archiveAt(m_archiveName)));
        return result;
    }
    case TStagingFolder::Placement::NoArchive:
        if (exitCode == 0)
            return { withReason(StatusTexts::text(StatusTexts::NoArchiveWritten).arg(packer), reason), pisError };
        return { withReason(finished, reason), pisError };
    case TStagingFolder::Placement::Kept:
        return { StatusTexts::text(StatusTexts::ArchiveKept).arg(placement.problem, Command.archiveAt(placement.name)),
            pisError };
    case TStagingFolder::Placement::Failed:
        break;
    }
    return { StatusTexts::text(StatusTexts::ArchiveNotKept).arg(placement.problem), pisError };
}

bool TRunProcessThread::finishStagedArchive(int exitCode, qint64 *entries, QString *error)
{
    // zip wrote nothing: every entry of the base is as it was ("Archive is current"). The
    // run still leaves a whole archive of its own, a copy made inside the kernel.
    Platform::OpenFile staged = m_staging->openStagedArchive(m_runNumber);
    if (!staged.isValid() && m_base.isValid() && exitCode == 0) {
        if (!m_staging->copyAsArchive(m_runNumber, m_base.file, error))
            return false;
        staged = m_staging->openStagedArchive(m_runNumber);
    }
    if (!staged.isValid())
        return true;
    const ZipArchiveEnd::Facts facts = ZipArchiveEnd::read(staged);
    *entries = facts.valid ? facts.entries : -1;
    // Every file was read: the archive tells when, for the runs that build on it.
    if (!m_base.isValid() && Command.buildOnPrevious)
        ZipArchiveEnd::setComment(staged, facts, PreviousArchive::fullReadComment(m_startedAt));
    return true;
}

QString TRunProcessThread::buildReport(qint64 entries) const
{
    if (!m_base.isValid())
        return m_buildProblem.isEmpty() ? QString()
                                        : StatusTexts::text(StatusTexts::EveryFileReadAgain).arg(m_buildProblem);
    const qint64 taken = std::max<qint64>(entries - m_packedAnew, 0);
    if (m_packedAnew == 1)
        return StatusTexts::text(StatusTexts::OnePackedAnew).arg(taken).arg(m_base.name);
    return StatusTexts::text(StatusTexts::SomePackedAnew).arg(m_packedAnew).arg(taken).arg(m_base.name);
}

void TRunProcessThread::packerErrorOccurred(QProcess::ProcessError error)
{
    // Every other error comes with a finished signal of its own.
    if (error == QProcess::FailedToStart)
        endRun(
            StatusTexts::text(StatusTexts::PackerNotStarted).arg(PackingProgram::FileName(), m_process.errorString()),
            pisError);
}

void TRunProcessThread::takeOutput(const QByteArray &output)
{
    if (output.isEmpty())
        return;
    m_partialLine += output;
    int percent = m_percent;
    if (const qsizetype end = m_partialLine.lastIndexOf('\n'); end >= 0) {
        const QByteArray lines = m_partialLine.first(end + 1);
        m_partialLine.remove(0, end + 1);
        for (qsizetype from = 0; from < end;) {
            const qsizetype lineEnd = lines.indexOf('\n', from);
            const QByteArrayView line = QByteArrayView(lines).sliced(from, lineEnd - from);
            m_losses.takeLine(line);
            m_errorLines.takeLine(line);
            if (m_base.isValid() && PackingProgram::isPackedEntryLine(line))
                ++m_packedAnew;
            from = lineEnd + 1;
        }
        // zip's count of bytes only grows: the last line that tells it tells the most.
        int told = -1;
        for (qsizetype lineEnd = end; lineEnd > 0 && told < 0;) {
            const qsizetype start = lines.lastIndexOf('\n', lineEnd - 1) + 1;
            told = PackingProgram::progressPercent(QByteArrayView(lines).sliced(start, lineEnd - start));
            lineEnd = start - 1;
        }
        percent = std::max(percent, told);
        forwardOutput(lines);
    }
    // The open line: the dots of the file being packed.
    reportProgress(std::max(percent, PackingProgram::progressPercent(m_partialLine)));
}

void TRunProcessThread::reportProgress(int percent)
{
    // 100 is for a run that ended well; zip may still test the archive after its last file.
    percent = std::min(percent, 99);
    if (percent > m_percent) {
        m_percent = percent;
        emit progressChanged(NodeIDStringKey, percent);
    }
}

void TRunProcessThread::followCopying()
{
    const qint64 written = Platform::bytesWrittenBy(m_process.processId());
    const qint64 baseSize = m_base.isValid() ? m_base.file.size() : 0;
    if (written > 0 && baseSize > 0)
        reportProgress(int(std::min<qint64>(100 * written / baseSize, 99)));
}

void TRunProcessThread::forwardOutput(QByteArray text)
{
    // zip names the archives by the paths it was given: the user knows only the final ones.
    if (!m_stagedArchive.isEmpty())
        text.replace(m_stagedArchive, QFile::encodeName(Command.archive()));
    if (!m_stagedBase.isEmpty())
        text.replace(m_stagedBase, m_basePath);
    emit consoleOutput(NodeIDStringKey, text);
}

void TRunProcessThread::endRun(const QString &status, TItemProcessingStatus code)
{
    if (m_ended)
        return;
    m_ended = true;
    // A finished run's archive has gone to its name; any other end may leave one behind, and
    // any run the link to its base.
    m_staging->discard(m_runNumber);
    // The folder goes with the last run holding it, before the engine may go idle.
    m_staging.reset();
    if (m_hooks.after.isEmpty()) {
        report(status, code);
        return;
    }
    const QProcessEnvironment environment = BackupHooks::environment(m_hooks, BackupHooks::Step::After,
        m_archiveWritten ? Command.archiveAt(m_archiveName) : QString(), runOutcomeOf(code, status), status);
    runHook(BackupHooks::Step::After, environment, [this, status, code](const QString &problem) {
        // The archive stays what it is: the command's failure is told, not the backup's.
        report(problem.isEmpty() ? status
                                 : StatusTexts::joined(status,
                                     { StatusTexts::text(StatusTexts::CommandFailed)
                                             .arg(BackupHooks::stepName(BackupHooks::Step::After),
                                                 m_hooks.after.constFirst(), problem) }),
            code);
    });
}

void TRunProcessThread::report(const QString &status, TItemProcessingStatus code)
{
    Status = status;
    StatusCode = code;
    ActionCode = accEnding;
    DoStatusChanged();
    deleteLater();
}

void TRunProcessThread::runHook(
    BackupHooks::Step step, const QProcessEnvironment &environment, std::function<void(const QString &)> then)
{
    if (!m_hook) {
        m_hook = new THookRun(this);
        // Its lines join zip's in the run's output, for "Show output".
        connect(m_hook, &THookRun::output, this,
            [this](const QByteArray &lines) { emit consoleOutput(NodeIDStringKey, lines); });
    }
    connect(m_hook, &THookRun::ended, this, std::move(then), Qt::SingleShotConnection);
    m_hook->start(step == BackupHooks::Step::Before ? m_hooks.before : m_hooks.after, environment);
}

void TRunProcessThread::DoStatusChanged()
{
    emit statusChanged(NodeIDStringKey, Status, ActionCode, StatusCode);
    // Delivered first, counted after: a handler that starts the next run does so while this
    // one still counts as running.
    if (ActionCode == accEnding)
        emit ended(this);
}
