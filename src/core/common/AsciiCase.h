// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// File, section, key and caption names are compared folding only the letters A to Z,
// whatever the locale says about other letters.
namespace AsciiCase {

QString folded(QStringView text);
bool isAscii(QStringView text);
// FNV-1a over `text` with A to Z folded, going on from `hash` (HashStart to begin): names
// that compare equal hash alike, and a name can be hashed piece by piece.
constexpr size_t HashStart = 14695981039346656037ULL;
size_t hashOn(size_t hash, QStringView text);
// HashStart changed per process, like Qt's own hashes: where names land in a table cannot
// be worked out in advance by whoever writes a file.
size_t seededStart();
// The slot of a hash in a table: every bit of the hash moves the low ones, so names that
// differ only in the high bits of their characters do not crowd one slot.
size_t spread(size_t hash);
bool equalOfSameSize(QStringView a, QStringView b);
// Inline, because most names compared differ in length: a job file is read by looking for
// keys among the entries of each section.
inline bool equal(QStringView a, QStringView b)
{
    return a.size() == b.size() && equalOfSameSize(a, b);
}

} // namespace AsciiCase
