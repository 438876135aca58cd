// SPDX-License-Identifier: GPL-3.0-or-later
#include "TRunRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Turns a run record into one line of JSON and back. toLine() leaves out fields that do not apply
// and shrinks a line that is too long in steps, giving up the least needed text first. fromLine()
// insists on the version, a known outcome, a caption and a valid end time, and lets other missing
// fields fall back to empty values. A change to the fields must be made in both, and jobFileKey()
// keeps the paths in them comparable.
constexpr int FormatVersion = 1;

QString timeText(const QDateTime &moment)
{
    // With its offset, so that a reader in another time zone (or after a change to summer
    // time) reads the same moment.
    return moment.toOffsetFromUtc(moment.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

// Compact JSON escapes line breaks inside strings, so the one added here is the only one in the
// line and readers may split the file at it.
QByteArray lineOf(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace

QByteArray TRunRecord::toLine() const
{
    QJsonObject object {
        { QStringLiteral("v"), FormatVersion },
        { QStringLiteral("jobFile"), jobFile },
        { QStringLiteral("caption"), caption },
        { QStringLiteral("end"), timeText(end) },
        { QStringLiteral("outcome"), RunOutcomes::word(outcome) },
        { QStringLiteral("status"), status },
        { QStringLiteral("program"), program },
    };
    // A run that never started has an invalid start; fromLine() gets an invalid time back from the
    // missing key.
    if (start.isValid())
        object.insert(QStringLiteral("start"), timeText(start));
    if (!archive.isEmpty()) {
        object.insert(QStringLiteral("archive"), archive);
        object.insert(QStringLiteral("archiveSize"), archiveSize);
    }
    if (!removed.isEmpty())
        object.insert(QStringLiteral("removed"), QJsonArray::fromStringList(removed));
    QByteArray line = lineOf(object);
    // The limit of 65,536 bytes includes the line break and counts encoded bytes, not characters.
    if (line.size() <= MaxLineBytes)
        return line;
    // Too long to be read back: the names removed go first (their count stays in the
    // status), then the status is shortened.
    object.remove(QStringLiteral("removed"));
    line = lineOf(object);
    // Each turn cuts the original status anew: one of 40,000 characters is tried at 20,000, then
    // 10,000, until the line fits or nothing is left to keep. The line has to be rebuilt each
    // time, since escapes and UTF-8 make its size differ from the character count.
    for (qsizetype keep = status.size() / 2; line.size() > MaxLineBytes && keep > 0; keep /= 2) {
        object.insert(QStringLiteral("status"), QString(status.left(keep) + u'…'));
        line = lineOf(object);
    }
    if (line.size() > MaxLineBytes) {
        // Only a path or a caption of tens of kilobytes gets here.
        object.insert(QStringLiteral("status"), QString());
        object.insert(QStringLiteral("archive"), QString());
        line = lineOf(object);
    }
    return line;
}

std::optional<TRunRecord> TRunRecord::fromLine(QByteArrayView line)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    // A line cut short fails to parse, and valid JSON that is not an object is turned down as
    // well.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    TRunRecord record;
    const std::optional<RunOutcome> outcome = RunOutcomes::fromWord(object.value(QStringLiteral("outcome")).toString());
    record.caption = object.value(QStringLiteral("caption")).toString();
    record.end = QDateTime::fromString(object.value(QStringLiteral("end")).toString(), Qt::ISODateWithMs);
    // A missing or non-numeric "v" reads as 0 and a missing "outcome" as "", so both are refused
    // here without a check of their own.
    if (object.value(QStringLiteral("v")).toInt() != FormatVersion || !outcome || record.caption.isEmpty()
        || !record.end.isValid())
        return std::nullopt;
    record.outcome = *outcome;
    record.jobFile = object.value(QStringLiteral("jobFile")).toString();
    record.start = QDateTime::fromString(object.value(QStringLiteral("start")).toString(), Qt::ISODateWithMs);
    record.status = object.value(QStringLiteral("status")).toString();
    record.archive = object.value(QStringLiteral("archive")).toString();
    // -1 stands for no known size, the same as the field's default; 0 would look like an empty
    // archive.
    record.archiveSize = object.value(QStringLiteral("archiveSize")).toInteger(-1);
    for (const QJsonValue &name : object.value(QStringLiteral("removed")).toArray())
        record.removed << name.toString();
    record.program = object.value(QStringLiteral("program")).toString();
    return record;
}

// A relative path is taken from the current directory: in /work, "jobs/../daily.zal" becomes
// "/work/daily.zal". Symbolic links are not resolved, so two links to one file keep separate keys.
QString TRunRecord::jobFileKey(const QString &jobFile)
{
    return jobFile.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(jobFile).absoluteFilePath());
}
