#include "TQtPrompts.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

// Texts keep their Windows line breaks; a label shows a lone line feed as the break.
QString shown(const QString &text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString chooseFile(QWidget *parent, const TPrompts::FileChooser &chooser, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setSizeGripEnabled(true);
    if (!chooser.directory.isEmpty())
        dialog.setDirectory(chooser.directory);
    if (!chooser.nameFilters.isEmpty())
        dialog.setNameFilters(chooser.nameFilters);
    dialog.setDefaultSuffix(chooser.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

TPrompts::Answer TQtPrompts::question(QWidget *parent, const QString &text, bool withCancel)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Question"), shown(text),
        withCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel : QMessageBox::Yes | QMessageBox::No,
        parent);
    box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return withCancel ? Answer::Cancel : Answer::No;
    }
}

void TQtPrompts::message(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Corvalent"), shown(text), QMessageBox::Ok, parent);
    box.exec();
}

void TQtPrompts::error(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), shown(text), QMessageBox::Ok, parent);
    box.exec();
}

bool TQtPrompts::textPrompt(QWidget *parent, const QString &title, const QString &label, QString &value)
{
    bool ok = false;
    const QString entered = QInputDialog::getText(parent, title, label, QLineEdit::Normal, value, &ok);
    if (ok)
        value = entered;
    return ok;
}

QString TQtPrompts::openFileName(QWidget *parent, const FileChooser &chooser)
{
    return chooseFile(parent, chooser, QFileDialog::AcceptOpen);
}

QString TQtPrompts::saveFileName(QWidget *parent, const FileChooser &chooser)
{
    return chooseFile(parent, chooser, QFileDialog::AcceptSave);
}

QString TQtPrompts::directoryName(QWidget *parent, const QString &startDirectory)
{
    return QFileDialog::getExistingDirectory(parent, QString(), startDirectory);
}
