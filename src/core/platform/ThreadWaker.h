#pragma once

#include <QObject>

#include <memory>

namespace Platform {

// Wakes the event loop of the thread this object lives in from any other thread, without
// touching Qt's posted-event queue: wake() only signals an operating system object that
// the event loop watches, and woken() follows in the owner's thread. Several wakes before
// the loop gets to it give one woken().
class ThreadWaker : public QObject
{
    Q_OBJECT

public:
    explicit ThreadWaker(QObject *parent = nullptr);
    ~ThreadWaker() override;

    // Any thread.
    void wake();

signals:
    void woken();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Platform
