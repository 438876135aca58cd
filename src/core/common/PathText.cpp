// SPDX-License-Identifier: GPL-3.0-or-later
#include "PathText.h"

// Adds a slash only when none ends the text; "" becomes "/".
QString withTrailingDelimiter(const QString &directory)
{
    return directory.endsWith(u'/') ? directory : directory + u'/';
}
