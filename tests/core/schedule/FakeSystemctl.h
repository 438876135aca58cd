// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A systemctl of its own, first on PATH while the object lives: it writes each call's
// arguments as one line to `calls`, says there is no session when the file "no-session"
// exists beside it, fails "enable" when "enable-fails" exists, and lists every timer of the
// unit folder given as running next on Thu 2030-01-03 02:30:00 UTC.
class FakeSystemctl
{
public:
    explicit FakeSystemctl(const QString &unitDirectory)
        : m_oldPath(qgetenv("PATH"))
    {
        const QString script = QStringLiteral(
            "#!/bin/sh\n"
            "here=$(dirname \"$0\")\n"
            "echo \"$*\" >>\"$here/calls\"\n"
            "case \"$2\" in\n"
            "show-environment) [ -e \"$here/no-session\" ] && { echo 'Failed to connect to bus' >&2; exit 1; }; "
            "exit 0;;\n"
            "enable) [ -e \"$here/enable-fails\" ] && { echo 'Unit has a bad setting' >&2; exit 1; }; exit 0;;\n"
            "list-timers) for t in '%1'/corvalent-*.timer; do [ -e \"$t\" ] && "
            "echo \"Thu 2030-01-03 02:30:00 UTC 3 years left n/a n/a $(basename \"$t\") x.service\"; done; exit 0;;\n"
            "esac\n"
            "exit 0\n")
                                   .arg(unitDirectory);
        QFile file(path(QStringLiteral("systemctl")));
        if (file.open(QIODevice::WriteOnly))
            file.write(script.toUtf8());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_oldPath);
    }
    ~FakeSystemctl() { qputenv("PATH", m_oldPath); }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Every call so far, one a line, and forgets them.
    QStringList takeCalls()
    {
        QFile file(path(QStringLiteral("calls")));
        QStringList calls;
        if (file.open(QIODevice::ReadOnly))
            calls = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        file.remove();
        return calls;
    }
    void setSession(bool session) { setFlag(QStringLiteral("no-session"), !session); }
    void setEnableFails(bool fails) { setFlag(QStringLiteral("enable-fails"), fails); }

private:
    void setFlag(const QString &name, bool on)
    {
        QFile flag(path(name));
        if (on)
            flag.open(QIODevice::WriteOnly);
        else
            flag.remove();
    }

    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};
