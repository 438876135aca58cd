// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QStringList>

#include <optional>

class QTextStream;

// corvalent-run's commands for getting files back: --archives, --find, --restore, --check.
namespace RunnerArchives {

// The commands' options, for the runner's --help.
QList<QCommandLineOption> options();
// The commands' exit statuses, for the runner's --help.
extern const char *const ExitStatusHelp;
// Runs the command `arguments` name and returns its exit status; nullopt when they name none.
std::optional<int> run(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace RunnerArchives
