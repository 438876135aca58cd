// SPDX-License-Identifier: GPL-3.0-or-later
#include "TCalendarPeriods.h"

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace {

// Enough elapses to meet the longest gap of a weekly pattern twice.
constexpr int Iterations = 16;
// systemd-analyze answers at once; one that does not is not waited for.
constexpr int AnswerTimeout = 10000;

} // namespace

TCalendarPeriods::TCalendarPeriods(QObject *parent)
    : QObject(parent)
{
}

TCalendarPeriods::~TCalendarPeriods()
{
    // Disconnected first because kill() makes the process report its end, and answered() would
    // then remove entries from m_asking while this loop walks it.
    for (QProcess *process : std::as_const(m_asking)) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished();
    }
}

std::optional<qint64> TCalendarPeriods::period(const QString &when) const
{
    // A missing key gives an empty optional too, so only isKnown() tells an expression not yet
    // answered from one without a period.
    return m_known.value(when);
}

void TCalendarPeriods::request(const QString &when)
{
    if (m_known.contains(when) || m_asking.contains(when))
        return;
    auto *process = new QProcess(this);
    // Entered before start(), so that answered() finds the process even if the failure is
    // signalled from within start().
    m_asking.insert(when, process);
    // In UTC the listing has one form to read, and summer time moves no gap.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    process->setProcessEnvironment(environment);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::SeparateChannels);
    connect(process, &QProcess::finished, this, [this, process, when] { answered(process, when); });
    // A process that never started sends no finished(), so this error needs its own way to
    // answered(); a crash is followed by finished().
    connect(process, &QProcess::errorOccurred, this, [this, process, when](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            answered(process, when);
    });
    // The process is the timer's context, so deleting it cancels the kill. A killed run ends as
    // CrashExit and is kept as none.
    QTimer::singleShot(AnswerTimeout, process, [process] { process->kill(); });
    process->start(QStringLiteral("systemd-analyze"),
        { QStringLiteral("calendar"), QStringLiteral("--iterations=%1").arg(Iterations), QStringLiteral("--"), when });
}

void TCalendarPeriods::answered(QProcess *process, const QString &when)
{
    if (m_asking.value(when) != process)
        return;
    m_asking.remove(when);
    // The error is checked as well because a process that never started still reports a normal
    // exit with code 0.
    const bool ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0
        && process->error() != QProcess::FailedToStart;
    // Stored before the signal goes out, so a slot can call period() at once. A failure is stored
    // too and is not asked again.
    m_known.insert(when, ok ? periodFromListing(QString::fromUtf8(process->readAllStandardOutput())) : std::nullopt);
    process->deleteLater();
    emit periodKnown(when);
}

std::optional<qint64> TCalendarPeriods::periodFromListing(const QString &listing)
{
    // "    Next elapse: Fri 2026-12-18 02:00:00 UTC", "       Iter. #2: Mon 2026-12-21 02:00:00 UTC"
    static const QRegularExpression elapse(
        QStringLiteral("^\\s*(?:Next elapse|Iter\\. #\\d+): \\w+ (\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d) UTC$"),
        QRegularExpression::MultilineOption);
    QList<QDateTime> moments;
    for (QRegularExpressionMatchIterator it = elapse.globalMatch(listing); it.hasNext();) {
        QDateTime moment = QDateTime::fromString(it.next().captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        moment.setTimeSpec(Qt::UTC);
        if (moment.isValid())
            moments << moment;
    }
    std::optional<qint64> longest;
    // For "Mon,Fri 02:00", Friday to Monday gives 259200 and Monday to Friday 345600, so 345600
    // stays. With fewer than two moments the loop does not run and the result is none.
    for (qsizetype i = 1; i < moments.size(); ++i)
        longest = std::max(longest.value_or(0), moments[i - 1].secsTo(moments[i]));
    if (longest && *longest <= 0)
        return std::nullopt;
    return longest;
}
