// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// Keeping the newest archives of a job and removing the older ones, in the folder the job
// writes to. A job's archives are the regular files of this user named exactly as the job
// names them: its caption, "_", the stamp "dd.mm.yyyy-(hh-nn-ss.zzz)" and ".zip". Nothing
// else is ever looked at as one: not a link, a folder, another user's file, nor a name with
// another caption or a stamp that is not one.
namespace ArchiveRetention {

// The caption of an archive name of that pattern; empty when the name is not one.
QString captionOf(const QString &archiveName);

struct StampedName
{
    // The moment in the name's stamp.
    QDateTime moment;
    QString name;
};
// The job's archives among `names`, oldest first: the one rule for what is an archive of the
// job, wherever the names come from (a folder here, a remote's listing).
QList<StampedName> archivesAmong(const QStringList &names, const QString &caption);
// The job's archives in the folder of `directoryFd`, oldest first: everything retention and
// restoring take for one, and nothing else.
QList<StampedName> archivesOf(int directoryFd, const QString &caption);

// The name of the job's newest archive by its stamp in the folder of `directoryFd`; empty
// when it has none.
QString newest(int directoryFd, const QString &caption);

// The job's archive name for the first wall-clock moment from `from` on, a millisecond at a
// time, that is not in `taken`.
QString firstFreeName(const QString &caption, QDateTime from, const QSet<QString> &taken);
// The wall-clock moment of `archiveName`'s stamp, in the form firstFreeName() steps through
// (see TimeText::archiveStampMoment); invalid when the name is not an archive name.
QDateTime stampMomentOf(const QString &archiveName);

// The names of the job's archives beyond the newest `keep`, oldest first, in the folder of
// `directoryFd`; none when `keep` is 0 or less (keep all).
QStringList surplus(int directoryFd, const QString &caption, int keep);
// What surplus() will name once the run about to start has added its archive: for a dry
// run, which writes none.
QStringList surplusAfterOneMore(int directoryFd, const QString &caption, int keep);
// After a run has written `written`: removes the job's other archives beyond the newest
// `keep` - 1 of them and returns the names removed, oldest first. The new archive is always
// one of those kept, whatever the stamps of the others say: a stamp holds no time zone, so
// one written while the clock was ahead, or in the first pass of an hour that a change of
// time repeats, looks newer than it is. `error` tells about the first name that could not be
// removed; the others are still tried.
QStringList removeSurplus(int directoryFd, const QString &caption, const QString &written, int keep, QString *error);

// The job's archives among `names` that removeSurplus would remove after `written`, oldest first.
QStringList surplusAmong(const QStringList &names, const QString &caption, const QString &written, int keep);

// What a finished run reports after its status, in parts: the names removed and what failed,
// `where` (a remote) when not the destination; none when nothing was removed and nothing failed.
QStringList removalReport(const QStringList &removed, const QString &error, const QString &where = {});

} // namespace ArchiveRetention
