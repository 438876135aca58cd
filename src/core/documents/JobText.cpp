#include "JobText.h"

QString SanitizeName(const QString &text)
{
    static const QString forbidden = QStringLiteral("\\/:*?<>|,\"");
    QString result = text;
    for (QChar &c : result) {
        if (c.unicode() < 32 || forbidden.contains(c))
            c = u'_';
    }
    qsizetype begin = 0;
    qsizetype end = result.size();
    while (begin < end && result[begin].unicode() <= 32)
        ++begin;
    while (end > begin && result[end - 1].unicode() <= 32)
        --end;
    return result.sliced(begin, end - begin);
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
