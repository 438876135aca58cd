#pragma once

#include <QMainWindow>

class TfrmMainForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfrmMainForm(QWidget *parent = nullptr);
};
