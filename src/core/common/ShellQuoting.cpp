// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShellQuoting.h"

#include <algorithm>

namespace {

// Characters a POSIX shell never treats specially in a word.
bool isShellSafe(QChar c)
{
    return c.isLetterOrNumber() || QStringView(u"@%+=:,./_-").contains(c);
}

} // namespace

QString shellQuoted(const QString &argument)
{
    if (!argument.isEmpty() && std::all_of(argument.cbegin(), argument.cend(), isShellSafe))
        return argument;
    // Inside single quotes nothing is special; a single quote itself is closed, escaped and reopened.
    return u'\'' + QString(argument).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}
