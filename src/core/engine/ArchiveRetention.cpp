// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveRetention.h"

#include "StatusTexts.h"

#include "core/common/TimeText.h"
#include "core/platform/DirectoryHandle.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>

namespace ArchiveRetention {

namespace {

const QString suffix = QStringLiteral(".zip");
constexpr qsizetype stampLength = 25; // dd.mm.yyyy-(hh-nn-ss.zzz)
// "_", the stamp and ".zip" after the caption.
const qsizetype tailLength = 1 + stampLength + suffix.size();

// The stamp's moment when `name` is an archive name of `caption`; invalid otherwise.
QDateTime stampOf(const QString &name, const QString &caption)
{
    // Exactly this caption: another caption of which this one is the start never matches,
    // since the stamp must follow it at once.
    if (name.size() != caption.size() + tailLength || !name.startsWith(caption) || !name.endsWith(suffix)
        || name.at(caption.size()) != u'_')
        return {};
    return TimeText::archiveStampMoment(QStringView(name).sliced(caption.size() + 1, stampLength));
}

} // namespace

QString captionOf(const QString &archiveName)
{
    if (archiveName.size() <= tailLength)
        return {};
    const QString caption = archiveName.first(archiveName.size() - tailLength);
    return stampOf(archiveName, caption).isValid() ? caption : QString();
}

QList<StampedName> archivesOf(int directoryFd, const QString &caption)
{
    if (caption.isEmpty())
        return {};
    // The names as they are on disk start with the caption's bytes.
    return archivesAmong(Platform::ownRegularFiles(directoryFd, QFile::encodeName(caption + u'_')), caption);
}

QList<StampedName> archivesAmong(const QStringList &names, const QString &caption)
{
    QList<StampedName> archives;
    if (caption.isEmpty())
        return archives;
    for (const QString &name : names) {
        if (const QDateTime moment = stampOf(name, caption); moment.isValid())
            archives.append({ moment, name });
    }
    std::sort(archives.begin(), archives.end(), [](const StampedName &a, const StampedName &b) {
        return a.moment != b.moment ? a.moment < b.moment : a.name < b.name;
    });
    return archives;
}

QString firstFreeName(const QString &caption, QDateTime from, const QSet<QString> &taken)
{
    // Ends: `taken` is finite.
    for (;; from = from.addMSecs(1)) {
        QString name = caption + u'_' + TimeText::archiveStamp(from) + suffix;
        if (!taken.contains(name))
            return name;
    }
}

QDateTime stampMomentOf(const QString &archiveName)
{
    const QString caption = captionOf(archiveName);
    return caption.isEmpty() ? QDateTime() : stampOf(archiveName, caption);
}

namespace {

// The job's archives among `archives` beyond the newest `keep` (0: all of them), oldest
// first; `passOver` is never one of them.
QStringList oldestBeyond(QList<StampedName> archives, int keep, const QString &passOver = QString())
{
    archives.removeIf([&](const StampedName &archive) { return archive.name == passOver; });
    QStringList oldest;
    for (qsizetype i = 0; i < archives.size() - qsizetype(keep); ++i)
        oldest << archives[i].name;
    return oldest;
}

} // namespace

QString newest(int directoryFd, const QString &caption)
{
    const QList<StampedName> archives = archivesOf(directoryFd, caption);
    return archives.isEmpty() ? QString() : archives.constLast().name;
}

QStringList surplus(int directoryFd, const QString &caption, int keep)
{
    return keep > 0 ? oldestBeyond(archivesOf(directoryFd, caption), keep) : QStringList();
}

QStringList surplusAfterOneMore(int directoryFd, const QString &caption, int keep)
{
    return keep > 0 ? oldestBeyond(archivesOf(directoryFd, caption), keep - 1) : QStringList();
}

QStringList removeSurplus(int directoryFd, const QString &caption, const QString &written, int keep, QString *error)
{
    QStringList removed;
    if (keep <= 0)
        return removed;
    for (const QString &name : oldestBeyond(archivesOf(directoryFd, caption), keep - 1, written)) {
        QString why;
        if (Platform::removeOwnRegularFile(directoryFd, name, &why))
            removed << name;
        else if (error->isEmpty())
            *error = why;
    }
    return removed;
}

QStringList surplusAmong(const QStringList &names, const QString &caption, const QString &written, int keep)
{
    return keep > 0 ? oldestBeyond(archivesAmong(names, caption), keep - 1, written) : QStringList();
}

QStringList removalReport(const QStringList &removed, const QString &error, const QString &where)
{
    // At a remote each text names it too: "... removed at WHERE: NAMES".
    const auto placed = [&where](const QString &here, const QString &there, const QString &what) {
        return where.isEmpty() ? here.arg(what) : there.arg(where, what);
    };
    using StatusTexts::text;
    QStringList report;
    const QString names = removed.join(QStringLiteral(", "));
    if (removed.size() == 1)
        report << placed(text(StatusTexts::OneRemoved), text(StatusTexts::OneRemovedAt), names);
    else if (!removed.isEmpty())
        report << placed(text(StatusTexts::SomeRemoved).arg(removed.size()),
            text(StatusTexts::SomeRemovedAt).arg(removed.size()), names);
    if (!error.isEmpty())
        report << placed(text(StatusTexts::NotRemoved), text(StatusTexts::NotRemovedAt), error);
    return report;
}

} // namespace ArchiveRetention
