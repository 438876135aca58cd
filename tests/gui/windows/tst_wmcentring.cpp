// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog centring under a real window manager, where windows get frames: run by
// scripts/wm-placement-check.sh on the xcb platform with openbox, not by ctest (the
// offscreen platform has no frames, so a frame-dependent fault cannot show there).
#include "../support/TScriptedPrompts.h"
#include "gui/common/WindowCentring.h"
#include "gui/documents/TfrmAddItem.h"
#include "gui/windows/TfrmAbout.h"
#include "gui/windows/TfrmContact.h"
#include "gui/windows/TfrmOptions.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Waits until the window manager has placed `window`: its frame is known and neither
// bounds change for a while.
void waitUntilPlaced(QWidget *window)
{
    QRect last;
    QRect lastFrame;
    for (int stable = 0, round = 0; stable < 3 && round < 100; ++round) {
        QTest::qWait(50);
        const QRect now = window->geometry();
        const QRect frame = window->frameGeometry();
        stable = (now == last && frame == lastFrame && frame != now) ? stable + 1 : 0;
        last = now;
        lastFrame = frame;
    }
}

} // namespace

class TestWmCentring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameBoundsOnEveryShowing_data();
    void sameBoundsOnEveryShowing();

private:
    std::unique_ptr<QMainWindow> m_mainWindow;
    TScriptedPrompts m_prompts;
};

void TestWmCentring::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    m_mainWindow = std::make_unique<QMainWindow>();
    m_mainWindow->setGeometry(200, 150, 700, 500);
    m_mainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_mainWindow.get()));
    waitUntilPlaced(m_mainWindow.get());
    // A window manager is running: the main window has a title bar above its client area.
    QVERIFY(m_mainWindow->geometry().top() > m_mainWindow->frameGeometry().top());
}

void TestWmCentring::sameBoundsOnEveryShowing_data()
{
    QTest::addColumn<std::function<QDialog *(QWidget *)>>("make");
    QTest::newRow("job editor") << std::function<QDialog *(QWidget *)>(
        [this](QWidget *parent) { return new TfrmAddItem(m_prompts, parent); });
    QTest::newRow("options") << std::function<QDialog *(QWidget *)>(
        [](QWidget *parent) { return new TfrmOptions(parent); });
    QTest::newRow("about") << std::function<QDialog *(QWidget *)>(
        [](QWidget *parent) { return new TfrmAbout(parent); });
    QTest::newRow("contact") << std::function<QDialog *(QWidget *)>(
        [](QWidget *parent) { return new TfrmContact(parent); });
}

void TestWmCentring::sameBoundsOnEveryShowing()
{
    QFETCH(std::function<QDialog *(QWidget *)>, make);
    std::unique_ptr<QDialog> dialog(make(m_mainWindow.get()));
    const QSize primary = QGuiApplication::primaryScreen()->geometry().size();
    QList<QRect> clientAreas;
    QList<QRect> frames;
    for (int showing = 1; showing <= 3; ++showing) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        waitUntilPlaced(dialog.get());
        const QRect client = dialog->geometry();
        // The formula, with the client area's size, gives the client area's place.
        QCOMPARE(client.topLeft(), centredPosition(client.size(), primary, m_mainWindow->screen()->geometry().left()));
        clientAreas.append(client);
        frames.append(dialog->frameGeometry());
        dialog->hide();
        QTest::qWait(100);
    }
    QCOMPARE(clientAreas.at(1), clientAreas.at(0));
    QCOMPARE(clientAreas.at(2), clientAreas.at(0));
    QCOMPARE(frames.at(1), frames.at(0));
    QCOMPARE(frames.at(2), frames.at(0));
}

QTEST_MAIN(TestWmCentring)
#include "tst_wmcentring.moc"
