// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// One argument as a POSIX shell reads it back: unchanged when no character in it is
// special, else in single quotes. For texts shown to the user or handed to cron.
QString shellQuoted(const QString &argument);
