// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TRunHooks.h"
#include "core/history/RunOutcome.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

class TProgramSettings;

// The commands the user has run before and after each backup ("Run before each backup" and
// "Run after each backup", Tools, Options; RunBeforeBackup and RunAfterBackup in the settings
// file). Each is a program and its arguments written as one text: blanks separate the words,
// double quotes group a word that holds blanks (the rules of splitCommandLine). The words are
// the program's arguments as they stand: no shell ever reads them.
struct TBackupHooks
{
    QString before;
    QString after;

    static TBackupHooks fromSettings(const TProgramSettings &settings);
    bool isEmpty() const { return before.trimmed().isEmpty() && after.trimmed().isEmpty(); }
};

namespace BackupHooks {

enum class Step { Before, After };

// "the command run before each backup" or "... after ...", for status texts.
QString stepName(Step step);

// The environment a command runs in: ours, and
//   CORVALENT_HOOK       "before" or "after"
//   CORVALENT_CAPTION    the job's caption
//   CORVALENT_JOB_FILE   the job file's absolute path ("" for a document never saved)
//   CORVALENT_ARCHIVE    before: the archive the run is to write; after: the archive it
//                        wrote, "" when it wrote none
//   CORVALENT_OUTCOME    after: ok, failed, not-started or aborted; before: ""
//   CORVALENT_STATUS     after: the run's status text; before: ""
QProcessEnvironment environment(const TRunHooks &hooks, Step step, const QString &archive,
    std::optional<RunOutcome> outcome = std::nullopt, const QString &status = QString());

} // namespace BackupHooks
