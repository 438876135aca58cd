#include "TfrmContact.h"

TfrmContact::TfrmContact(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmContact"));
    setWindowTitle(QStringLiteral("Contact"));
}
