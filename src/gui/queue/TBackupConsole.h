// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/queue/TRunOutput.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringDecoder>
#include <QTimer>
#include <QWidget>

#include <memory>

class QListView;
class TConsoleLines;

// The output of one run of the packer, a page of the output dock (TOutputDock) titled with
// the job's caption: zip's text as it arrives and the run's final status line.
//
// Output is gathered and shown in batches by a timer, and the page keeps only the last
// MaxLines lines, so a run that prints fast cannot hold up the main window. The lines are
// rows of a list rather than a text document: dropping old lines from the front of a
// document costs more than the main window can spare while output floods in.
class TBackupConsole : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MaxLines = TRunOutput::MaxLines;
    // How long arriving output waits before it is shown with what follows it.
    static constexpr int FlushIntervalMs = 50;
    // Pages show their output on the timer one at a time, at least this far apart, so that
    // the main window's own events get in between and many pages cost no more.
    static constexpr int TurnSpacingMs = 12;
    // Lines in sight at the page's natural height.
    static constexpr int LinesInSight = 6;

    // `flushTurns` tells when any page of the same group last showed its output on its
    // timer; the pages of a group take turns.
    TBackupConsole(const QString &caption, std::shared_ptr<QElapsedTimer> flushTurns, QWidget *parent = nullptr);
    ~TBackupConsole() override;

    // Takes zip's bytes (UTF-8; a character split between two pieces is kept whole).
    void appendOutput(const QByteArray &output);
    // The run's final status line, shown at once after the output before it.
    void appendStatus(const QString &status);
    // Shows what is still waiting.
    void flush();

    QListView *lstOutput() const { return m_view; }
    // A few lines high: the dock it lies in shares the window with the job tabs and the queue.
    QSize sizeHint() const override;
    int lineCount() const;
    // Everything shown, as plain text; every line ended by a line feed but an unfinished last one.
    QString text() const;

private:
    // The timer's flush, when no other page has just had its turn.
    void flushInTurn();

    std::unique_ptr<TConsoleLines> m_lines;
    const std::shared_ptr<QElapsedTimer> m_flushTurns;
    QListView *m_view;
    QStringDecoder m_decoder;
    QString m_pending;
    QTimer m_flushTimer;
};
