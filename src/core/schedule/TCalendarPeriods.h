// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

class QProcess;

// How often a calendar expression (as systemd's OnCalendar= takes it) comes round: the
// longest time between its next elapses as `systemd-analyze calendar` lists them, so that
// "Mon,Fri 02:00" counts four days and "monthly" thirty-one. Each expression is asked once,
// by one asynchronous run of systemd-analyze (found on PATH); its answer is kept.
class TCalendarPeriods : public QObject
{
    Q_OBJECT

public:
    explicit TCalendarPeriods(QObject *parent = nullptr);
    ~TCalendarPeriods() override;

    // The period in seconds once known; none while it is being asked for, and for an
    // expression that does not repeat or that systemd-analyze did not take.
    std::optional<qint64> period(const QString &when) const;
    // Whether the answer for `when` is in (a period or none).
    bool isKnown(const QString &when) const { return m_known.contains(when); }
    // Starts asking for `when` unless it is known or asked for already.
    void request(const QString &when);
    // Whether any answer is still awaited.
    bool isBusy() const { return !m_asking.isEmpty(); }

    // The period from systemd-analyze's listing of elapses (run with TZ=UTC); none for fewer
    // than two.
    static std::optional<qint64> periodFromListing(const QString &listing);

signals:
    // The answer for `when` is in.
    void periodKnown(const QString &when);

private:
    void answered(QProcess *process, const QString &when);

    QHash<QString, std::optional<qint64>> m_known;
    QHash<QString, QProcess *> m_asking;
};
