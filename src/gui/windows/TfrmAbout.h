// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The program's artwork with its version, the version of Qt and a "Donate" button.
class TfrmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget *parent = nullptr);

    QPushButton *btnDonate() const { return m_btnDonate; }
    QPushButton *btnOK() const { return m_btnOK; }
    QLabel *lblVersion() const { return m_lblVersion; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *m_btnDonate;
    QPushButton *m_btnOK;
    QLabel *m_lblVersion;
};
