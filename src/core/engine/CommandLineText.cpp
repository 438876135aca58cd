#include "CommandLineText.h"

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

QString readProgramName(QStringView text, qsizetype &pos)
{
    QString result;
    bool inQuotes = false;
    for (; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (c == u'"')
            inQuotes = !inQuotes;
        else if (!inQuotes && isBlank(c))
            break;
        else
            result += c;
    }
    return result;
}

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

QStringList split(QStringView text)
{
    qsizetype pos = skipBlanks(text, 0);
    if (pos >= text.size())
        return {};
    QStringList arguments { readProgramName(text, pos) };
    arguments << splitFrom(text, pos);
    return arguments;
}

QStringList splitArguments(QStringView text)
{
    return splitFrom(text, 0);
}

QString quote(const QString &argument, Quoting quoting)
{
    const bool plain
        = !argument.isEmpty() && !argument.contains(u'"') && !argument.contains(u' ') && !argument.contains(u'\t');
    if (plain && quoting == Quoting::WhenNeeded)
        return argument;
    QString result(1, u'"');
    qsizetype backslashes = 0;
    for (const QChar c : argument) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count only before a quote: double them there, and escape the quote.
        result += QString(c == u'"' ? 2 * backslashes + 1 : backslashes, u'\\');
        result += c;
        backslashes = 0;
    }
    // The closing quote follows, so trailing backslashes are doubled too.
    result += QString(2 * backslashes, u'\\');
    result += u'"';
    return result;
}

} // namespace CommandLineText
