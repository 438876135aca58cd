// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QStringView>

// A job's items and exclusion patterns are texts that stand in a command line; they are
// split into arguments by the rules of the Windows C runtime, so that a job file means the
// same arguments on every platform:
// - only blanks and tabs separate arguments; double quotes toggle quoting and are removed;
// - inside quotes, two double quotes give one literal double quote;
// - backslashes are literal except before a double quote: 2n of them give n and the quote
//   toggles, 2n+1 give n and a literal quote.
QStringList splitCommandLine(QStringView text);
