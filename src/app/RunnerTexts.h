// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>

// The runner's messages for people, under one name in the translations. What programs read
// (--list, --dry-run, the summary, the listings) is never put through it.
class RunnerTexts
{
    Q_DECLARE_TR_FUNCTIONS(RunnerTexts)
};
