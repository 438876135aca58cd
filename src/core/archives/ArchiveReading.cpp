// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveReading.h"

#include "ArchiveHandle.h"

#include <archive.h>
#include <archive_entry.h>

#include <sys/stat.h>

namespace ArchiveReading {

namespace {

// A null flag means the work cannot be cancelled. Relaxed order is enough, since the flag guards
// no other data.
bool isCancelled(const std::atomic_bool *cancel)
{
    return cancel && cancel->load(std::memory_order_relaxed);
}

} // namespace

TListing list(int fd, const std::atomic_bool *cancel)
{
    TListing listing;
    const TArchiveHandle reader(fd);
    archive *a = reader.get();
    if (!a) {
        listing.error = reader.error();
        return listing;
    }
    archive_entry *entry = nullptr;
    for (;;) {
        if (isCancelled(cancel)) {
            listing.cancelled = true;
            break;
        }
        const int status = archive_read_next_header(a, &entry);
        if (status == ARCHIVE_EOF)
            break;
        // libarchive's codes fall with severity: a warning still delivers a usable entry, while
        // anything below it ends the listing with the entries gathered so far.
        if (status < ARCHIVE_WARN) {
            listing.error = reader.error();
            break;
        }
        // describe() copies the names out, because libarchive reuses the entry for the next
        // header.
        listing.entries.append(TArchiveEntry(TArchiveHandle::describe(entry)));
    }
    return listing;
}

TCheck check(int fd, const Progress &progress, const std::atomic_bool *cancel)
{
    TCheck result;
    struct stat info = {};
    // If the size cannot be had, the total is 0 and the check still runs.
    const qint64 total = ::fstat(fd, &info) == 0 ? qint64(info.st_size) : 0;
    const TArchiveHandle reader(fd);
    archive *a = reader.get();
    if (!a) {
        result.problem = reader.error();
        return result;
    }
    archive_entry *entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(a, &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status < ARCHIVE_WARN) {
            result.problem = reader.error();
            return result;
        }
        // Counted before its data is read: when the third entry is damaged, the result says 3.
        ++result.entries;
        const QByteArray name = archive_entry_pathname(entry);
        const void *block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        int read = ARCHIVE_OK;
        // libarchive holds the data against the entry's CRC and declared sizes as it reaches
        // the end, and says so with a warning.
        while ((read = archive_read_data_block(a, &block, &size, &offset)) == ARCHIVE_OK) {
            // Asked once per data block, so a large entry can be left midway; ok stays false and
            // problem empty.
            if (isCancelled(cancel)) {
                result.cancelled = true;
                return result;
            }
            if (progress)
                progress(reader.bytesRead(), total);
        }
        // Stricter than for headers: a mere warning fails the check too, since a CRC mismatch may
        // arrive as one.
        if (read != ARCHIVE_EOF) {
            result.problem = QStringLiteral("%1: %2").arg(ArchiveEntryName::display(name), reader.error());
            return result;
        }
    }
    if (progress)
        progress(total, total);
    // Set only after the end of the archive is reached, so an archive without entries passes with
    // a count of 0.
    result.ok = true;
    return result;
}

} // namespace ArchiveReading
