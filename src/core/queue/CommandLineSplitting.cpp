// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLineSplitting.h"

namespace {

// Line breaks are not blanks here; a caller that wants them to separate arguments has to replace
// them first.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

qsizetype skipBlanks(QStringView text, qsizetype pos)
{
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    return pos;
}

// Reads one argument from `pos`, which must not be at a blank, and leaves `pos` at the blank after
// it or at the end. Quotes may open and close inside an argument: a"b c"d gives ab cd, and ""
// alone gives an empty argument.
QString readArgument(QStringView text, qsizetype &pos)
{
    QString result;
    bool inQuotes = false;
    while (pos < text.size()) {
        qsizetype backslashes = 0;
        while (pos < text.size() && text[pos] == u'\\') {
            ++backslashes;
            ++pos;
        }
        if (pos < text.size() && text[pos] == u'"') {
            // Two backslashes and a quote give one backslash and toggle quoting; three give one
            // backslash and a literal quote.
            result += QString(backslashes / 2, u'\\');
            if (backslashes % 2 == 1) {
                result += u'"';
            } else if (inQuotes && pos + 1 < text.size() && text[pos + 1] == u'"') {
                result += u'"';
                ++pos;
            } else {
                inQuotes = !inQuotes;
            }
            ++pos;
            continue;
        }
        // No quote follows, so the backslashes stand for themselves, as in C:\dir\file.
        result += QString(backslashes, u'\\');
        if (pos >= text.size() || (!inQuotes && isBlank(text[pos])))
            break;
        result += text[pos];
        ++pos;
    }
    return result;
}

QStringList splitFrom(QStringView text, qsizetype pos)
{
    QStringList arguments;
    for (pos = skipBlanks(text, pos); pos < text.size(); pos = skipBlanks(text, pos))
        arguments << readArgument(text, pos);
    return arguments;
}

} // namespace

QStringList splitCommandLine(QStringView text)
{
    return splitFrom(text, 0);
}
