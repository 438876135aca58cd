// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

// Removes the characters with codes up to 32 (blanks and control characters) from both ends.
QStringView trimmedOfBlanks(QStringView text);
