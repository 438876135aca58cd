// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/history/RunOutcome.h"

#include <QString>

#include <optional>

// What a job tree shows of a job's runs beside it: set from the run history by the window,
// never written to the job file.
struct TJobRunMark
{
    // The outcome of the job's last run that was not aborted; none when none is recorded.
    std::optional<RunOutcome> lastOutcome;
    bool needsAttention = false;
    // When it last ended OK, how its last run went, why it needs attention.
    QString toolTip;

    bool operator==(const TJobRunMark &other) const = default;
};
