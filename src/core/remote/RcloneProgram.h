// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class QProcess;

// rclone, the program that copies archives to remotes (servers, cloud storage, encrypted
// remotes over them). It keeps every credential in its own configuration (RCLONE_CONFIG, else
// its default file), which Corvalent never reads: it only names a remote and a path on it.
namespace RcloneProgram {

// The program as found on PATH; empty when rclone is not installed.
QString program();
// What a run tells when rclone is not installed.
QString missingText();

// Switches every call gets: it never asks anything (a remote or a configuration that needs a
// password fails instead), its log comes as JSON lines on standard error, a connection that
// cannot be made fails at once, and it tries once (a copy is retried by its caller).
QStringList commonArguments();
// What a transfer adds: statistics every second, as log lines, for the progress and as a sign
// of life (a call that says nothing for long is given up).
QStringList transferArguments();

// Whether `text` is a remote's path, "NAME:PATH" with NAME a configured remote's name: not a
// local path, not an option, not a remote made up on the command line (":sftp,host=...:"),
// whose text could hold a password.
bool isRemotePath(const QString &text);
// Why `text` is refused as a remote's path.
QString notARemotePathText(const QString &text);
// The file `name` in the folder `remotePath` of a remote.
QString fileAt(const QString &remotePath, const QString &name);

// rclone's reason for a failure in its log (standard error): the last error it logged, else
// its last line; empty when it said nothing.
QString reasonOf(const QByteArray &log);
// Why a call of rclone that has ended failed, from how it ended and its log (standard error);
// `idleSeconds` when it was stopped for saying nothing that long, else 0. Empty when it ended
// well.
QString failureOf(const QProcess &process, const QByteArray &log, int idleSeconds);
// The share of a transfer done, 0 to 100, told by one statistics line of its JSON log; -1
// when the line is not one.
int progressOf(const QByteArray &line);

// One file of a remote folder, as `rclone lsjson` lists it.
struct RemoteFile
{
    QString name;
    qint64 size = 0;
    QDateTime modified;
};
// The files of `rclone lsjson` output (folders left out); false in `ok` when it is not a listing.
QList<RemoteFile> filesOfListing(const QByteArray &json, bool *ok);

// Runs rclone with `arguments` to its end, without an event loop (for work off the main
// thread and for the runner's commands): its standard input closed, standard output in
// `output`. False with rclone's reason in `reason` when it fails or says nothing for
// `idleSeconds`.
bool run(const QStringList &arguments, QByteArray *output, QString *reason, int idleSeconds = 60);

} // namespace RcloneProgram
