// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveEntry.h"

#include <algorithm>

namespace ArchiveEntryName {

namespace {

// True for bytes from 0x80 up as well, so display() deals with those before asking. The backslash
// is not plain because it starts every escape.
bool isPlain(uchar byte)
{
    return byte >= 0x20 && byte != 0x7f && byte != '\\';
}

} // namespace

QString display(const QByteArray &path)
{
    // Most names are clean UTF-8 and are taken whole.
    if (QByteArrayView(path).isValidUtf8()
        && std::all_of(path.begin(), path.end(), [](char c) { return uchar(c) >= 0x80 || isPlain(uchar(c)); }))
        return QString::fromUtf8(path);
    // Otherwise the name is rebuilt piece by piece; the loop moves on by at least one byte each
    // time.
    QString text;
    qsizetype i = 0;
    while (i < path.size()) {
        const auto byte = uchar(path.at(i));
        if (byte < 0x80) {
            if (isPlain(byte))
                text += QLatin1Char(char(byte));
            else if (byte == '\\')
                text += QStringLiteral("\\\\");
            else if (byte == '\n')
                text += QStringLiteral("\\n");
            else if (byte == '\t')
                text += QStringLiteral("\\t");
            else if (byte == '\r')
                text += QStringLiteral("\\r");
            else
                text += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
            ++i;
            continue;
        }
        // The UTF-8 sequence that starts here, taken when it is a valid one.
        const qsizetype length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 0;
        // The length is tested before slicing, which must stay within the path. In the bytes 61 e9
        // 62, e9 asks for three bytes where two remain, so the result is a\xe9b.
        if (length > 0 && i + length <= path.size() && QByteArrayView(path).sliced(i, length).isValidUtf8()) {
            text += QString::fromUtf8(path.constData() + i, length);
            i += length;
        } else {
            text += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
            // Only the lead byte is consumed, so the bytes after it are judged afresh and a valid
            // character among them survives.
            ++i;
        }
    }
    return text;
}

QByteArray fileName(const QByteArray &path)
{
    // Without a slash lastIndexOf() gives -1, so mid(0) returns the whole path.
    return path.mid(path.lastIndexOf('/') + 1);
}

} // namespace ArchiveEntryName

// The converted expression is anchored: the pattern must cover the whole name, not a part of it.
TEntryPattern::TEntryPattern(const QString &pattern)
    : m_wholePath(pattern.contains(u'/'))
    , m_expression(QRegularExpression::wildcardToRegularExpression(pattern))
{
}

bool TEntryPattern::matches(const QByteArray &path) const
{
    return m_expression.match(ArchiveEntryName::display(m_wholePath ? path : ArchiveEntryName::fileName(path)))
        .hasMatch();
}
