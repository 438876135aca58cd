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
bool equalOfSameSize(QStringView a, QStringView b);
// Inline, because most names compared differ in length: a job file is read by looking for
// keys among the entries of each section.
inline bool equal(QStringView a, QStringView b)
{
    return a.size() == b.size() && equalOfSameSize(a, b);
}

} // namespace AsciiCase
