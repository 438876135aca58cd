// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

namespace TimeText {

// The separator between hours and minutes in the user's short time format; ":" when the
// format has none.
QString timeSeparator();

// "hh:nn:ss", 24-hour, two digits each, separated by the locale's separator.
QString timeOfDay(const QTime &time);

// A duration as "hh:nn:ss" with the same separator: whole hours (two digits at least),
// minutes and seconds; negative durations count as 0.
QString durationText(qint64 seconds);

// The archive stamp "dd.mm.yyyy-(hh-nn-ss.zzz)" with fixed separators.
QString archiveStamp(const QDateTime &moment);
// The moment an archive stamp names, as a wall-clock time taken for UTC (comparable with
// other stamps, whatever the time zone did); invalid unless `stamp` is exactly what
// archiveStamp() writes for a real date and time.
QDateTime archiveStampMoment(QStringView stamp);

} // namespace TimeText
