// SPDX-License-Identifier: GPL-3.0-or-later
#include "TQtPrompts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

// Texts keep their Windows line breaks; a label shows a lone line feed as the break.
QString shown(const QString &text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The patterns in a filter's closing brackets: "Jobs (*.zal *.bak)" gives "*.zal", "*.bak".
QStringList patternsOf(const QString &nameFilter)
{
    static const QRegularExpression brackets(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = brackets.match(nameFilter);
    return match.hasMatch() ? match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList();
}

// "*.*" means every file, as it does on Windows, where a name without an extension matches
// it too; Qt's pattern wants a dot in the name. Such a filter keeps its caption and the
// chooser's list is given the pattern "*" whenever it is the chosen one.
void letStarDotStarShowEveryFile(QFileDialog &dialog)
{
    auto *model = dialog.findChild<QFileSystemModel *>();
    if (!model)
        return;
    auto apply = [model](const QString &nameFilter) {
        if (patternsOf(nameFilter) == QStringList { QStringLiteral("*.*") })
            model->setNameFilters({ QStringLiteral("*") });
    };
    // Sent after the dialog has given the list the filter's own patterns.
    QObject::connect(&dialog, &QFileDialog::filterSelected, model, apply);
    apply(dialog.selectedNameFilter());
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
    if (!chooser.nameFilters.isEmpty()) {
        dialog.setNameFilters(chooser.nameFilters);
        letStarDotStarShowEveryFile(dialog);
    }
    dialog.setDefaultSuffix(chooser.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

TPrompts::Answer TQtPrompts::question(QWidget *parent, const QString &text, bool withCancel)
{
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("TQtPrompts", "Question"), shown(text),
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
    // Plain: no icon, the program's name as title.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Corvalent"), shown(text), QMessageBox::Ok, parent);
    box.exec();
}

void TQtPrompts::error(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("TQtPrompts", "Error"), shown(text),
        QMessageBox::Ok, parent);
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
