// SPDX-License-Identifier: GPL-3.0-or-later
#include "PathText.h"

QString WithTrailingDelimiter(const QString &directory)
{
    return directory.endsWith(u'/') ? directory : directory + u'/';
}
