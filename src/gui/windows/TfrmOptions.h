#pragma once

#include <QDialog>

// Created once at start and kept until the program ends; its contents come with its own work.
class TfrmOptions : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmOptions(QWidget *parent = nullptr);
};
