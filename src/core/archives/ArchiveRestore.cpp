// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveRestore.h"

#include "ArchiveHandle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include <archive.h>
#include <archive_entry.h>

#include <limits>
#include <memory>
#include <sys/stat.h>

namespace ArchiveRestore {

namespace {

struct FreeWriter
{
    void operator()(archive *a) const { archive_write_free(a); }
};

bool isCancelled(const std::atomic_bool *cancel)
{
    return cancel && cancel->load(std::memory_order_relaxed);
}

QByteArray withoutTrailingSlashes(QByteArray path)
{
    while (path.endsWith('/'))
        path.chop(1);
    return path;
}

// Whether `path` is asked for, itself or under an asked folder; marks in `found` (when
// given) the asked names that take it.
bool isSelected(const QByteArray &path, const QList<QByteArray> &asked, QList<bool> *found = nullptr)
{
    if (asked.isEmpty())
        return true;
    bool selected = false;
    for (qsizetype i = 0; i < asked.size(); ++i) {
        const QByteArray &name = asked.at(i);
        if (path == name || (path.size() > name.size() && path.startsWith(name) && path.at(name.size()) == '/')) {
            if (found)
                (*found)[i] = true;
            selected = true;
        }
    }
    return selected;
}

// Why a name may not be written under the target at all; empty when it may.
QString nameProblem(const QByteArray &path)
{
    if (path.isEmpty())
        return QCoreApplication::translate("ArchiveRestore", "an empty name");
    if (path.startsWith('/'))
        return QCoreApplication::translate("ArchiveRestore", "an absolute name");
    for (const QByteArray &part : path.split('/')) {
        if (part == "..")
            return QCoreApplication::translate("ArchiveRestore", "a name that leads out of the folder (\"..\")");
    }
    return {};
}

// The places under the target known to be real folders, so that each is looked at once.
class PlaceCheck
{
public:
    explicit PlaceCheck(QByteArray target)
        : m_target(std::move(target))
    {
    }

    QByteArray full(const QByteArray &path) const { return m_target + path; }

    // Why nothing may be written at `path` through its folders: a link or a file in the way.
    // The entry itself is not looked at.
    QString throughProblem(const QByteArray &path)
    {
        qsizetype slash = 0;
        while ((slash = path.indexOf('/', slash)) > 0) {
            const QByteArray folder = path.first(slash++);
            if (m_folders.contains(folder))
                continue;
            struct stat info = {};
            if (::lstat(full(folder).constData(), &info) != 0)
                return {}; // missing: made on the way, nothing is in it yet
            if (S_ISLNK(info.st_mode))
                return QCoreApplication::translate("ArchiveRestore", "a name through the link \"%1\"")
                    .arg(ArchiveEntryName::display(folder));
            if (!S_ISDIR(info.st_mode))
                return QStringLiteral("\"%1\" is not a folder").arg(ArchiveEntryName::display(folder));
            m_folders.insert(folder);
        }
        return {};
    }

private:
    QByteArray m_target;
    QSet<QByteArray> m_folders;
};

} // namespace

bool TSummary::succeeded() const
{
    return !written.isEmpty() && skipped.isEmpty() && refused.isEmpty() && notFound.isEmpty() && error.isEmpty()
        && !cancelled;
}

QStringList TSummary::lines() const
{
    QStringList text;
    text << QCoreApplication::translate("ArchiveRestore", "%1 written, %2 skipped (already there), %3 refused")
                .arg(written.size())
                .arg(skipped.size())
                .arg(refused.size());
    for (const QByteArray &path : skipped)
        text << QCoreApplication::translate("ArchiveRestore", "skipped: %1").arg(ArchiveEntryName::display(path));
    for (const TRefusal &refusal : refused)
        text << QCoreApplication::translate("ArchiveRestore", "refused: %1: %2")
                    .arg(ArchiveEntryName::display(refusal.path), refusal.reason);
    for (const QByteArray &path : notFound)
        text << QCoreApplication::translate("ArchiveRestore", "not in the archive: %1")
                    .arg(ArchiveEntryName::display(path));
    if (cancelled)
        text << QCoreApplication::translate("ArchiveRestore", "cancelled: nothing more was written");
    if (!error.isEmpty())
        text << QCoreApplication::translate("ArchiveRestore", "stopped: %1").arg(error);
    if (written.isEmpty())
        text << QCoreApplication::translate("ArchiveRestore", "nothing was written");
    return text;
}

TSummary restore(const TRequest &request, const ArchiveReading::Progress &progress, const std::atomic_bool *cancel)
{
    TSummary summary;
    const QFileInfo targetInfo(request.target);
    // The target's own path without links: a link on the way there would count as one the
    // entries go through.
    const QString canonical = targetInfo.canonicalFilePath();
    if (canonical.isEmpty() || !targetInfo.isDir()) {
        summary.error = QStringLiteral("\"%1\" is not a folder").arg(request.target);
        return summary;
    }
    QList<QByteArray> asked;
    for (const QByteArray &name : request.entries)
        asked << withoutTrailingSlashes(name);
    QList<bool> found(asked.size(), false);

    // First the listing: what is asked for, and whether its declared sizes fit on the disk.
    const ArchiveReading::TListing listing = ArchiveReading::list(request.fd, cancel);
    if (!listing.error.isEmpty() && listing.entries.isEmpty()) {
        summary.error = listing.error;
        return summary;
    }
    qint64 declared = 0;
    for (const TArchiveEntry &entry : listing.entries) {
        if (isSelected(entry.path, asked, &found) && entry.kind == TArchiveEntry::Kind::File)
            declared += entry.size;
    }
    for (qsizetype i = 0; i < asked.size(); ++i) {
        if (!found.at(i))
            summary.notFound << asked.at(i);
    }
    const bool wholeListing = listing.error.isEmpty();
    const qint64 available = QStorageInfo(canonical).bytesAvailable();
    if (available >= 0 && declared > available) {
        summary.error = QCoreApplication::translate(
            "ArchiveRestore", "the entries declare %1 bytes, and only %2 are free in \"%3\"; nothing was written")
                            .arg(declared)
                            .arg(available)
                            .arg(canonical);
        return summary;
    }

    const TArchiveHandle reader(request.fd);
    archive *in = reader.get();
    if (!in) {
        summary.error = reader.error();
        return summary;
    }
    const std::unique_ptr<archive, FreeWriter> writer(archive_write_disk_new());
    archive *out = writer.get();
    // Absolute names are refused before they get here; entries are then handed over under
    // the target's full path, which libarchive's own absolute-name refusal would take for one.
    archive_write_disk_set_options(out,
        ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT
            | ARCHIVE_EXTRACT_NO_OVERWRITE);

    PlaceCheck places(canonical == u"/" ? QByteArray("/") : QFile::encodeName(canonical) + '/');
    qint64 done = 0;
    // Data beyond this would fill the disk: an archive whose entries hold more than they
    // declare is stopped here, not by a full disk.
    const qint64 budget = available >= 0 ? available : std::numeric_limits<qint64>::max();
    archive_entry *entry = nullptr;
    for (;;) {
        if (isCancelled(cancel)) {
            summary.cancelled = true;
            break;
        }
        const int status = archive_read_next_header(in, &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status < ARCHIVE_WARN) {
            summary.error = reader.error();
            break;
        }
        const TArchiveEntry described = TArchiveHandle::describe(entry);
        const QByteArray &path = described.path;
        if (!isSelected(path, asked))
            continue;
        QString problem = nameProblem(path);
        if (problem.isEmpty() && described.kind == TArchiveEntry::Kind::Other)
            problem = QCoreApplication::translate("ArchiveRestore", "neither a file, a folder nor a link");
        if (problem.isEmpty() && archive_entry_hardlink(entry) != nullptr)
            problem = QCoreApplication::translate("ArchiveRestore", "a hard link");
        if (problem.isEmpty())
            problem = places.throughProblem(path);
        if (!problem.isEmpty()) {
            summary.refused.append({ path, problem });
            continue;
        }
        const QByteArray full = places.full(path);
        struct stat existing = {};
        if (::lstat(full.constData(), &existing) == 0) {
            // A folder already there takes the entries under it; anything else stays as it is.
            if (!(described.kind == TArchiveEntry::Kind::Folder && S_ISDIR(existing.st_mode)))
                summary.skipped << path;
            continue;
        }
        archive_entry_set_pathname(entry, full.constData());
        // An archive read without its central directory (cut short) tells no modes: what
        // it gives is a guess, so nobody but the owner gets anything.
        archive_entry_set_perm(entry, described.permissions & (wholeListing ? 01777 : 0700));
        const int header = archive_write_header(out, entry);
        if (header < ARCHIVE_WARN) {
            summary.refused.append({ path, archiveErrorText(out) });
            if (header == ARCHIVE_FATAL) {
                summary.error = archiveErrorText(out);
                break;
            }
            continue;
        }
        const void *block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        int read = ARCHIVE_OK;
        QString stop;
        while ((read = archive_read_data_block(in, &block, &size, &offset)) == ARCHIVE_OK) {
            if (offset + qint64(size) > described.size) {
                stop = QStringLiteral("\"%1\" holds more data than the %2 bytes its archive declares (a damaged or "
                                      "hostile archive); stopped before the disk would fill")
                           .arg(ArchiveEntryName::display(path))
                           .arg(described.size);
                break;
            }
            if (done + qint64(size) > budget) {
                stop = QCoreApplication::translate("ArchiveRestore", "the disk would fill");
                break;
            }
            if (archive_write_data_block(out, block, size, offset) < ARCHIVE_OK) {
                stop = archiveErrorText(out);
                break;
            }
            done += qint64(size);
            if (progress)
                progress(done, declared);
            if (isCancelled(cancel)) {
                summary.cancelled = true;
                break;
            }
        }
        const bool finished = archive_write_finish_entry(out) >= ARCHIVE_WARN;
        if (!stop.isEmpty()) {
            summary.refused.append({ path, QCoreApplication::translate("ArchiveRestore", "only partly written") });
            summary.error = stop;
            break;
        }
        if (summary.cancelled) {
            summary.refused.append(
                { path, QCoreApplication::translate("ArchiveRestore", "only partly written: cancelled") });
            break;
        }
        if (read != ARCHIVE_EOF) {
            summary.refused.append({ path,
                QCoreApplication::translate("ArchiveRestore", "damaged, only partly written: %1")
                    .arg(reader.error()) });
            if (read == ARCHIVE_FATAL) {
                summary.error = reader.error();
                break;
            }
            continue;
        }
        if (!finished) {
            summary.refused.append({ path, archiveErrorText(out) });
            continue;
        }
        summary.written << path;
    }
    // Folders get their modes and times once everything inside them is written.
    if (archive_write_close(out) < ARCHIVE_WARN && summary.error.isEmpty())
        summary.error = archiveErrorText(out);
    return summary;
}

} // namespace ArchiveRestore
