// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EngineTypes.h"
#include "core/history/RunOutcome.h"

// How a run that ended with `code` and `status` turns out, as the run history keeps it and
// the command after each backup hears it.
RunOutcome runOutcomeOf(TItemProcessingStatus code, const QString &status);
