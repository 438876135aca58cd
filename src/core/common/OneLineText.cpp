// SPDX-License-Identifier: GPL-3.0-or-later
#include "OneLineText.h"

#include <algorithm>

namespace {

// Makes a text printable on one line by writing a backslash escape for each control,
// line-separator or paragraph-separator character. The category test here decides both whether
// anything has to be rewritten and which characters are. A backslash already in the text is not
// doubled, so the escapes are for reading, not for decoding.
bool needsEscape(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line
        || category == QChar::Separator_Paragraph;
}

} // namespace

QString oneLineText(const QString &text)
{
    if (std::none_of(text.cbegin(), text.cend(), needsEscape))
        return text;
    QString line;
    line.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (!needsEscape(c)) {
            line += c;
        } else if (c == u'\n') {
            line += QStringLiteral("\\n");
        } else if (c == u'\r') {
            line += QStringLiteral("\\r");
        } else if (c == u'\t') {
            line += QStringLiteral("\\t");
        } else if (c.unicode() < 0x100) {
            line += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            line += QStringLiteral("\\u{%1}").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        }
    }
    return line;
}
