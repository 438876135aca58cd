// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Platform {

// Standard error goes to a terminal that a person watches, not to a file or a pipe.
bool standardErrorIsTerminal();

} // namespace Platform
