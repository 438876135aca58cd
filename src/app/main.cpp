#include "gui/mainwindow/TfrmMainForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TfrmMainForm mainForm;
    mainForm.show();
    return app.exec();
}
