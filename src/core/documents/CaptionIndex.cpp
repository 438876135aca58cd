#include "CaptionIndex.h"

#include "core/common/AsciiCase.h"

#include <algorithm>

namespace {

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
}

} // namespace

bool operator==(const FoldedCaption &a, const FoldedCaption &b)
{
    // For ASCII, full folding is A to Z made lower case, far cheaper than Qt's folding.
    if (isAscii(a.text) && isAscii(b.text))
        return AsciiCase::equal(a.text, b.text);
    return a.text.toCaseFolded() == b.text.toCaseFolded();
}

size_t qHash(const FoldedCaption &key, size_t seed)
{
    QString folded;
    QStringView text = key.text;
    if (!isAscii(text)) {
        folded = key.text.toCaseFolded();
        text = folded;
    }
    // FNV-1a over the folded text; A to Z are folded here for ASCII text.
    size_t hash = seed ^ 14695981039346656037ULL;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        hash ^= (unit >= u'A' && unit <= u'Z') ? char16_t(unit + (u'a' - u'A')) : unit;
        hash *= 1099511628211ULL;
    }
    return hash;
}
