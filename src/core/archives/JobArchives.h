// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

struct TJobNodeData;

// One archive of a job, as found in one of the folders it may be in.
struct TJobArchive
{
    QString caption;
    // The folder, ending in "/".
    QString folder;
    QString name;
    // The moment in the name's stamp: when the run was queued.
    QDateTime moment;
    qint64 size = 0;
    // The file's last change, in milliseconds since the epoch.
    qint64 modified = 0;
    // At a remote: `folder` is "REMOTE:PATH/", and reading it fetches a copy first.
    bool remote = false;

    QString path() const { return folder + name; }
    // What a check result is kept under: a copy with the same name, size and time is the
    // same archive, wherever it lies.
    QString checkKey() const;
};

namespace JobArchives {

// The folders a job's archives may be in: its destination and every USB drive present.
QStringList foldersOf(const TJobNodeData &job);
// The caption the job's archive names start with.
QString archiveCaption(const TJobNodeData &job);
// The job's archives in `folders`, newest first, by the rule retention keeps: this user's
// regular files named exactly as the job names them, seen through each folder's handle.
QList<TJobArchive> find(const QString &caption, const QStringList &folders);
// The job's archives at the remote `remotePath` ("REMOTE:PATH"), newest first, by the same
// name rule; false with rclone's reason in `error` when the remote cannot be listed.
bool findAtRemote(const QString &caption, const QString &remotePath, QList<TJobArchive> *archives, QString *error);
// Opens the archive for reading through its folder's handle, when it is still a regular
// file of this user (a remote one: a private copy fetched whole first); -1 with `error`
// otherwise. Close with Platform::closeFile.
int open(const TJobArchive &archive, QString *error);

} // namespace JobArchives
