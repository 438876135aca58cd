// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TPackerCommand.h"
#include "ZipArchiveEnd.h"
#include "core/platform/DirectoryHandle.h"

#include <QDateTime>
#include <QString>

// The archive a run builds its own on: the job's newest one in the destination the run
// writes to, opened once through the destination's handle.
struct TPreviousArchive
{
    Platform::OpenFile file;
    // Its name in the destination.
    QString name;
    ZipArchiveEnd::Facts facts;

    bool isValid() const { return file.isValid(); }
};

namespace PreviousArchive {

// The comment of an archive for which every file was read at `moment`; archives built on it
// keep it, so it tells when the files were last all read.
QByteArray fullReadComment(const QDateTime &moment);
// The moment such a comment tells; invalid for any other comment.
QDateTime fullReadMoment(const QByteArray &comment);

// The archive a run of `command` builds on at `now`: the newest archive of the job (as
// retention counts them: this user's regular files of the exact name pattern), when the
// command may build on one and every file was read within its days. Invalid otherwise;
// then `problem` tells why when there is an archive that cannot be used as one (not a
// ZIP archive, or not this user's file any more).
TPreviousArchive choose(const Platform::DirectoryHandle &destination, const TPackerCommand &command,
    const QDateTime &now, QString *problem);

} // namespace PreviousArchive
