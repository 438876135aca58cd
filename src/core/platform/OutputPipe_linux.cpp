// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputPipe.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Platform {

namespace {

// Room for what zip prints about several thousand files; the kernel caps what a user may ask
// for (pipe-max-size), and the default 64 kB stays where it refuses.
constexpr int PipeSize = 1024 * 1024;

} // namespace

OutputPipe::OutputPipe(std::chrono::milliseconds pause, QObject *parent)
    : QObject(parent)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_readFd = fds[0];
    m_writeFd = fds[1];
    // Only our end is non-blocking: the child writes as to any pipe.
    ::fcntl(m_readFd, F_SETFL, ::fcntl(m_readFd, F_GETFL) | O_NONBLOCK);
    ::fcntl(m_writeFd, F_SETPIPE_SZ, PipeSize);
    m_notifier = new QSocketNotifier(m_readFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &OutputPipe::readable);
    m_pause.setSingleShot(true);
    m_pause.setInterval(pause);
    connect(&m_pause, &QTimer::timeout, this, [this] { m_notifier->setEnabled(true); });
}

OutputPipe::~OutputPipe()
{
    if (m_readFd >= 0)
        ::close(m_readFd);
    if (m_writeFd >= 0)
        ::close(m_writeFd);
}

QByteArray OutputPipe::drain()
{
    QByteArray output;
    if (m_readFd < 0)
        return output;
    constexpr qsizetype chunk = 64 * 1024;
    for (;;) {
        const qsizetype size = output.size();
        output.resize(size + chunk);
        const ssize_t got = ::read(m_readFd, output.data() + size, size_t(chunk));
        output.resize(size + std::max<qsizetype>(got, 0));
        if (got > 0)
            continue;
        if (got < 0 && errno == EINTR)
            continue;
        break;
    }
    return output;
}

void OutputPipe::readable()
{
    const QByteArray output = drain();
    if (output.isEmpty())
        return;
    // More comes while we wait; it is read in one go after the pause.
    m_notifier->setEnabled(false);
    m_pause.start();
    emit received(output);
}

} // namespace Platform
