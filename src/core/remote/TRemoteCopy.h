// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TRcloneStep;

// The copy of one archive to a remote, after its run wrote it, and the remote's retention:
// 1. `rclone copyto` to a temporary name beside the final one (NAME.partial, which no
//    archive pattern matches): rclone writes some remotes (SFTP, WebDAV) in place, so a copy
//    cut short must never carry the final name;
// 2. `rclone moveto` to the final name; when the job keeps the newest N, `rclone lsjson` of
//    the remote folder at the same time (the new archive is passed over by name anyway, so
//    the listing need not wait for the rename);
// 3. once the rename succeeded, `rclone deletefile` of each surplus archive, by the same
//    exact name rule as in the destination.
// A failed copy (1 or the rename) removes its temporary file and is tried once more. The local
// archive is never touched. Ends with finished(), once.
class TRemoteCopy : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        // The folder the archive is in, inherited by rclone, which reads `source` through it.
        int folderFd = -1;
        QString source;
        QString name;
        // "REMOTE:PATH", the folder on the remote.
        QString remotePath;
        // For retention: the archive names' caption, and how many to keep (0: all).
        QString caption;
        int keep = 0;
        // How long rclone may say nothing before a step is given up.
        int idleSeconds = 60;
    };

    TRemoteCopy(Request request, QObject *parent = nullptr);

    void start();
    // Stops the step going; finished() follows with a failure.
    void terminate();
    void waitForEnd();

    // The final name at the remote.
    QString target() const;

signals:
    void progress(int percent);
    void logLines(const QByteArray &lines);
    // `report`: on success what the status adds after ", copied to ..." (the remote's
    // retention); on failure rclone's reason.
    void finished(bool ok, const QString &report);

private:
    // A new call of rclone whose progress and log are handed on; `then` gets its result.
    TRcloneStep *startStep(const QStringList &arguments, std::function<void(bool ok, const QString &reason)> then);
    void copy();
    void copied(bool ok, const QString &reason);
    // The rename and the listing have both ended.
    void renamedAndListed();
    // After a failed copy or rename: the temporary file goes, then the copy is tried again or
    // the whole fails.
    void failed(const QString &reason);
    void removeNext();
    void end(bool ok, const QString &report);

    const Request m_request;
    // The calls going: the copy's own steps, and the listing beside the rename.
    TRcloneStep *m_step = nullptr;
    TRcloneStep *m_listing = nullptr;
    int m_attempt = 0;
    bool m_stopAsked = false;
    bool m_ended = false;
    // Each one's result, with its reason or (the listing) the names, once it has ended.
    std::optional<std::pair<bool, QString>> m_renamed;
    std::optional<std::pair<bool, QString>> m_listed;
    QStringList m_surplus;
    QStringList m_removed;
    QString m_removalError;
};
