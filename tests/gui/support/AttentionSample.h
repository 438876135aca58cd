// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/history/RunOutcome.h"

#include <QString>

// A job file whose jobs the run history and a schedule mark, for tests and screenshots of the
// attention marks. XDG_STATE_HOME and XDG_CONFIG_HOME must name the caller's own folders.
//
// "daily.zal" in `folder`: the group Daily with Failed, Overdue and Fine (checked, backed up
// daily by a timer set up a month ago), the group Other with Unknown (unchecked, never run).
// The history: Failed's last run did not start (its destination was missing), Overdue last
// ended OK five days ago, Fine six hours ago. Its jobs pack `dataFolder`/data into
// `dataFolder`/out (`folder` unless given; made there only then). Returns the job file's
// path; empty when something could not be written.
QString WriteAttentionSample(const QString &folder, const QString &dataFolder = {});

// Appends a run of `caption` of `jobFile` that ended `hoursAgo` hours ago to the history.
bool AppendSampleRun(
    const QString &jobFile, const QString &caption, RunOutcome outcome, qint64 hoursAgo, const QString &status = {});

// Replaces the sample's schedule by `when`, set up a month ago.
bool ScheduleSample(const QString &jobFile, const QString &when);
