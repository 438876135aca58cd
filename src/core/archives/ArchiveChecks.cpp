// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveChecks.h"

#include "core/common/StateFolder.h"
#include "core/platform/LockedFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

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
        const QJsonObject line = QJsonDocument::fromJson(file.readLine()).object();
        const QString key = line.value(QStringLiteral("archive")).toString();
        const QDateTime checked
            = QDateTime::fromString(line.value(QStringLiteral("checked")).toString(), Qt::ISODateWithMs);
        // A line cut short by a crash is not a result.
        if (key.isEmpty() || !checked.isValid())
            continue;
        checks.m_results.insert(key,
            { checked, line.value(QStringLiteral("ok")).toBool(), line.value(QStringLiteral("problem")).toString(),
                qint64(line.value(QStringLiteral("entries")).toDouble()) });
    }
    return checks;
}

bool TArchiveChecks::record(const TJobArchive &archive, const TArchiveCheckResult &result, QString *error)
{
    if (!StateFolder::make(error))
        return false;
    const QJsonObject line { { QStringLiteral("archive"), archive.checkKey() },
        { QStringLiteral("checked"), result.checked.toString(Qt::ISODateWithMs) }, { QStringLiteral("ok"), result.ok },
        { QStringLiteral("problem"), result.problem }, { QStringLiteral("entries"), double(result.entries) } };
    const QByteArray text = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    return Platform::appendLine(fileName(), text, error) >= 0;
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
