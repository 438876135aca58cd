// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocalTimeZone.h"

#include <QByteArray>
#include <QtGlobal>

namespace Platform {

void settleLocalTimeZone()
{
    // glibc reads the zone again only when TZ changes; ":/etc/localtime" is the same zone it
    // takes without TZ, and Qt reads it as the system's own.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
}

} // namespace Platform
