// SPDX-License-Identifier: GPL-3.0-or-later
#include "Terminal.h"

#include <unistd.h>

namespace Platform {

bool standardErrorIsTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

} // namespace Platform
