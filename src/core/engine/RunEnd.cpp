// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunEnd.h"

RunOutcome runOutcomeOf(TItemProcessingStatus code, const QString &status)
{
    switch (code) {
    case pisFinished:
        return RunOutcome::Ok;
    case pisError:
        return RunOutcomes::isNotStartedStatus(status) ? RunOutcome::NotStarted : RunOutcome::Failed;
    case pisBackuping:
        // Told as ended while still going: the program ended it.
        return RunOutcome::Failed;
    default:
        // Waiting, paused or aborted: it never ran.
        return RunOutcome::Aborted;
    }
}
