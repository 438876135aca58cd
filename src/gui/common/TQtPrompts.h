// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TPrompts.h"

// The prompts as real dialog boxes.
class TQtPrompts : public TPrompts
{
public:
    // Runs modally, so the call returns only once the box has been answered or closed.
    Answer question(QWidget *parent, const QString &text, bool withCancel) override;
    void message(QWidget *parent, const QString &text) override;
    void error(QWidget *parent, const QString &text) override;
    bool textPrompt(QWidget *parent, const QString &title, const QString &label, QString &value) override;
    // Shares one chooser routine with saveFileName(); only the accept mode differs, and here the
    // file must already exist.
    QString openFileName(QWidget *parent, const FileChooser &chooser) override;
    QString saveFileName(QWidget *parent, const FileChooser &chooser) override;
    QString directoryName(QWidget *parent, const QString &startDirectory) override;
};
