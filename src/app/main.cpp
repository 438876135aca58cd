// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/ProgramDir.h"
#include "core/history/TRunRecorder.h"
#include "core/language/Translations.h"
#include "core/platform/LocalTimeZone.h"
#include "core/queue/TQueueModel.h"
#include "desktop/ProgramIdentity.h"
#include "gui/common/TCommandIcons.h"
#include "gui/common/TQtPrompts.h"
#include "gui/documents/TfrmAddItem.h"
#include "gui/instance/TSingleInstance.h"
#include "gui/mainwindow/DesktopCommandLine.h"
#include "gui/mainwindow/TfrmMainForm.h"
#include "gui/queue/TQueueEndNotice.h"
#include "gui/windows/TfrmAbout.h"
#include "gui/windows/TfrmContact.h"
#include "gui/windows/TfrmOptions.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

int main(int argc, char *argv[])
{
    Platform::settleLocalTimeZone();
    // Read before any window system is asked for, so that --help and --version work without
    // a display. An error may be one of Qt's own options (-platform...), which the
    // application object takes out: then it is read again below.
    std::optional<DesktopCommandLine> commandLine;
    {
        QCoreApplication probe(argc, argv);
        // Before the first text is made, --help's among them.
        Translations::installChosen(probe);
        commandLine = DesktopCommandLine::parse(QCoreApplication::arguments());
        if (commandLine->outcome == DesktopCommandLine::Outcome::Error)
            commandLine.reset();
        else if (const std::optional<int> status = commandLine->answer())
            return *status;
    }
    QApplication app(argc, argv);
    Translations::installChosen(app);
    if (!commandLine) {
        commandLine = DesktopCommandLine::parse(QCoreApplication::arguments());
        if (const std::optional<int> status = commandLine->answer())
            return *status;
    }
    useIconThemeFallback();
    // The installed menu entry and icon carry this name.
    QGuiApplication::setDesktopFileName(ProgramIdentity::desktopId());
    QApplication::setWindowIcon(QIcon::fromTheme(ProgramIdentity::desktopId()));
    TQtPrompts prompts;
    // One program per user: a running one takes this start's job files.
    TSingleInstance instance;
    QString instanceMessage;
    switch (instance.start(commandLine->files, &instanceMessage)) {
    case TSingleInstance::Role::HandedOver:
        return 0;
    case TSingleInstance::Role::NoAnswer:
        prompts.error(nullptr, instanceMessage);
        return 1;
    case TSingleInstance::Role::Alone:
        std::fputs(qPrintable(QStringLiteral("corvalent: %1\n").arg(instanceMessage)), stderr);
        break;
    case TSingleInstance::Role::First:
        break;
    }
    // The queue outlives the window: runs started before the window closed finish, and the
    // program ends with the last of them.
    TQueueModel queue;
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&queue, &TQueueModel::shutdownComplete, &app, &QCoreApplication::quit);
    // Every job's end goes into the run history, which the window's marks are read from.
    new TRunRecorder(&queue);
    // The windows are made once, in this order, and live until the program ends.
    TfrmMainForm mainForm(prompts, queue, ProgramDir());
    auto *options = new TfrmOptions(&mainForm);
    auto *jobEditor = new TfrmAddItem(prompts, &mainForm);
    auto *about = new TfrmAbout(&mainForm);
    auto *contact = new TfrmContact(&mainForm);
    mainForm.setWindows(options, jobEditor, about, contact);
    new TQueueEndNotice(&queue, &mainForm);
    QObject::connect(&instance, &TSingleInstance::filesHandedOver, &mainForm, &TfrmMainForm::openFilesOfAnotherStart);
    // A start after the window closed opens a window of its own, though runs may still end here.
    QObject::connect(&mainForm, &TfrmMainForm::closedForGood, &instance, &TSingleInstance::stopListening);
    mainForm.show();
    // After the files of the last session, as files dropped on the window: the last one given
    // ends as the active tab.
    mainForm.FormDropFiles(commandLine->files);
    return app.exec();
}
