// SPDX-License-Identifier: GPL-3.0-or-later
#include "TRcloneStep.h"

#include "RcloneProgram.h"
#include "core/platform/ChildProcess.h"

namespace {

// Bytes of standard error kept for the failure reason. takeLog drops the oldest beyond it, so
// 70000 bytes lose their first 4464 and the kept text may begin in the middle of a line.
constexpr qsizetype KeptLog = 64 * 1024;

} // namespace

TRcloneStep::TRcloneStep(QObject *parent)
    : QObject(parent)
{
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        // Set before the kill, so that the finished handler hands failureOf the idle seconds and
        // the silence is given as the reason, not just the kill.
        m_quiet = true;
        m_process.kill();
    });
    connect(&m_process, &QProcess::readyReadStandardError, this, &TRcloneStep::takeLog);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, [this] {
        m_output += m_process.readAllStandardOutput();
        m_idle.start();
    });
    // What is still in both pipes is read first, since the reason is taken from m_log.
    connect(&m_process, &QProcess::finished, this, [this] {
        m_idle.stop();
        m_output += m_process.readAllStandardOutput();
        takeLog();
        // takeLog hands on whole lines only. A last line without a line break is still held here
        // and would otherwise never reach logLines.
        if (!m_partialLine.isEmpty())
            emit logLines("rclone: " + RcloneProgram::reasonOf(std::exchange(m_partialLine, {})).toUtf8() + '\n');
        const QString reason = RcloneProgram::failureOf(m_process, m_log, m_quiet ? m_idleSeconds : 0);
        end(reason.isEmpty(), reason);
    });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Every other error comes with a finished signal of its own.
        if (error == QProcess::FailedToStart)
            end(false, RcloneProgram::failureOf(m_process, {}, 0));
    });
}

TRcloneStep::~TRcloneStep()
{
    // waitForFinished emits the process's signals itself, so they are disconnected before the
    // kill; otherwise the handlers would emit finished() from an object being destroyed.
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Nobody is told of this end: the owners are going.
    disconnect(&m_process, nullptr, this, nullptr);
    m_process.kill();
    m_process.waitForFinished(-1);
}

// Serves one call per object: m_output, m_log and m_ended are never reset, so a second start would
// add to the first one's output and its finished() would be swallowed.
void TRcloneStep::start(const QStringList &arguments)
{
    const QString rclone = RcloneProgram::program();
    if (rclone.isEmpty()) {
        // Told from the event loop, as every end is.
        QTimer::singleShot(0, this, [this] { end(false, RcloneProgram::missingText()); });
        return;
    }
    m_process.setProgram(rclone);
    m_process.setArguments(RcloneProgram::commonArguments() + arguments);
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_idle.setInterval(m_idleSeconds * 1000);
    // Runs from before the first byte, so an rclone that writes nothing at all is stopped too, by
    // default after 60000 ms.
    m_idle.start();
    Platform::startInOwnGroup(m_process, m_inherited);
}

void TRcloneStep::terminate()
{
    if (m_process.state() != QProcess::NotRunning)
        m_process.terminate();
}

void TRcloneStep::waitForEnd()
{
    m_process.waitForFinished(-1);
}

void TRcloneStep::takeLog()
{
    const QByteArray text = m_process.readAllStandardError();
    if (text.isEmpty())
        return;
    m_idle.start();
    // The reason is in the last lines; a long transfer's statistics need not all be kept.
    m_log += text;
    if (m_log.size() > KeptLog)
        m_log.remove(0, m_log.size() - KeptLog);
    m_partialLine += text;
    // A read can end anywhere: of two lines of which the second is half there, the first is
    // handled now and the rest waits in m_partialLine for the next read.
    const qsizetype end = m_partialLine.lastIndexOf('\n');
    if (end < 0)
        return;
    const QByteArray lines = m_partialLine.first(end + 1);
    m_partialLine.remove(0, end + 1);
    // Several statistics lines in one read make one signal with the highest share: 12 and 13 give
    // progress(13). It stays -1 when there were none, and nothing is emitted.
    int percent = -1;
    QByteArray readable;
    for (const QByteArray &line : lines.split('\n')) {
        const int linePercent = RcloneProgram::progressOf(line);
        percent = std::max(percent, linePercent);
        if (linePercent < 0 && !line.trimmed().isEmpty())
            readable += "rclone: " + RcloneProgram::reasonOf(line).toUtf8() + '\n';
    }
    if (percent >= 0)
        emit progress(percent);
    if (!readable.isEmpty())
        emit logLines(readable);
}

void TRcloneStep::end(bool ok, const QString &reason)
{
    if (m_ended)
        return;
    m_ended = true;
    // The finished handler stopped the timer already, but its takeLog starts it again when there
    // was log left to read.
    m_idle.stop();
    emit finished(ok, reason);
}
