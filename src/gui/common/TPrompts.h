// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Every question, message, text prompt and file chooser of the program goes through this
// interface, so that the program's dialogs can be answered by a script in tests.
class TPrompts
{
public:
    enum class Answer { Yes, No, Cancel };

    struct FileChooser
    {
        QString directory;
        // Qt name filters such as "Jobs (*.zal)"; empty offers every file.
        QStringList nameFilters;
        // Appended (without its dot) to a typed name that has no extension.
        QString defaultSuffix;
    };

    virtual ~TPrompts() = default;

    // A confirmation box titled "Question" with Yes and No, and Cancel when `withCancel`.
    // Closing the box without a choice answers Cancel, or No when there is no Cancel.
    virtual Answer question(QWidget *parent, const QString &text, bool withCancel) = 0;
    // A plain message box with an OK button.
    virtual void message(QWidget *parent, const QString &text) = 0;
    // A message box that reports something that went wrong, with an OK button.
    virtual void error(QWidget *parent, const QString &text) = 0;
    // A one-line text prompt; false when it was cancelled, and `value` is then unchanged.
    virtual bool textPrompt(QWidget *parent, const QString &title, const QString &label, QString &value) = 0;
    // The chosen path, or an empty text when the chooser was cancelled.
    virtual QString openFileName(QWidget *parent, const FileChooser &chooser) = 0;
    // Asks before an existing file is overwritten.
    virtual QString saveFileName(QWidget *parent, const FileChooser &chooser) = 0;
    virtual QString directoryName(QWidget *parent, const QString &startDirectory) = 0;
};
