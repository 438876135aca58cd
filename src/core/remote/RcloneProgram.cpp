// SPDX-License-Identifier: GPL-3.0-or-later
#include "RcloneProgram.h"

#include "core/platform/ChildProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace RcloneProgram {

QString program()
{
    return QStandardPaths::findExecutable(QStringLiteral("rclone"));
}

QString missingText()
{
    return QStringLiteral("rclone is missing (install the package rclone)");
}

QStringList commonArguments()
{
    // rclone must fail rather than wait for an answer here, since run() gives it no input to read.
    // The JSON log is what reasonOf() and progressOf() parse, one object per line.
    return { QStringLiteral("--ask-password=false"), QStringLiteral("--use-json-log"),
        QStringLiteral("--contimeout=15s"), QStringLiteral("--timeout=60s"), QStringLiteral("--retries=1"),
        QStringLiteral("--low-level-retries=2") };
}

QStringList transferArguments()
{
    // At NOTICE, rclone's default log level, the statistics appear in the log without a more
    // verbose setting. progressOf() reads its percentage from these lines.
    return { QStringLiteral("--stats=1s"), QStringLiteral("--stats-log-level=NOTICE"),
        QStringLiteral("--stats-one-line") };
}

bool isRemotePath(const QString &text)
{
    // rclone's own rule for a remote's name, without the characters of a connection string.
    static const QRegularExpression remote(
        QStringLiteral(R"(^[\w.@+][\w.@+ -]*:)"), QRegularExpression::UseUnicodePropertiesOption);
    // The part before the first colon may hold no slash, so "nas:backup" matches while "/mnt/a:b"
    // does not. The first character cannot be a dash either, so a match cannot pass for an option
    // on the command line.
    return remote.match(text).hasMatch() && !text.contains(u'\n');
}

QString notARemotePathText(const QString &text)
{
    return QStringLiteral("\"%1\" is not a remote's path (REMOTE:PATH)").arg(text);
}

QString fileAt(const QString &remotePath, const QString &name)
{
    // A slash after a bare "nas:" would turn the remote's default directory into its root on some
    // backends, so the name follows the colon directly: "nas:" gives "nas:a.zip", "nas:dir" gives
    // "nas:dir/a.zip".
    if (remotePath.endsWith(u':') || remotePath.endsWith(u'/'))
        return remotePath + name;
    return remotePath + u'/' + name;
}

namespace {

// A line rclone wrote before its JSON log was set up begins with the date and time.
QString withoutTimestamp(const QString &line)
{
    static const QRegularExpression stamp(QStringLiteral(R"(^\d{4}/\d\d/\d\d \d\d:\d\d:\d\d )"));
    return QString(line).remove(stamp).trimmed();
}

} // namespace

QString reasonOf(const QByteArray &log)
{
    // The last error in the log wins; without one, the last message of whatever level stands in
    // for it.
    QString lastError;
    QString lastLine;
    for (const QByteArray &line : log.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        if (entry.isEmpty()) {
            lastLine = withoutTimestamp(QString::fromUtf8(line));
            // Plain text carries no level, so it counts as an error, and a later JSON error still
            // replaces it.
            lastError = lastLine;
            continue;
        }
        const QString message = entry.value(QStringLiteral("msg")).toString().trimmed();
        const QString level = entry.value(QStringLiteral("level")).toString();
        // Statistics lines are skipped, or a periodic progress line would displace the last real
        // message.
        if (entry.contains(QStringLiteral("stats")) || message.isEmpty())
            continue;
        lastLine = message;
        // rclone's count of its own attempts says nothing the error before it did not.
        if ((level == u"error" || level == u"critical" || level == u"fatal")
            && !message.startsWith(QLatin1String("Attempt ")))
            lastError = message;
    }
    return lastError.isEmpty() ? lastLine : lastError;
}

QString failureOf(const QProcess &process, const QByteArray &log, int idleSeconds)
{
    // Tested first because a run stopped for silence was killed, and would otherwise be reported
    // by its log or as a crash.
    if (idleSeconds > 0)
        return QStringLiteral("rclone said nothing for %1 s and was stopped").arg(idleSeconds);
    // Must precede the exit status test: a process that did not start still has the default normal
    // exit with code 0, which would read as success.
    if (process.error() == QProcess::FailedToStart)
        return QStringLiteral("rclone could not be started (%1)").arg(process.errorString());
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return {};
    const QString reason = reasonOf(log);
    if (!reason.isEmpty())
        return reason;
    return process.exitStatus() == QProcess::CrashExit
        ? QStringLiteral("rclone was ended")
        : QStringLiteral("rclone ended with the exit status %1").arg(process.exitCode());
}

int progressOf(const QByteArray &line)
{
    // A cheap search spares parsing the lines that cannot hold statistics.
    if (!line.contains("\"stats\""))
        return -1;
    const QJsonObject stats = QJsonDocument::fromJson(line).object().value(QStringLiteral("stats")).toObject();
    const double total = stats.value(QStringLiteral("totalBytes")).toDouble();
    if (stats.isEmpty() || total <= 0)
        return -1;
    // 512 of 2048 bytes gives 25. The fraction is cut off, so 99.9 shows as 99.
    return int(std::clamp(100.0 * stats.value(QStringLiteral("bytes")).toDouble() / total, 0.0, 100.0));
}

QList<RemoteFile> filesOfListing(const QByteArray &json, bool *ok)
{
    QList<RemoteFile> files;
    QJsonParseError error;
    // On unreadable input array() is empty, so the list is too; ok tells that apart from an empty
    // directory.
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    *ok = error.error == QJsonParseError::NoError && document.isArray();
    for (const QJsonValue &value : document.array()) {
        const QJsonObject entry = value.toObject();
        if (entry.value(QStringLiteral("IsDir")).toBool())
            continue;
        files.append(
            { entry.value(QStringLiteral("Name")).toString(), qint64(entry.value(QStringLiteral("Size")).toDouble()),
                QDateTime::fromString(entry.value(QStringLiteral("ModTime")).toString(), Qt::ISODateWithMs) });
    }
    return files;
}

// Blocks until rclone ends. Output is appended to what the caller passes in, reason is overwritten
// and left empty on success, and idleSeconds must be above 0.
bool run(const QStringList &arguments, QByteArray *output, QString *reason, int idleSeconds)
{
    const QString rclone = program();
    if (rclone.isEmpty()) {
        *reason = missingText();
        return false;
    }
    QProcess process;
    process.setProgram(rclone);
    process.setArguments(commonArguments() + arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    Platform::startInOwnGroup(process);
    QByteArray log;
    bool quiet = false;
    // Ends when rclone ends, or has said nothing for idleSeconds.
    while (!process.waitForFinished(idleSeconds * 1000) && process.state() != QProcess::NotRunning) {
        // Silence is judged per window, not from the last byte: with 60 seconds, output at second
        // 1 keeps the first window alive, and the kill comes at second 120.
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        output->append(out);
        log.append(err);
        if (out.isEmpty() && err.isEmpty()) {
            quiet = true;
            process.kill();
            // Waits for the killed process to be gone, so that its exit state is settled and its
            // last output can be read below.
            process.waitForFinished(-1);
            break;
        }
    }
    // The loop ends without reading when rclone finishes within a window, so a short run's whole
    // output is collected here.
    output->append(process.readAllStandardOutput());
    log.append(process.readAllStandardError());
    *reason = failureOf(process, log, quiet ? idleSeconds : 0);
    return reason->isEmpty();
}

} // namespace RcloneProgram
