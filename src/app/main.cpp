#include "core/common/ProgramDir.h"
#include "core/queue/TQueueModel.h"
#include "gui/common/TCommandIcons.h"
#include "gui/common/TQtPrompts.h"
#include "gui/documents/TfrmAddItem.h"
#include "gui/mainwindow/TfrmMainForm.h"
#include "gui/queue/TQueueEndNotice.h"
#include "gui/windows/TfrmAbout.h"
#include "gui/windows/TfrmContact.h"
#include "gui/windows/TfrmOptions.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    UseIconThemeFallback();
    // The installed menu entry and icon carry this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.corvalent"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.example.corvalent")));
    TQtPrompts prompts;
    // The queue outlives the window: runs started before the window closed finish, and the
    // program ends with the last of them.
    TQueueModel queue;
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&queue, &TQueueModel::ShutdownComplete, &app, &QCoreApplication::quit);
    // The windows are made once, in this order, and live until the program ends.
    TfrmMainForm mainForm(prompts, queue, ProgramDir());
    auto *options = new TfrmOptions(&mainForm);
    auto *jobEditor = new TfrmAddItem(prompts, &mainForm);
    auto *about = new TfrmAbout(&mainForm);
    auto *contact = new TfrmContact(&mainForm);
    mainForm.setWindows(options, jobEditor, about, contact);
    new TQueueEndNotice(&queue, &mainForm);
    mainForm.show();
    return app.exec();
}
