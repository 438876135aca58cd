// SPDX-License-Identifier: GPL-3.0-or-later
#include "AsciiCase.h"

#include <QHashSeed>

#include <algorithm>

namespace AsciiCase {

namespace {
constexpr char16_t lower(char16_t c)
{
    // Only the 26 letters move: "A" (65) becomes "a" (97), while "É" stays as it is.
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}
} // namespace

QString folded(QStringView text)
{
    QString result(text.size(), Qt::Uninitialized);
    QChar *out = result.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = QChar(lower(text[i].unicode()));
    return result;
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
}

size_t hashOn(size_t hash, QStringView text)
{
    for (const QChar c : text) {
        // Folded by the same lower() as equalOfSameSize(); a different folding here would let
        // equal names hash apart.
        hash ^= lower(c.unicode());
        hash *= 1099511628211ULL;
    }
    return hash;
}

size_t seededStart()
{
    // The result holds only within this process, so hashes started here must not be stored.
    return HashStart ^ size_t(QHashSeed::globalSeed());
}

size_t spread(size_t hash)
{
    // The final mix of MurmurHash3's 64-bit hash.
    hash ^= hash >> 33;
    // A multiplication carries bits only upwards; the shifts around it bring the high ones back
    // down.
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ULL;
    hash ^= hash >> 33;
    return hash;
}

bool equalOfSameSize(QStringView a, QStringView b)
{
    // Names are nearly always written in the case they are looked for in.
    if (a == b)
        return true;
    // Runs over the length of `a` and indexes `b` alike, so callers must compare the sizes first.
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (lower(a[i].unicode()) != lower(b[i].unicode()))
            return false;
    }
    return true;
}

} // namespace AsciiCase
