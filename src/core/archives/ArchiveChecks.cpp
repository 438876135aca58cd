// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveChecks.h"

#include "core/common/StateFolder.h"
#include "core/platform/LockedFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <utility>

namespace {

// An archive's key and result from one line of the file; nothing for a line that is not one
// (cut short by a crash, say).
std::optional<std::pair<QString, TArchiveCheckResult>> parsed(const QByteArray &text)
{
    const QJsonObject line = QJsonDocument::fromJson(text).object();
    const QString key = line.value(QStringLiteral("archive")).toString();
    const QDateTime checked
        = QDateTime::fromString(line.value(QStringLiteral("checked")).toString(), Qt::ISODateWithMs);
    if (key.isEmpty() || !checked.isValid())
        return std::nullopt;
    return std::pair { key,
        TArchiveCheckResult { checked, line.value(QStringLiteral("ok")).toBool(),
            line.value(QStringLiteral("problem")).toString(),
            qint64(line.value(QStringLiteral("entries")).toDouble()) } };
}

// Under the exclusive lock: the latest line of each archive, the latest written first, as
// long as they fit in limits.keepBytes; in the order they were written.
void compact(const QString &fileName, const TArchiveCheckLimits &limits)
{
    QFile old(fileName);
    // Another appender may have cut it down while this one waited for the lock.
    if (!old.open(QIODevice::ReadOnly) || old.size() <= limits.maxBytes)
        return;
    struct Line
    {
        QString key;
        QByteArray text;
    };
    QList<Line> lines;
    QHash<QString, qsizetype> latest;
    while (!old.atEnd()) {
        QByteArray text = old.readLine();
        const auto line = parsed(text);
        if (!line)
            continue;
        if (!text.endsWith('\n'))
            text += '\n';
        latest.insert(line->first, lines.size());
        lines.append({ line->first, text });
    }
    QList<qsizetype> kept;
    qint64 bytes = 0;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (latest.value(lines[i].key) != i)
            continue;
        bytes += lines[i].text.size();
        if (bytes > limits.keepBytes)
            break;
        kept.append(i);
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return;
    for (auto i = kept.crbegin(); i != kept.crend(); ++i)
        file.write(lines[*i].text);
    // A file that could not be rewritten stays whole; the next append tries again.
    file.commit();
}

} // namespace

QString TArchiveChecks::fileName()
{
    return StateFolder::path() + QStringLiteral("archive-checks.jsonl");
}

TArchiveChecks TArchiveChecks::read()
{
    TArchiveChecks checks;
    QFile file(fileName());
    if (!file.open(QIODevice::ReadOnly))
        return checks;
    while (!file.atEnd()) {
        if (const auto line = parsed(file.readLine()))
            checks.m_results.insert(line->first, line->second);
    }
    return checks;
}

bool TArchiveChecks::record(
    const TJobArchive &archive, const TArchiveCheckResult &result, QString *error, const Limits &limits)
{
    if (!StateFolder::make(error))
        return false;
    const QJsonObject line { { QStringLiteral("archive"), archive.checkKey() },
        { QStringLiteral("checked"), result.checked.toString(Qt::ISODateWithMs) }, { QStringLiteral("ok"), result.ok },
        { QStringLiteral("problem"), result.problem }, { QStringLiteral("entries"), double(result.entries) } };
    const QByteArray text = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    const QString name = fileName();
    Platform::FileLock lock(name + QStringLiteral(".lock"));
    if (!lock.lock(Platform::FileLock::Mode::Shared)) {
        *error = lock.errorString();
        return false;
    }
    const qint64 size = Platform::appendLine(name, text, error);
    if (size < 0)
        return false;
    if (size > limits.maxBytes && lock.lock(Platform::FileLock::Mode::Exclusive))
        compact(name, limits);
    return true;
}

std::optional<TArchiveCheckResult> TArchiveChecks::resultOf(const TJobArchive &archive) const
{
    const auto found = m_results.constFind(archive.checkKey());
    if (found == m_results.constEnd())
        return std::nullopt;
    return *found;
}

QList<TJobArchive> TArchiveChecks::leastRecentlyChecked(QList<TJobArchive> archives, int count) const
{
    const auto lastCheck = [this](const TJobArchive &archive) {
        const std::optional<TArchiveCheckResult> result = resultOf(archive);
        return result ? result->checked : QDateTime();
    };
    // An invalid moment (never checked) sorts first.
    std::stable_sort(archives.begin(), archives.end(),
        [&lastCheck](const TJobArchive &a, const TJobArchive &b) { return lastCheck(a) < lastCheck(b); });
    if (count >= 0 && archives.size() > count)
        archives.resize(count);
    return archives;
}
