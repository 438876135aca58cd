#include "TfrmMainForm.h"

TfrmMainForm::TfrmMainForm(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Corvalent"));
    resize(916, 662);
}
