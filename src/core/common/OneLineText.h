// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// `text` as one line that shows every character: control characters (line breaks, tabs,
// escape, DEL, C1) and line or paragraph separators become "\n", "\r", "\t" or "\xHH" /
// "\u{HHHH}", so a name can neither end a line of output early nor steer a terminal.
// For names inside shell comments, status texts and reports.
QString oneLineText(const QString &text);
