// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/engine/TBackupEngine.h"

#include <QList>
#include <QString>
#include <QTest>

// Binds an engine's events and records what they deliver.
struct EngineProbe
{
    struct Report
    {
        QString key;
        QString status;
        TActionCode action;
        TItemProcessingStatus code;
        // Both counts are read from the engine inside the status handler, so they show its state
        // at the moment of the event, not after the run.
        int runningCountAtDelivery;
        int waitingCountAtDelivery;
    };

    // The handlers capture this, so the probe must stay alive and in place while the engine can
    // still raise events.
    explicit EngineProbe(TBackupEngine &engine)
        : m_engine(engine)
    {
        engine.OnThreadStatusChanged
            = [this](const QString &key, const QString &status, TActionCode action, TItemProcessingStatus code) {
                  reports.append({ key, status, action, code, m_engine.RunningCount(), m_engine.waitingCount() });
              };
        engine.OnEngineEnded = [this](TBackupEngine *sender, TEndReason reason) {
            // A failed QCOMPARE leaves the handler at once, so endedCount rises only for an end
            // that passes all three checks.
            QCOMPARE(sender, &m_engine);
            QCOMPARE(reason, erOK);
            QCOMPARE(m_engine.State(), esIdle);
            ++endedCount;
        };
    }

    // Copies the matching reports in delivery order; empty if none match.
    QList<Report> ofAction(TActionCode action) const
    {
        QList<Report> result;
        for (const Report &report : reports) {
            if (report.action == action)
                result.append(report);
        }
        return result;
    }
    int endReports() const { return static_cast<int>(ofAction(accEnding).size()); }

    QList<Report> reports;
    int endedCount = 0;

private:
    TBackupEngine &m_engine;
};
