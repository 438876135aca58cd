// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Platform {

// Has the C library take the system's time zone once for this process (and the children it
// starts), as it stands at the start. Left to itself it looks at /etc/localtime again at every
// conversion of a local time: twice for each entry of an archive libarchive reads, and more
// than once for each run. A time zone the user set stays as it is. Call it first thing in
// main, before any thread is started.
void settleLocalTimeZone();

} // namespace Platform
