// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimeText.h"

#include <QLocale>

#include <algorithm>

namespace TimeText {

namespace {
// Writes clock times, durations and archive stamps, and reads stamps back. Clock times and
// durations share a separator taken from the system locale, while stamps have fixed punctuation,
// so they can be cut at fixed positions under any locale.
QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Takes what stands between the first run of hour letters and the next "m": "h.mm" gives ".", and
// "HH'h'mm" gives "h" once the quotes are removed.
QString separatorFromFormat(const QString &format)
{
    qsizetype i = 0;
    while (i < format.size() && format[i] != u'h' && format[i] != u'H')
        ++i;
    while (i < format.size() && (format[i] == u'h' || format[i] == u'H'))
        ++i;
    const qsizetype start = i;
    while (i < format.size() && format[i] != u'm')
        ++i;
    if (i >= format.size() || i == start)
        return QStringLiteral(":");
    QString separator = format.mid(start, i - start);
    separator.remove(u'\'');
    return separator.isEmpty() ? QStringLiteral(":") : separator;
}
} // namespace

QString timeSeparator()
{
    // Worked out once, so a locale changed while the program runs is not noticed.
    static const QString separator = separatorFromFormat(QLocale::system().timeFormat(QLocale::ShortFormat));
    return separator;
}

namespace {
QString clockText(qint64 hours, qint64 minutes, qint64 seconds)
{
    const QString separator = timeSeparator();
    return twoDigits(hours) + separator + twoDigits(minutes) + separator + twoDigits(seconds);
}
} // namespace

QString timeOfDay(const QTime &time)
{
    return clockText(time.hour(), time.minute(), time.second());
}

QString durationText(qint64 seconds)
{
    seconds = std::max<qint64>(0, seconds);
    // Hours are not wrapped at a day: 90061 seconds give 25, 1 and 1.
    return clockText(seconds / 3600, seconds / 60 % 60, seconds % 60);
}

QString archiveStamp(const QDateTime &moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Each later arg() fills the lowest place marker left, so the order of the calls matters.
    return QStringLiteral("%1.%2.%3-(%4-%5-%6.%7)")
        .arg(twoDigits(date.day()), twoDigits(date.month()))
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(twoDigits(time.hour()), twoDigits(time.minute()), twoDigits(time.second()))
        .arg(time.msec(), 3, 10, QLatin1Char('0'));
}

QDateTime archiveStampMoment(QStringView stamp)
{
    constexpr qsizetype length = 25; // dd.mm.yyyy-(hh-nn-ss.zzz)
    if (stamp.size() != length)
        return {};
    const QDate date = QDate::fromString(stamp.first(10).toString(), QStringLiteral("dd.MM.yyyy"));
    // Skips "-(" at positions 10 and 11; these and the closing ")" are checked only by the final
    // comparison.
    const QTime time = QTime::fromString(stamp.sliced(12, 12).toString(), QStringLiteral("hh-mm-ss.zzz"));
    if (!date.isValid() || !time.isValid())
        return {};
    // UTC has no clock changes, so no valid wall-clock time is skipped or shifted.
    const QDateTime moment(date, time, Qt::UTC);
    // Rejects every other spelling the parsers would take, signs and blanks included.
    return archiveStamp(moment) == stamp ? moment : QDateTime();
}

} // namespace TimeText
