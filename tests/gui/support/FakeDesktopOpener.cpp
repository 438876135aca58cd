// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeDesktopOpener.h"

#include <QFile>

// Writes a shell script into a temporary directory and puts that directory first on PATH until
// destruction, when the saved PATH returns. Each call of the script appends its first argument as
// a line to a log beside it, which opened() splits into a list.
FakeDesktopOpener::FakeDesktopOpener(int status)
    : m_oldPath(qgetenv("PATH"))
{
    const QString program = m_dir.filePath(QStringLiteral("xdg-open"));
    QFile script(program);
    if (script.open(QIODevice::WriteOnly)) {
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >>'%1'\nexit %2\n")
                         .arg(m_dir.filePath(QStringLiteral("opened")))
                         .arg(status)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_oldPath);
}

FakeDesktopOpener::~FakeDesktopOpener()
{
    qputenv("PATH", m_oldPath);
}

QStringList FakeDesktopOpener::opened() const
{
    QFile log(m_dir.filePath(QStringLiteral("opened")));
    // The script creates the log on its first call, so before that the list is empty.
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}
