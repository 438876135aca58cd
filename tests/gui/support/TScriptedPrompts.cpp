// SPDX-License-Identifier: GPL-3.0-or-later
#include "TScriptedPrompts.h"

// Replaces dialogs by three queues, for answers, texts and paths, each used up in the order it was
// scripted. Each call is logged before its queue is read, and an empty queue raises the unexpected
// count and yields a cancelling result.
TPrompts::Answer TScriptedPrompts::question(QWidget *, const QString &text, bool withCancel)
{
    log.append((withCancel ? QStringLiteral("question3: ") : QStringLiteral("question2: ")) + text);
    // Runs before the queue is looked at, so the callback can still script the answer to this very
    // question.
    if (whileAsking)
        whileAsking();
    if (m_answers.isEmpty()) {
        ++unexpected;
        // Without a Cancel button, No is the refusing answer.
        return withCancel ? Answer::Cancel : Answer::No;
    }
    return m_answers.dequeue();
}

void TScriptedPrompts::message(QWidget *, const QString &text)
{
    log.append(QStringLiteral("message: ") + text);
}

void TScriptedPrompts::error(QWidget *, const QString &text)
{
    log.append(QStringLiteral("error: ") + text);
}

bool TScriptedPrompts::textPrompt(QWidget *, const QString &title, const QString &label, QString &value)
{
    log.append(QStringLiteral("prompt: %1/%2/%3").arg(title, label, value));
    if (m_texts.isEmpty()) {
        ++unexpected;
        return false;
    }
    const TextAnswer answer = m_texts.dequeue();
    // On cancellation the caller's value stays as it was.
    if (answer.accepted)
        value = answer.text;
    return answer.accepted;
}

QString TScriptedPrompts::nextPath()
{
    if (m_paths.isEmpty()) {
        // The count tells a missing answer from a scripted empty path, since both return an empty
        // string.
        ++unexpected;
        return {};
    }
    return m_paths.dequeue();
}

QString TScriptedPrompts::openFileName(QWidget *, const FileChooser &chooser)
{
    log.append(QStringLiteral("open file"));
    lastChooser = chooser;
    return nextPath();
}

QString TScriptedPrompts::saveFileName(QWidget *, const FileChooser &chooser)
{
    log.append(QStringLiteral("save file"));
    lastChooser = chooser;
    return nextPath();
}

QString TScriptedPrompts::directoryName(QWidget *, const QString &)
{
    log.append(QStringLiteral("directory"));
    return nextPath();
}
