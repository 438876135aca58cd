// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QTimer>

#include <functional>

// Runs `act` on `dialog` as soon as it is shown modally (a modal dialog blocks the test
// until it is closed). `shown` counts the showings that were handled.
inline void WhenShown(QDialog *dialog, std::function<void(QDialog *)> act, int *shown = nullptr)
{
    auto *timer = new QTimer(dialog);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, dialog, [dialog, act, shown, timer] {
        if (!dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        if (shown)
            ++*shown;
        act(dialog);
    });
    timer->start();
}
