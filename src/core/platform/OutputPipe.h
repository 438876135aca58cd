// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

class QSocketNotifier;

namespace Platform {

// The pipe a child's standard output and error go to (startPacker), read here in batches:
// once output has come, the next read waits `pause`, so that a child printing a line per file
// costs one wake-up per batch rather than one per line. The pipe is made large enough that
// the child does not wait for us meanwhile. What it holds when the child has ended is taken
// with drain().
class OutputPipe : public QObject
{
    Q_OBJECT

public:
    explicit OutputPipe(std::chrono::milliseconds pause, QObject *parent = nullptr);
    ~OutputPipe() override;
    OutputPipe(const OutputPipe &) = delete;
    OutputPipe &operator=(const OutputPipe &) = delete;

    bool isValid() const { return m_readFd >= 0; }
    QString errorString() const { return m_error; }
    // The end a child writes to; it stays open here, so the pipe never reads as ended.
    int writeDescriptor() const { return m_writeFd; }
    // Everything the pipe holds now, without waiting.
    QByteArray drain();

signals:
    // Output as it was read: any number of bytes, lines not necessarily whole.
    void received(const QByteArray &output);

private:
    void readable();

    int m_readFd = -1;
    int m_writeFd = -1;
    QString m_error;
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_pause;
};

} // namespace Platform
