// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

struct TBackupHooks;

// What one run hands its commands: their words and the job they run for.
struct TRunHooks
{
    // Program and arguments; empty: no command.
    QStringList before;
    QStringList after;
    QString caption;
    QString jobFile;

    // The commands of `hooks` for the job `caption` of `jobFile`.
    static TRunHooks forJob(const TBackupHooks &hooks, const QString &caption, const QString &jobFile);
};
