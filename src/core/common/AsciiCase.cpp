#include "AsciiCase.h"

#include <algorithm>

namespace AsciiCase {

namespace {
constexpr char16_t lower(char16_t c)
{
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
        hash ^= lower(c.unicode());
        hash *= 1099511628211ULL;
    }
    return hash;
}

bool equalOfSameSize(QStringView a, QStringView b)
{
    // Names are nearly always written in the case they are looked for in.
    if (a == b)
        return true;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (lower(a[i].unicode()) != lower(b[i].unicode()))
            return false;
    }
    return true;
}

} // namespace AsciiCase
