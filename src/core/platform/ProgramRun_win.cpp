/*
 * Runs a program through QProcess and blocks until it has ended, using the waitFor functions
 * instead of an event loop. With an output callback both output streams are merged and handed on
 * as they arrive; without one they go to the null device.
 */
#include "ProgramRun.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace Platform {

ProgramOutcome runProgram(const QString &program, const QStringList &arguments, const QStringList &environment,
    const std::function<void(const QByteArray &)> &onOutput)
{
    QProcessEnvironment processEnvironment;
    for (const QString &entry : environment) {
        // The search starts at 1 because Windows has entries whose name begins with "=":
        // "=C:=C:\dir" is split at position 3 into "=C:" and "C:\dir".
        const qsizetype equals = entry.indexOf(u'=', 1);
        processEnvironment.insert(entry.left(equals), entry.mid(equals + 1));
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(processEnvironment);
    process.setStandardInputFile(QProcess::nullDevice());
    if (onOutput) {
        // The console window of ours shows the output: the packer's own stays hidden.
        process.setProcessChannelMode(QProcess::MergedChannels);
    } else {
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
    }
    process.start();
    ProgramOutcome outcome;
    if (!process.waitForStarted(-1)) {
        outcome.error = process.errorString();
        return outcome;
    }
    if (onOutput) {
        while (process.waitForReadyRead(-1))
            onOutput(process.readAll());
    }
    process.waitForFinished(-1);
    // Output that came in with the end of the process, after the last successful wait for data.
    if (onOutput && process.bytesAvailable() > 0)
        onOutput(process.readAll());
    outcome.kind = process.exitStatus() == QProcess::CrashExit ? ProgramOutcome::Crashed : ProgramOutcome::Exited;
    outcome.exitStatus = process.exitCode();
    return outcome;
}

} // namespace Platform
