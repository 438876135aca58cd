// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopOpen.h"

#include <QPointer>
#include <QProcess>

namespace Platform {

void openLocalPath(const QString &path, QObject *context, std::function<void()> failed)
{
    // xdg-open itself, not QDesktopServices: that only starts it and cannot tell that it
    // found no program for the file (status 3) or that the program failed (4). Where the
    // desktop runs the program in the foreground, the opener ends with it.
    auto *opener = new QProcess(context);
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({ path });
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    const QPointer<QObject> receiver(context);
    auto report = [opener, receiver, failed = std::move(failed)](bool opened) {
        opener->deleteLater();
        // Posted: a message box must not run inside the process's own signal.
        if (!opened && receiver)
            QMetaObject::invokeMethod(receiver, failed, Qt::QueuedConnection);
    };
    QObject::connect(opener, &QProcess::errorOccurred, opener, [report](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            report(false);
    });
    QObject::connect(opener, &QProcess::finished, opener,
        [report](int status, QProcess::ExitStatus exit) { report(exit == QProcess::NormalExit && status == 0); });
    // The program the desktop started outlives us; only the waiting opener goes, quietly.
    QObject::connect(context, &QObject::destroyed, opener, [opener] {
        opener->disconnect();
        opener->kill();
        opener->waitForFinished();
    });
    opener->start();
}

} // namespace Platform
