#include "JobText.h"

#include "core/common/BlankTrim.h"

QString SanitizeName(const QString &text)
{
    static const QString forbidden = QStringLiteral("\\/:*?<>|,\"");
    QString result = text;
    for (QChar &c : result) {
        if (c.unicode() < 32 || forbidden.contains(c))
            c = u'_';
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
