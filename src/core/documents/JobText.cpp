// SPDX-License-Identifier: GPL-3.0-or-later
#include "JobText.h"

#include "core/common/BlankTrim.h"

#include <algorithm>

QString SanitizeName(const QString &text)
{
    // Every caption of a file being read passes here: a switch, not a search in a string.
    const auto forbidden = [](char16_t c) {
        switch (c) {
        case u'\\':
        case u'/':
        case u':':
        case u'*':
        case u'?':
        case u'<':
        case u'>':
        case u'|':
        case u',':
        case u'"':
            return true;
        default:
            return c < 32;
        }
    };
    QString result = text;
    if (std::any_of(text.cbegin(), text.cend(), [&](QChar c) { return forbidden(c.unicode()); })) {
        for (QChar &c : result) {
            if (forbidden(c.unicode()))
                c = u'_';
        }
    }
    return trimmedOfBlanks(result).toString();
}

QStringList SplitItemsToPack(const QString &text)
{
    return text.split(u'|', Qt::SkipEmptyParts);
}

QString JoinItemsToPack(const QStringList &items)
{
    QString text;
    for (const QString &item : items) {
        text += item;
        text += u'|';
    }
    return text;
}
