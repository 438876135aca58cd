// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/OpenFile.h"

#include <QByteArray>

// The closing record of a ZIP archive: how many entries it holds and its comment. Read
// from the archive's last bytes only, so it costs the same for any size.
namespace ZipArchiveEnd {

struct Facts
{
    // False when no closing record was found: not a ZIP archive, or a cut one.
    bool valid = false;
    qint64 entries = 0;
    QByteArray comment;
    // Where the record begins.
    qint64 recordAt = -1;
};

Facts read(const Platform::OpenFile &archive);

// Gives an archive without a comment (`facts` read from it) the comment `comment`, written
// after the record; false when it has one already or a write fails.
bool setComment(const Platform::OpenFile &archive, const Facts &facts, const QByteArray &comment);

} // namespace ZipArchiveEnd
