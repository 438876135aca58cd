// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLineText.h"

#include <algorithm>

namespace CommandLineText {

namespace {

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

// `pos` must stand on a non-blank; it is left on the blank that ended the argument, or at the end
// of the text. An unclosed quote takes everything up to that end.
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
            // Three backslashes and a quote: 3 / 2 gives one backslash, and the odd one left over
            // makes the quote literal without toggling.
            result += QString(backslashes / 2, u'\\');
            if (backslashes % 2 == 1) {
                result += u'"';
            } else if (inQuotes && pos + 1 < text.size() && text[pos + 1] == u'"') {
                // The extra step skips the second quote of the pair and quoting stays on, so
                // "a""b" reads as a"b.
                result += u'"';
                ++pos;
            } else {
                inQuotes = !inQuotes;
            }
            ++pos;
            continue;
        }
        result += QString(backslashes, u'\\');
        // Checked only after the backslashes are added, so a run of them before a blank or the end
        // is kept.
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
    // Each round starts on a non-blank, so readArgument() moves on and the loop ends.
    for (pos = skipBlanks(text, pos); pos < text.size(); pos = skipBlanks(text, pos))
        arguments << readArgument(text, pos);
    return arguments;
}

} // namespace

QStringList splitArguments(QStringView text)
{
    return splitFrom(text, 0);
}

namespace {

// Characters a POSIX shell never treats specially in a word.
bool isShellSafe(QChar c)
{
    return c.isLetterOrNumber() || QStringView(u"@%+=:,./_-").contains(c);
}

} // namespace

QString shellQuoted(const QString &argument)
{
    // An empty argument has to be quoted, or it would vanish from the line.
    if (!argument.isEmpty() && std::all_of(argument.cbegin(), argument.cend(), isShellSafe))
        return argument;
    // Inside single quotes nothing is special; a single quote itself is closed, escaped and reopened.
    return u'\'' + QString(argument).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

} // namespace CommandLineText
