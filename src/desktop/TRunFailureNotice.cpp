// SPDX-License-Identifier: GPL-3.0-or-later
#include "TRunFailureNotice.h"

#include "core/engine/StatusTexts.h"

#include "DesktopNotice.h"
#include "ProgramIdentity.h"
#include "core/common/ShellQuoting.h"
#include "core/engine/RunEnd.h"
#include "core/history/RunOutcome.h"
#include "core/platform/Terminal.h"
#include "core/queue/TQueueModel.h"

#include <QTextStream>

// Gathers the jobs that failed or did not start while a queue runs, and reports them together at
// the end. The queue's runEnded signal feeds the list, and deliver() turns it into one summary and
// body for the desktop or, failing that, the fallback stream. deliver() therefore belongs after
// the last job has ended; it does not clear the list, so a second call reports the same jobs
// again. The queue is the parent and deletes this object with itself.
TRunFailureNotice::TRunFailureNotice(TQueueModel *queue, const QString &jobFile)
    : QObject(queue)
    , m_jobFile(jobFile)
{
    connect(queue, &TQueueModel::runEnded, this, &TRunFailureNotice::runEnded);
}

void TRunFailureNotice::runEnded(const TQueueNodeData &ended)
{
    const RunOutcome outcome = runOutcomeOf(ended.StatusCode, ended.Status);
    if (outcome == RunOutcome::Failed || outcome == RunOutcome::NotStarted)
        m_failures << Failure { ended.Caption, ended.Status };
}

QString TRunFailureNotice::summary(const QList<Failure> &failures)
{
    if (failures.size() == 1)
        return tr("Backup failed: %1").arg(failures.constFirst().caption);
    return tr("%n backups failed", nullptr, int(failures.size()));
}

QString TRunFailureNotice::body(const QList<Failure> &failures, const QString &jobFile)
{
    QString text;
    // One line for each job, such as "Photos: " followed by its status text.
    for (const Failure &failure : failures)
        text += failure.caption + QStringLiteral(": ") + StatusTexts::shown(failure.status) + u'\n';
    // The path is quoted only in the command, so that a path with spaces can be pasted into a
    // shell as one argument.
    return text + tr("Job file: %1\nTo see it in the window: corvalent %2").arg(jobFile, shellQuoted(jobFile));
}

void TRunFailureNotice::deliver(QTextStream &fallback) const
{
    if (m_failures.isEmpty())
        return;
    const QString summaryText = summary(m_failures);
    const QString bodyText = body(m_failures, m_jobFile);
    if (tellDesktop(summaryText, bodyText))
        return;
    fallback << summaryText << '\n' << bodyText << '\n';
    fallback.flush();
}

bool TRunFailureNotice::tellDesktop(const QString &summary, const QString &body)
{
    if (Platform::standardErrorIsTerminal())
        return false;
    QString why;
    // The reason in `why` is dropped; callers learn only that no desktop took the notice.
    return Platform::deliverUrgentNotice(
        { ProgramIdentity::name(), ProgramIdentity::desktopId() }, summary, body, &why);
}
