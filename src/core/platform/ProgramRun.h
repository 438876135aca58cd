#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace Platform {

struct ProgramOutcome
{
    enum Kind { NotStarted, Exited, Crashed };
    Kind kind = NotStarted;
    // For Exited.
    int exitStatus = 0;
    // For NotStarted: why.
    QString error;
};

// Starts `program` (a full path, never through a shell) with `arguments` and exactly the
// environment `environment` ("NAME=value" entries), standard input from the null device,
// and waits for its end without a time limit. Without `onOutput` its output goes to the
// null device; with it, standard output and error arrive there merged, as they come.
//
// Linux starts it with posix_spawn: the child never runs code of ours or of a sanitizer
// runtime in our address space (QProcess uses vfork there, which confuses
// ThreadSanitizer's view of the starting thread).
ProgramOutcome runProgram(const QString &program, const QStringList &arguments, const QStringList &environment,
    const std::function<void(const QByteArray &)> &onOutput);

} // namespace Platform
