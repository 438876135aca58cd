// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// How the desktop knows the program: its name, and the one id its menu entry, icon and
// AppStream data are installed under.
namespace ProgramIdentity {

inline QString name()
{
    return QStringLiteral("Corvalent");
}

inline QString desktopId()
{
    return QStringLiteral("io.github.corvalent.Corvalent");
}

} // namespace ProgramIdentity
