#include "StopSignal.h"

#include <QMetaObject>
#include <QPointer>

#include <windows.h>

namespace Platform {

namespace {

QPointer<QObject> g_context;
std::function<void()> g_onStop;

BOOL WINAPI onConsoleEvent(DWORD)
{
    // Runs in a thread of the system's: hand the stop to the context's thread.
    QMetaObject::invokeMethod(g_context.data(), g_onStop, Qt::QueuedConnection);
    return TRUE;
}

} // namespace

void watchStopSignals(QObject *context, std::function<void()> onStop)
{
    g_context = context;
    g_onStop = std::move(onStop);
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

} // namespace Platform
