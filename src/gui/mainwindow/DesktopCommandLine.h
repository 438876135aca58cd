// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The desktop program's command line: --help, --version and job files to open as tabs.
struct DesktopCommandLine
{
    enum class Outcome { Run, Help, Version, Error };
    Outcome outcome = Outcome::Run;
    // The help, the version line or the error, as printed.
    QString text;
    // The job files given, as absolute paths, in the order given.
    QStringList files;

    // Needs a QCoreApplication (the program's name comes from it).
    static DesktopCommandLine parse(const QStringList &arguments);
    // Prints help, version or error; the exit status then, nothing for Run.
    std::optional<int> answer() const;
};
