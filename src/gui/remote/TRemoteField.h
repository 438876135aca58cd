// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class TRcloneStep;

// The remote path a job's archives are also copied to ("REMOTE:PATH"): an editable list of
// the remotes rclone knows (`rclone listremotes`, asked each time the field is shown, off
// the event loop's way) and a line that tells how to add one, or that rclone is missing.
// Nothing of a remote's configuration is read here but its name.
class TRemoteField : public QWidget
{
    Q_OBJECT

public:
    explicit TRemoteField(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    // Why the text cannot be used; empty when it can (or is empty: no copy).
    QString problem() const;

    QComboBox *cbxRemote() const { return m_remote; }
    QLabel *lblHint() const { return m_hint; }

signals:
    // The remotes rclone knows have been listed (or rclone was found missing).
    void remotesListed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void listRemotes();

    QComboBox *m_remote;
    QLabel *m_hint;
    TRcloneStep *m_listing = nullptr;
};
