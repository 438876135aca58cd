// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The directory of the running executable, ending with "/": "Corvalent.ini" and "zip.exe"
// are looked for there. Needs a QCoreApplication.
QString ProgramDir();

// The corvalent-run that schedules and crontab lines start. Installed, that is the link in the
// install's bin folder when it leads to the runner in `programDir`: the link stays where it is
// when a later release moves the program directory, so users' timers keep working. Anywhere
// else (a build folder) it is the runner in `programDir`.
QString scheduledRunner(const QString &programDir);

// The folders a system installs programs under: "/usr", "/usr/local" and "/opt", or the
// colon-separated list in CORVALENT_SYSTEM_PREFIXES, which lets a test count an install
// into a temporary prefix as a system install.
QStringList systemPrefixes();

// True for a copy of the program of the user's own (a build folder, an unpacked copy): its
// folder lies outside every system prefix and the user can write it. Such a copy keeps its
// settings beside it and starts its file dialogs there.
bool isOwnCopy(const QString &programDir, const QStringList &installPrefixes = systemPrefixes());
