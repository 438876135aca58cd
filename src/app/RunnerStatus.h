// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QTextStream;

// corvalent-run --status JOBFILE: for each job of the file, one line of tab-separated fields:
// caption, the end of its last OK run ("yyyy-MM-dd hh:mm", "-" for none), the outcome of its
// last run (ok, failed, not-started, aborted; "-" for none), its schedule (the calendar
// expression, "-" for none) and "ok" or "needs attention: " with the reason. Returns the exit
// status: 0, 1 when a job needs attention, 2 when the job file cannot be read.
int printJobStatus(const QString &jobFile, QTextStream &out, QTextStream &err);
