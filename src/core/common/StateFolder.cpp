// SPDX-License-Identifier: GPL-3.0-or-later
#include "StateFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace StateFolder {

QString path()
{
    // Qt 6.4 knows no state location of its own; the XDG rule it would follow is this one.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QFileInfo(base).isAbsolute())
        base = QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + QStringLiteral("/.local/state");
    return QDir::cleanPath(base) + QStringLiteral("/Corvalent/");
}

bool make(QString *error)
{
    const QString folder = path();
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkpath(folder)
        || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        *error = QStringLiteral("the state folder \"%1\" could not be made").arg(folder);
        return false;
    }
    return true;
}

} // namespace StateFolder
