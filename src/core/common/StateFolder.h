// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The folder of what this user's Corvalent keeps for itself between runs (run history,
// archive check results, records of its staging folders): "$XDG_STATE_HOME/Corvalent/",
// else "~/.local/state/Corvalent/". Never a destination, never beside a job file.
namespace StateFolder {

// The folder's path, ending in "/"; not made.
QString path();
// Makes the folder (owner-only) when it is missing; false with `error` when it cannot be.
bool make(QString *error);

} // namespace StateFolder
