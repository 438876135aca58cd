// SPDX-License-Identifier: GPL-3.0-or-later
#include "../support/TScriptedPrompts.h"
#include "core/common/IniFile.h"
#include "core/common/ProgramSettings.h"
#include "gui/documents/TfrmAddItem.h"
#include "gui/windows/TFormStatusManager.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// Runs on two simulated monitors side by side: 1920 x 1080 at 0 and 1280 x 1024 at 1920.
namespace {

// Settings read from a file holding `text`.
TProgramSettings settingsOf(const QByteArray &text)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("Corvalent.ini"));
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    // Closing flushes the text to disk before the settings read it. The directory goes away on
    // return, so the file serves this one read only.
    file.close();
    TProgramSettings settings;
    settings.read(fileName);
    return settings;
}

// The ini text the settings write.
// The settings file as it is written.
QByteArray bytesWrittenBy(const TProgramSettings &settings)
{
    // Raw bytes let a test compare key order and line ends, which a parsed file would not show. A
    // failed write or open gives an empty array.
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("Corvalent.ini"));
    QFile file(fileName);
    if (!settings.write(fileName, nullptr) || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Reads the written settings back for looking up single keys. If the write fails, the result stays
// an empty IniFile.
IniFile writtenBy(const TProgramSettings &settings)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("Corvalent.ini"));
    IniFile ini;
    if (settings.write(fileName, nullptr))
        IniFile::readFile(fileName, ini, nullptr);
    return ini;
}

} // namespace

// Checks how TFormStatusManager turns stored FormState keys into a window's place and state and
// back, and where the job editor opens. The expected numbers hold only for the two screens set up
// in main().
class TestFormStatus : public QObject
{
    Q_OBJECT

private slots:
    void twoMonitors();
    void restore_data();
    void restore();
    void saveWritesBoundsOnlyForANormalWindow();
    void saveAndRestoreGiveTheSameBounds();
    void jobEditorCentresOnTheMainWindowsMonitor_data();
    void jobEditorCentresOnTheMainWindowsMonitor();
};

// Qt Test runs the slots in the order they are declared, so the simulated screens are checked
// before the tests that rely on them.
void TestFormStatus::twoMonitors()
{
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QCOMPARE(QGuiApplication::screens().at(1)->geometry().left(), 1920);
}

void TestFormStatus::restore_data()
{
    QTest::addColumn<QByteArray>("general");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<bool>("maximised");
    // The bounds restore() gives the window beforehand; seeing them again means that the restoring
    // left them alone.
    const QRect initial(320, 239, 916, 662);
    // The bounds expected whenever the stored state is rejected as a whole.
    const QRect fallback(100, 100, 900, 600);
    // Missing keys take their own defaults, 850 x 500 at 100, 100, which differ from the 900 x 600
    // fallback.
    QTest::newRow("nothing stored") << QByteArray() << QRect(100, 100, 850, 500) << false;
    // QRect takes left before top, so top 50 and left 60 become (60, 50).
    QTest::newRow("normal") << QByteArray(
        "FormStateTop=50\nFormStateLeft=60\nFormStateWidth=700\nFormStateHeight=400\n")
                            << QRect(60, 50, 700, 400) << false;
    // One value out of range discards the other three as well, though they match the row above.
    QTest::newRow("top 5") << QByteArray("FormStateTop=5\nFormStateLeft=60\nFormStateWidth=700\nFormStateHeight=400\n")
                           << fallback << false;
    QTest::newRow("width 10") << QByteArray("FormStateTop=50\nFormStateLeft=60\nFormStateWidth=10\n") << fallback
                              << false;
    // An unreadable number counts as missing: the top becomes its default 100, while the stored
    // left of 60 is kept.
    QTest::newRow("not a number") << QByteArray("FormStateTop=x\nFormStateLeft=60\n") << QRect(60, 100, 850, 500)
                                  << false;
    // A maximised window keeps its earlier bounds, and the top of 5 that would reject a normal
    // window does not matter.
    QTest::newRow("maximised on monitor 0") << QByteArray("FormStateStatus=2\nFormStateTop=5\n") << initial << true;
    // The window is first moved onto the second screen, to 1920 + 2 = 1922, with its top and size
    // unchanged.
    QTest::newRow("maximised on monitor 1")
        << QByteArray("FormStateStatus=2\nFormStateMonitor=1\n") << QRect(1922, 239, 916, 662) << true;
    // With two screens the valid indexes are 0 and 1, so 2 gives the fallback and the window is
    // not maximised.
    QTest::newRow("on a monitor that is gone")
        << QByteArray("FormStateStatus=2\nFormStateMonitor=2\n") << fallback << false;
    QTest::newRow("minimised") << QByteArray("FormStateStatus=1\nFormStateTop=50\nFormStateLeft=60\n") << fallback
                               << false;
    // For a normal window the monitor number does not count; its place comes from the stored top
    // and left.
    QTest::newRow("monitor -1") << QByteArray("FormStateMonitor=-1\nFormStateTop=50\nFormStateLeft=60\n")
                                << QRect(60, 50, 850, 500) << false;
    // A corner off every screen could not be reached; one on the second monitor can.
    QTest::newRow("right of every screen")
        << QByteArray("FormStateTop=50\nFormStateLeft=3300\nFormStateWidth=700\nFormStateHeight=400\n") << fallback
        << false;
    // At x 2000 the corner belongs to the second screen, which ends at 1024. A top of 1050 would
    // fit only the first, 1080 high.
    QTest::newRow("below the shorter second monitor")
        << QByteArray("FormStateTop=1050\nFormStateLeft=2000\nFormStateWidth=700\nFormStateHeight=400\n") << fallback
        << false;
    QTest::newRow("on the second monitor")
        << QByteArray("FormStateTop=50\nFormStateLeft=2000\nFormStateWidth=700\nFormStateHeight=400\n")
        << QRect(2000, 50, 700, 400) << false;
    QTest::newRow("unknown state") << QByteArray("FormStateStatus=7\nFormStateTop=50\nFormStateLeft=60\n") << fallback
                                   << false;
}

void TestFormStatus::restore()
{
    QFETCH(QByteArray, general);
    QFETCH(QRect, bounds);
    QFETCH(bool, maximised);
    const TProgramSettings settings = settingsOf("[General]\n" + general);
    QWidget window;
    window.move(320, 239);
    window.resize(916, 662);
    TFormStatusManager().RestoreFormState(settings, &window);
    QCOMPARE(bool(window.windowState() & Qt::WindowMaximized), maximised);
    QCOMPARE(window.geometry(), bounds);
}

void TestFormStatus::saveWritesBoundsOnlyForANormalWindow()
{
    // The stored top of 77 is a marker that shows whether saving a maximised window touches the
    // bounds.
    TProgramSettings settings = settingsOf("[General]\nFormStateTop=77\n");
    QWidget window;
    // x 1950 lies on the second screen, hence the monitor index 1 expected below.
    window.move(1950, 40);
    window.resize(640, 480);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setWindowState(Qt::WindowMaximized);
    TFormStatusManager().SaveFormState(settings, &window);
    const IniFile written = writtenBy(settings);
    QCOMPARE(written.readInteger(QStringLiteral("General"), QStringLiteral("FormStateStatus"), -1), 2);
    QCOMPARE(written.readInteger(QStringLiteral("General"), QStringLiteral("FormStateMonitor"), -1), 1);
    QCOMPARE(written.readInteger(QStringLiteral("General"), QStringLiteral("FormStateTop"), -1), 77);
    // No width was stored before and none may be added, so the lookup returns its default of -1.
    QCOMPARE(written.readInteger(QStringLiteral("General"), QStringLiteral("FormStateWidth"), -1), -1);
}

void TestFormStatus::saveAndRestoreGiveTheSameBounds()
{
    // Starting from empty settings, the file holds nothing but what SaveFormState writes, so its
    // whole content can be compared.
    TProgramSettings settings;
    {
        QWidget window;
        // The client area's place and size, as the manager reads them.
        window.setGeometry(333, 222, 777, 555);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TFormStatusManager().SaveFormState(settings, &window);
    }
    QCOMPARE(QString::fromUtf8(bytesWrittenBy(settings)),
        QStringLiteral("[General]\r\nFormStateStatus=0\r\nFormStateMonitor=0\r\nFormStateTop=222\r\n"
                       "FormStateLeft=333\r\nFormStateWidth=777\r\nFormStateHeight=555\r\n"));
    // A new window that has never had these bounds, so they can only come from the settings.
    QWidget restored;
    TFormStatusManager().RestoreFormState(settings, &restored);
    QCOMPARE(restored.geometry(), QRect(333, 222, 777, 555));
}

void TestFormStatus::jobEditorCentresOnTheMainWindowsMonitor_data()
{
    QTest::addColumn<QPoint>("mainWindowAt");
    QTest::addColumn<int>("monitorLeft");
    QTest::newRow("first monitor") << QPoint(100, 100) << 0;
    QTest::newRow("second monitor") << QPoint(2000, 300) << 1920;
}

void TestFormStatus::jobEditorCentresOnTheMainWindowsMonitor()
{
    QFETCH(QPoint, mainWindowAt);
    QFETCH(int, monitorLeft);
    QWidget mainWindow;
    mainWindow.move(mainWindowAt);
    mainWindow.resize(400, 300);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    TScriptedPrompts prompts;
    TfrmAddItem editor(prompts, &mainWindow);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The primary screen's size for both axes, shifted by the monitor's left edge only; the
    // editor's own size, which grows past its designed one when its rows need it.
    const QSize size = editor.geometry().size();
    // For an editor of 700 x 600 on the second monitor this gives x = 1920 + (1920 - 700) / 2 =
    // 2530 and y = (1080 - 600) / 2 = 240.
    QCOMPARE(editor.geometry().topLeft(), QPoint(monitorLeft + (1920 - size.width()) / 2, (1080 - size.height()) / 2));
}

// Written out in place of QTEST_MAIN because the screens must be described before the application
// object exists.
int main(int argc, char *argv[])
{
    // Declared before the application, so the directory is removed only after the application is
    // gone.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    // The two raw strings join into one JSON object. With a pixel ratio of 1 on both screens, the
    // coordinates in the tests are plain pixels.
    file.write(R"({"screens":[{"name":"left","x":0,"y":0,"width":1920,"height":1080,"logicalDpi":96,"dpr":1},)"
               R"({"name":"right","x":1920,"y":0,"width":1280,"height":1024,"logicalDpi":96,"dpr":1}]})");
    file.close();
    // Qt chooses its platform plugin while QApplication is constructed, so the variable has to be
    // set, and the file closed, before that.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    TestFormStatus test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_formstatus.moc"
