#pragma once

#include <QDialog>

class QPushButton;

// The program's artwork with a "Donate" button.
class TfrmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget *parent = nullptr);

    QPushButton *btnDonate() const { return m_btnDonate; }
    QPushButton *btnOK() const { return m_btnOK; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *m_btnDonate;
    QPushButton *m_btnOK;
};
