// SPDX-License-Identifier: GPL-3.0-or-later
#include "BlankTrim.h"

// Moves both ends inward without copying; text of blanks alone meets at `end` and gives an empty
// view.
QStringView trimmedOfBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.sliced(begin, end - begin);
}
