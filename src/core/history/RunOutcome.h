// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// How a run ended, as the run history keeps it and hooks and --status tell it.
enum class RunOutcome {
    Ok,
    Failed,
    // Ended before zip started: an unusable destination, an item that names nothing, a
    // command run before the backup that failed.
    NotStarted,
    // Stopped by the user (or the program's end) before it started.
    Aborted,
};

namespace RunOutcomes {

// Whether a status is that of a run that ended before zip started.
bool isNotStartedStatus(const QString &status);
// How the status of a run whose archive was written but not copied to its remote begins.
QString copyFailedStart();
bool isCopyFailedStatus(const QString &status);
// "ok", "failed", "not-started", "aborted": the words files, hooks and scripts read.
QString word(RunOutcome outcome);
std::optional<RunOutcome> fromWord(QStringView word);

} // namespace RunOutcomes
