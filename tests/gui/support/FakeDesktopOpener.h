// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

// Stands in for the desktop's opener while it lives: an "xdg-open" first on PATH that
// records every path it is given and ends with `status` (3: no program for the file).
class FakeDesktopOpener
{
public:
    explicit FakeDesktopOpener(int status = 0);
    ~FakeDesktopOpener();
    FakeDesktopOpener(const FakeDesktopOpener &) = delete;
    FakeDesktopOpener &operator=(const FakeDesktopOpener &) = delete;

    // The paths handed over so far, in order.
    QStringList opened() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};
