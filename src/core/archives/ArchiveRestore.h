// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ArchiveReading.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>

// Restoring entries of an archive into a folder without ever replacing anything there: an
// existing file, link or folder in an entry's place is left as it is and the entry named as
// skipped. Names that would lead out of the folder (absolute, "..", through a link) are
// refused and named. Modes (without set-user and set-group bits), times and links are kept.
namespace ArchiveRestore {

struct TRequest
{
    // The archive, open for reading.
    int fd = -1;
    // An existing folder; the entries land under it by their names in the archive ("/" puts
    // them back in their original places).
    QString target;
    // The entries to restore; a folder takes everything under it. Empty: the whole archive.
    QList<QByteArray> entries;
};

struct TRefusal
{
    QByteArray path;
    QString reason;
};

struct TSummary
{
    // Files, links and folders made, in the order they were.
    QList<QByteArray> written;
    // Entries whose place held something already.
    QList<QByteArray> skipped;
    QList<TRefusal> refused;
    // Asked-for names the archive does not hold.
    QList<QByteArray> notFound;
    // What stopped the restore before its end (a full disk, an archive cut short or lying
    // about its sizes); nothing was written after it.
    QString error;
    bool cancelled = false;

    // Everything asked for was written, and something was.
    bool succeeded() const;
    // The summary for a person: the counts, then every name skipped, refused or missing.
    QStringList lines() const;
};

// Restores the entries of `request`; `progress` counts the bytes of the entries' data.
TSummary restore(
    const TRequest &request, const ArchiveReading::Progress &progress = {}, const std::atomic_bool *cancel = nullptr);

} // namespace ArchiveRestore
