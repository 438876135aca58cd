// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ArchiveEntry.h"

#include <QString>

#include <memory>

struct archive;
struct archive_entry;

// libarchive's reader of ZIP archives on an open descriptor, from its start; for the reading,
// checking and restoring functions of this folder.
class TArchiveHandle
{
public:
    explicit TArchiveHandle(int fd);
    // Null when the archive could not be opened (see error()).
    archive *get() const { return m_archive.get(); }
    QString error() const;
    // The entry as this program describes it.
    static TArchiveEntry describe(archive_entry *entry);
    // The archive's own bytes read so far.
    qint64 bytesRead() const;

private:
    struct Free
    {
        void operator()(archive *a) const;
    };
    std::unique_ptr<archive, Free> m_archive;
    QString m_openError;
};

// libarchive's text about the last step of `a`.
QString archiveErrorText(archive *a);
