// SPDX-License-Identifier: GPL-3.0-or-later
#include "ZipArchiveEnd.h"

#include <QtEndian>

#include <algorithm>

namespace ZipArchiveEnd {

namespace {

// Reads the closing record of a ZIP archive by searching backwards through at most its last 65,557
// bytes (the 22-byte record plus the longest comment), and can add a comment behind it. Where the
// record's 16-bit entry count is full, the search follows a fixed-distance locator to the zip64
// record for the real count. A result from read() is what setComment() needs: its recordAt tells
// where to write, so the archive must not change in between.
constexpr qint64 recordSize = 22;
constexpr qint64 longestComment = 0xFFFF;
constexpr quint32 recordSignature = 0x06054b50;
constexpr quint32 zip64LocatorSignature = 0x07064b50;
constexpr quint32 zip64RecordSignature = 0x06064b50;
constexpr qint64 zip64LocatorSize = 20;
constexpr qint64 zip64RecordSize = 56;

// This and the two readers below take little-endian numbers on any host and check no bounds: the
// caller makes sure that the bytes from `at` on are there.
quint16 u16(const QByteArray &bytes, qint64 at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32(const QByteArray &bytes, qint64 at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint64 u64(const QByteArray &bytes, qint64 at)
{
    return qFromLittleEndian<quint64>(bytes.constData() + at);
}

// The count of an archive of 65,535 entries or more, kept in its zip64 record.
qint64 zip64Entries(const Platform::OpenFile &archive, qint64 recordAt)
{
    // The locator, when there is one, sits directly before the closing record, so a record in the
    // first 20 bytes leaves no room for it.
    if (recordAt < zip64LocatorSize)
        return -1;
    const QByteArray locator = archive.readAt(recordAt - zip64LocatorSize, zip64LocatorSize);
    if (locator.size() != zip64LocatorSize || u32(locator, 0) != zip64LocatorSignature)
        return -1;
    // Bytes 8 to 15 of the locator give the zip64 record's position from the start of the file;
    // the size and signature checks below turn down a position that leads elsewhere.
    const QByteArray record = archive.readAt(qint64(u64(locator, 8)), zip64RecordSize);
    if (record.size() != zip64RecordSize || u32(record, 0) != zip64RecordSignature)
        return -1;
    return qint64(u64(record, 32));
}

} // namespace

Facts read(const Platform::OpenFile &archive)
{
    Facts facts;
    const qint64 size = archive.size();
    if (size < recordSize)
        return facts;
    // An archive of 1,000,000 bytes is read from 934,443 on; one shorter than 65,557 bytes is read
    // whole.
    const qint64 tailStart = std::max<qint64>(0, size - recordSize - longestComment);
    const QByteArray tail = archive.readAt(tailStart, size - tailStart);
    if (tail.size() != size - tailStart)
        return facts;
    // The last signature whose comment length reaches exactly to the end: one inside a
    // comment is not the record.
    for (qint64 at = tail.size() - recordSize; at >= 0; --at) {
        // With a tail of 105 bytes and a comment of 5, the search starts at 83 and matches at 78,
        // as 78 + 22 + 5 = 105. Starting 22 bytes before the end keeps the length field at `at +
        // 20` inside the tail.
        if (u32(tail, at) != recordSignature || at + recordSize + u16(tail, at + 20) != tail.size())
            continue;
        facts.recordAt = tailStart + at;
        facts.entries = u16(tail, at + 10);
        // 0xFFFF says that the count did not fit in 16 bits. When the zip64 record cannot be read,
        // a blank Facts is returned, because recordAt and entries are already filled in here.
        if (facts.entries == 0xFFFF) {
            facts.entries = zip64Entries(archive, facts.recordAt);
            if (facts.entries < 0)
                return {};
        }
        facts.comment = tail.sliced(at + recordSize);
        facts.valid = true;
        return facts;
    }
    return facts;
}

bool setComment(const Platform::OpenFile &archive, const Facts &facts, const QByteArray &comment)
{
    // Without an old comment the record ends the file, so the new one is appended and overwrites
    // nothing; its length must fit the 16-bit field.
    if (!facts.valid || !facts.comment.isEmpty() || comment.size() > longestComment)
        return false;
    QByteArray length(2, Qt::Uninitialized);
    qToLittleEndian<quint16>(quint16(comment.size()), length.data());
    // The comment first: a run ended midway leaves a length of 0, an archive as it was.
    return archive.writeAt(facts.recordAt + recordSize, comment) && archive.writeAt(facts.recordAt + 20, length);
}

} // namespace ZipArchiveEnd
