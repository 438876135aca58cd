// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveHandle.h"

#include <QCoreApplication>
#include <archive.h>
#include <archive_entry.h>

#include <sys/stat.h>
#include <unistd.h>

void TArchiveHandle::Free::operator()(archive *a) const
{
    archive_read_free(a);
}

TArchiveHandle::TArchiveHandle(int fd)
    : m_archive(archive_read_new())
{
    archive *a = m_archive.get();
    // ZIP only: whatever else sits in a destination under an archive's name is not read as
    // another format. The seekable reader takes the central directory, as unzip does.
    archive_read_support_format_zip(a);
    if (::lseek(fd, 0, SEEK_SET) != 0 || archive_read_open_fd(a, fd, 1 << 16) != ARCHIVE_OK) {
        m_openError = archiveErrorText(a);
        m_archive.reset();
    }
}

QString TArchiveHandle::error() const
{
    return m_archive ? archiveErrorText(m_archive.get()) : m_openError;
}

TArchiveEntry TArchiveHandle::describe(archive_entry *entry)
{
    TArchiveEntry described;
    // The name's bytes as the archive holds them; a name stored as UTF-8 that this locale
    // cannot show comes as UTF-8.
    const char *path = archive_entry_pathname(entry);
    described.path = path ? QByteArray(path) : QByteArray(archive_entry_pathname_utf8(entry));
    while (described.path.endsWith('/'))
        described.path.chop(1);
    described.size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
    described.modified = archive_entry_mtime(entry);
    described.permissions = archive_entry_perm(entry);
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
        described.kind = TArchiveEntry::Kind::File;
        break;
    case AE_IFDIR:
        described.kind = TArchiveEntry::Kind::Folder;
        break;
    case AE_IFLNK:
        described.kind = TArchiveEntry::Kind::Link;
        described.linkTarget = archive_entry_symlink(entry);
        break;
    default:
        described.kind = TArchiveEntry::Kind::Other;
    }
    return described;
}

qint64 TArchiveHandle::bytesRead() const
{
    return m_archive ? archive_filter_bytes(m_archive.get(), -1) : 0;
}

QString archiveErrorText(archive *a)
{
    const char *text = a ? archive_error_string(a) : nullptr;
    return text ? QString::fromLocal8Bit(text)
                : QCoreApplication::translate("ArchiveHandle", "the archive cannot be read");
}
