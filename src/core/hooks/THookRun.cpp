// SPDX-License-Identifier: GPL-3.0-or-later
#include "THookRun.h"
#include "core/engine/StatusTexts.h"

#include "core/platform/ChildProcess.h"

#include <utility>

// Runs a command through a QProcess and reports its output and its end as signals. Output passes
// through takeOutput(), which emits whole lines and keeps the rest. A normal exit, a crash, a
// failed start and an empty command all lead to finish(), which flushes that rest and queues
// ended(); m_ended lets only the first call per start() count.
THookRun::THookRun(QObject *parent)
    : QObject(parent)
{
    connect(&m_process, &QProcess::readyRead, this, &THookRun::takeOutput);
    connect(&m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus exitStatus) {
        if (exitStatus == QProcess::CrashExit)
            finish(StatusTexts::text(StatusTexts::CommandSignalled));
        else if (exitCode != 0)
            finish(StatusTexts::text(StatusTexts::CommandExitStatus).arg(exitCode));
        else
            finish({});
    });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Every other error comes with a finished signal of its own.
        if (error == QProcess::FailedToStart)
            finish(StatusTexts::text(StatusTexts::CommandNotStarted).arg(m_process.errorString()));
    });
}

void THookRun::start(const QStringList &words, const QProcessEnvironment &environment)
{
    // Left set by an earlier run, this would make finish() return at once and ended() never come.
    m_ended = false;
    m_partialLine.clear();
    if (words.isEmpty() || words.constFirst().isEmpty()) {
        finish(StatusTexts::text(StatusTexts::CommandNotNamed));
        return;
    }
    m_process.setProgram(words.constFirst());
    m_process.setArguments(words.mid(1));
    m_process.setProcessEnvironment(environment);
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    Platform::startInOwnGroup(m_process);
}

void THookRun::terminate()
{
    if (isRunning())
        m_process.terminate();
}

void THookRun::waitForEnd()
{
    // -1 lifts the default limit of 30 seconds. ended() is queued, so it comes only after this
    // returns.
    m_process.waitForFinished(-1);
}

void THookRun::finish(const QString &problem)
{
    if (m_ended)
        return;
    m_ended = true;
    takeOutput();
    if (!m_partialLine.isEmpty())
        emit output(std::exchange(m_partialLine, {}) + '\n');
    // From the event loop: a receiver may start the next command on this object, which the
    // process must not meet while it is still telling of this one's end.
    QMetaObject::invokeMethod(
        this, [this, problem] { emit ended(problem); }, Qt::QueuedConnection);
}

void THookRun::takeOutput()
{
    // finish() also comes here when nothing was started, and a closed device cannot be read.
    if (!m_process.isOpen())
        return;
    m_partialLine += m_process.readAll();
    // With "ab\ncd" end is 2: "ab\n" goes out and "cd" waits for the next read.
    if (const qsizetype end = m_partialLine.lastIndexOf('\n'); end >= 0) {
        const QByteArray lines = m_partialLine.first(end + 1);
        m_partialLine.remove(0, end + 1);
        emit output(lines);
    }
}
