// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScheduleUnits.h"

#include "core/common/ShellQuoting.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace ScheduleUnits {

namespace {

// Both the start of the Description= line that serviceText and timerText write and the key
// jobFileOf looks for. With another text here, timers already written would give no job file back.
const QString descriptionPrefix = QStringLiteral("Description=Corvalent backup of ");
// In the order of the day numbers, Monday's 1 at index 0. calendarExpression and crontabLine both
// count on it, and the pattern in crontabLine spells the same names.
const char *const weekdayNames[] = { "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun" };

// A relative path is taken from the current folder. The units and the crontab line need it
// absolute, as they run from another one. Symbolic links are not followed, so a link and its
// target get different unit names.
QString absolute(const QString &jobFile)
{
    return QFileInfo(jobFile).absoluteFilePath();
}

// systemd replaces "%" specifiers in most settings; "%%" is one "%".
QString specifiersEscaped(QString text)
{
    return text.replace(u'%', QStringLiteral("%%"));
}

// One word of ExecStart=: in double quotes, with "\" and the quote escaped, "%" and "$"
// doubled so that systemd neither expands nor substitutes.
QString execWord(const QString &word)
{
    QString escaped = word;
    // Backslashes go first: done after the quotes, this would double the backslashes just put
    // before them. A word a"b becomes "a\"b".
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    escaped.replace(u'%', QStringLiteral("%%")).replace(u'$', QStringLiteral("$$"));
    return u'"' + escaped + u'"';
}

// Gives the rest of the first line that begins exactly with `key`, in whatever section it stands;
// empty when there is none. A key with a blank before it or before its "=" is not found.
QString valueOf(const QString &unitText, const QString &key)
{
    for (const QString &line : unitText.split(u'\n')) {
        if (line.startsWith(key))
            return line.mid(key.size());
    }
    return {};
}

bool hasControlCharacter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
}

} // namespace

QString TScheduleChoice::calendarExpression() const
{
    if (kind == EveryHour)
        return QStringLiteral("*-*-* *:00:00");
    const QString time = at.toString(QStringLiteral("HH:mm:00"));
    if (kind == EveryDay)
        return QStringLiteral("*-*-* ") + time;
    QStringList days;
    // Walking the days rather than the list puts them in week order and drops duplicates and
    // numbers out of range: 7, 1, 1 at 02:00 gives "Mon,Sun *-*-* 02:00:00".
    for (int day = 1; day <= 7; ++day) {
        if (weekdays.contains(day))
            days << QString::fromLatin1(weekdayNames[day - 1]);
    }
    return days.join(u',') + QStringLiteral(" *-*-* ") + time;
}

// The name depends on the path alone, so the same job file finds its units again, and a moved one
// gets new names. "My jobs.ini" gives "corvalent-My_jobs-" and the hash; "My_jobs.ini" beside it
// has the same base and differs by the hash.
QString unitName(const QString &jobFile)
{
    const QString path = absolute(jobFile);
    QString base = QFileInfo(path).completeBaseName().left(40);
    for (QChar &c : base) {
        // isLetterOrNumber accepts letters of every script, so the limit of 128 is what turns an
        // "é" into "_".
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_' && c != u'.' && c != u'-')
            c = u'_';
    }
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(8);
    return QStringLiteral("corvalent-") + base + u'-' + QString::fromLatin1(hash);
}

QString unitDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/systemd/user");
}

// Checks the whole absolute path, folders included, since all of it is written into the units. The
// time is checked untrimmed: a line break at its end is refused although timerText would trim it.
QString unfit(const QString &jobFile, const QString &when)
{
    if (hasControlCharacter(absolute(jobFile)))
        return QStringLiteral("the job file's name holds a line break or another control character");
    if (when.trimmed().isEmpty())
        return QStringLiteral("no time is given");
    if (hasControlCharacter(when))
        return QStringLiteral("the time holds a line break or another control character");
    return {};
}

// Checks nothing itself, so unfit must have passed the job file before. The --all stands unquoted
// between the two quoted words, the form runsAllJobs looks for.
QString serviceText(const QString &runner, const QString &jobFile, bool allJobs)
{
    QString exec = QStringLiteral("ExecStart=") + execWord(runner);
    if (allJobs)
        exec += QStringLiteral(" --all");
    exec += u' ' + execWord(absolute(jobFile));
    return QStringLiteral("[Unit]\n") + descriptionPrefix + specifiersEscaped(absolute(jobFile))
        + QStringLiteral("\n\n[Service]\nType=oneshot\n") + exec + u'\n';
}

QString timerText(const QString &jobFile, const QString &when)
{
    return QStringLiteral("[Unit]\n") + descriptionPrefix + specifiersEscaped(absolute(jobFile))
        + QStringLiteral("\n\n[Timer]\nOnCalendar=") + when.trimmed()
        + QStringLiteral("\nPersistent=true\n\n[Install]\nWantedBy=timers.target\n");
}

QString whenOf(const QString &timerText)
{
    return valueOf(timerText, QStringLiteral("OnCalendar="));
}

// Undoes specifiersEscaped: "100%.ini" is written as "100%%.ini" and read back as "100%.ini".
QString jobFileOf(const QString &timerText)
{
    return valueOf(timerText, descriptionPrefix).replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// A job file whose own name holds " --all " in quotes does not match: execWord puts a backslash
// before its second quote, where this text wants a blank.
bool runsAllJobs(const QString &serviceText)
{
    // The runner's own word comes right after it, before the quoted job file.
    return valueOf(serviceText, QStringLiteral("ExecStart=")).contains(QStringLiteral("\" --all \""));
}

QString crontabUnfit(const QString &when, const QString &runner, const QString &jobFile)
{
    if (const QString why = unfit(jobFile, when); !why.isEmpty())
        return why;
    if (hasControlCharacter(runner))
        return QStringLiteral("the program's path holds a line break or another control character");
    return {};
}

QString crontabLine(const QString &when, const QString &runner, const QString &jobFile, bool allJobs)
{
    if (!crontabUnfit(when, runner, jobFile).isEmpty())
        return {};
    QString fields;
    const QString expression = when.trimmed();
    // Takes what calendarExpression writes for days and weekdays, with the seconds left out or
    // zero. Other systemd expressions do not match and give an empty line.
    static const QRegularExpression timed(
        QStringLiteral("^(?:((?:Mon|Tue|Wed|Thu|Fri|Sat|Sun)(?:,(?:Mon|Tue|Wed|Thu|Fri|Sat|Sun))*) )?\\*-\\*-\\* "
                       "([01][0-9]|2[0-3]):([0-5][0-9])(?::00)?$"));
    if (expression == u"hourly" || expression == u"*-*-* *:00:00") {
        fields = QStringLiteral("0 * * * *");
    } else if (expression == u"daily") {
        fields = QStringLiteral("0 0 * * *");
    } else if (const QRegularExpressionMatch match = timed.match(expression); match.hasMatch()) {
        QString days = QStringLiteral("*");
        if (!match.captured(1).isEmpty()) {
            QStringList numbers;
            for (const QString &day : match.captured(1).split(u',')) {
                // cron counts Sunday as 0.
                const int index
                    = int(std::find_if(std::begin(weekdayNames), std::end(weekdayNames), [&day](const char *name) {
                          return day == QLatin1String(name);
                      }) - std::begin(weekdayNames));
                // Monday at index 0 becomes 1, and Sunday at index 6 becomes 7 % 7 = 0.
                numbers << QString::number((index + 1) % 7);
            }
            days = numbers.join(u',');
        }
        // cron wants the minute before the hour, and toInt drops leading zeros: "Mon,Sun *-*-*
        // 02:30:00" gives "30 2 * * 1,0".
        fields = QStringLiteral("%1 %2 * * %3").arg(match.captured(3).toInt()).arg(match.captured(2).toInt()).arg(days);
    } else {
        return {};
    }
    // Each path is quoted for the shell first; the "%" is escaped last, over the joined command,
    // because cron looks for it before the shell sees any quotes.
    QStringList words { shellQuoted(runner) };
    if (allJobs)
        words << QStringLiteral("--all");
    words << shellQuoted(absolute(jobFile));
    // cron ends the command at an unescaped "%".
    return fields + u' ' + words.join(u' ').replace(u'%', QStringLiteral("\\%"));
}

} // namespace ScheduleUnits
