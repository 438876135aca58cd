// SPDX-License-Identifier: GPL-3.0-or-later
#include "TBackupHooks.h"
#include "core/engine/StatusTexts.h"

#include "core/common/ProgramSettings.h"
#include "core/queue/CommandLineSplitting.h"

// Carries the user's two commands from the settings to a run: the texts are split into words
// together with the job's caption and file, and environment() then builds the variables that tell
// a command about the run.
TBackupHooks TBackupHooks::fromSettings(const TProgramSettings &settings)
{
    return { settings.runBeforeBackup(), settings.runAfterBackup() };
}

TRunHooks TRunHooks::forJob(const TBackupHooks &hooks, const QString &caption, const QString &jobFile)
{
    // An empty text gives no words to run, and the split is made once for each job.
    return { splitCommandLine(hooks.before), splitCommandLine(hooks.after), caption, jobFile };
}

namespace BackupHooks {

QString stepName(Step step)
{
    return StatusTexts::text(step == Step::Before ? StatusTexts::CommandBefore : StatusTexts::CommandAfter);
}

// All six variables are set for both steps, if only to "", so that values of the same names
// inherited from our own environment cannot reach the command.
QProcessEnvironment environment(
    const TRunHooks &hooks, Step step, const QString &archive, std::optional<RunOutcome> outcome, const QString &status)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(
        QStringLiteral("CORVALENT_HOOK"), step == Step::Before ? QStringLiteral("before") : QStringLiteral("after"));
    environment.insert(QStringLiteral("CORVALENT_CAPTION"), hooks.caption);
    environment.insert(QStringLiteral("CORVALENT_JOB_FILE"), hooks.jobFile);
    environment.insert(QStringLiteral("CORVALENT_ARCHIVE"), archive);
    environment.insert(QStringLiteral("CORVALENT_OUTCOME"), outcome ? RunOutcomes::word(*outcome) : QString());
    environment.insert(QStringLiteral("CORVALENT_STATUS"), status);
    return environment;
}

} // namespace BackupHooks
