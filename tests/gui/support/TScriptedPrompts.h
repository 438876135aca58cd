// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/common/TPrompts.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>

// Prompts answered from a script. Every call is logged as "kind: text"; a call for which
// no answer was scripted is logged as unexpected and answered as cancelled.
class TScriptedPrompts : public TPrompts
{
public:
    void scriptAnswer(Answer answer) { m_answers.enqueue(answer); }
    // The text a text prompt returns, or its cancellation.
    void scriptText(const QString &text) { m_texts.enqueue({ true, text }); }
    void scriptTextCancel() { m_texts.enqueue({ false, {} }); }
    // A chooser answer; an empty text cancels.
    void scriptPath(const QString &path) { m_paths.enqueue(path); }

    Answer question(QWidget *parent, const QString &text, bool withCancel) override;
    void message(QWidget *parent, const QString &text) override;
    void error(QWidget *parent, const QString &text) override;
    bool textPrompt(QWidget *parent, const QString &title, const QString &label, QString &value) override;
    QString openFileName(QWidget *parent, const FileChooser &chooser) override;
    QString saveFileName(QWidget *parent, const FileChooser &chooser) override;
    QString directoryName(QWidget *parent, const QString &startDirectory) override;

    // Runs while a question is open, before its answer: what happens meanwhile.
    std::function<void()> whileAsking;

    // Everything asked so far, in order.
    QStringList log;
    // The last file chooser shown.
    FileChooser lastChooser;
    // Calls without a scripted answer.
    int unexpected = 0;
    bool allAnswersUsed() const { return m_answers.isEmpty() && m_texts.isEmpty() && m_paths.isEmpty(); }

private:
    struct TextAnswer
    {
        bool accepted;
        QString text;
    };
    QString nextPath();

    QQueue<Answer> m_answers;
    QQueue<TextAnswer> m_texts;
    QQueue<QString> m_paths;
};
