// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/TQtPrompts.h"
#include "gui/common/WindowCentring.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Acts on the first modal window that appears (the prompts show theirs modally).
void whenModalShown(std::function<void(QWidget *)> act)
{
    // The timer is on the heap because this function returns at once. It fires later, inside the
    // event loop that the blocking prompt call runs, so a test has to call this before it opens
    // the prompt.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget *modal = QApplication::activeModalWidget();
        // Ticks that find no visible modal window change nothing, and polling goes on every 10 ms
        // until one appears.
        if (!modal || !modal->isVisible())
            return;
        // Stopped before act runs, because act may itself process events (the file list test waits
        // inside it) and another tick would then call act again on the same window. The timer is
        // deleted later because this code runs inside its own signal.
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

} // namespace

class TestPrompts : public QObject
{
    Q_OBJECT

private slots:
    // Qt's own widget dialogs are needed here: activeModalWidget() finds them, and their inner
    // combo box and model can be looked up. A native file dialog offers neither.
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }
    void questionBox_data();
    void questionBox();
    void messageBoxes();
    void textPrompt();
    void fileChoosers_data();
    void fileChoosers();
    void allFilesFilterListsEveryFile_data();
    void allFilesFilterListsEveryFile();
    void centredPositionIsOnTheMonitor_data();
    void centredPositionIsOnTheMonitor();
};

void TestPrompts::questionBox_data()
{
    QTest::addColumn<bool>("withCancel");
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("expected");
    // Marks a key press instead of a button. Standard button values are positive, so the test can
    // tell the two apart by sign.
    const int esc = -1;
    QTest::newRow("Yes of three") << true << int(QMessageBox::Yes) << int(TPrompts::Answer::Yes);
    QTest::newRow("No of three") << true << int(QMessageBox::No) << int(TPrompts::Answer::No);
    QTest::newRow("Cancel of three") << true << int(QMessageBox::Cancel) << int(TPrompts::Answer::Cancel);
    QTest::newRow("Esc with Cancel") << true << esc << int(TPrompts::Answer::Cancel);
    QTest::newRow("Yes of two") << false << int(QMessageBox::Yes) << int(TPrompts::Answer::Yes);
    // With no Cancel button, Esc has to count as a refusal and give No, not Cancel.
    QTest::newRow("Esc without Cancel") << false << esc << int(TPrompts::Answer::No);
}

void TestPrompts::questionBox()
{
    QFETCH(bool, withCancel);
    QFETCH(int, press);
    QFETCH(int, expected);
    // These are filled while the box is open and compared after question() returns. A failing
    // check inside the lambda leaves only the lambda, not the test function. The icon starts as
    // NoIcon, so its comparison cannot pass unless the lambda ran.
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenModalShown([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        title = box->windowTitle();
        icon = box->icon();
        text = box->text();
        buttons = box->standardButtons();
        if (press < 0)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(QMessageBox::StandardButton(press))->click();
    });
    TQtPrompts prompts;
    // The carriage return is part of the test: the box must show the same text with a bare "\n" as
    // line break.
    const TPrompts::Answer answer = prompts.question(nullptr, QStringLiteral("Line one\r\nLine two?"), withCancel);
    QCOMPARE(int(answer), expected);
    QCOMPARE(title, QStringLiteral("Question"));
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(text, QStringLiteral("Line one\nLine two?"));
    QCOMPARE(buttons,
        withCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel : QMessageBox::Yes | QMessageBox::No);
}

void TestPrompts::messageBoxes()
{
    TQtPrompts prompts;
    QStringList seen;
    // Turns each box into one string, for example "Error|Wrong|icon", so title, text, icon and
    // order are all checked by a single list comparison. It also presses Ok, without which the
    // prompt call would not return.
    auto record = [&seen](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        seen.append(box->windowTitle() + QLatin1Char('|') + box->text() + QLatin1Char('|')
            + (box->icon() == QMessageBox::NoIcon ? QStringLiteral("no icon") : QStringLiteral("icon")));
        QCOMPARE(box->standardButtons(), QMessageBox::Ok);
        box->button(QMessageBox::Ok)->click();
    };
    whenModalShown(record);
    prompts.message(nullptr, QStringLiteral("Plain"));
    // Armed again because one whenModalShown() call serves one window only.
    whenModalShown(record);
    prompts.error(nullptr, QStringLiteral("Wrong"));
    // A plain message has no icon; a failure keeps the error sign.
    QCOMPARE(seen, QStringList({ QStringLiteral("Corvalent|Plain|no icon"), QStringLiteral("Error|Wrong|icon") }));
}

void TestPrompts::textPrompt()
{
    TQtPrompts prompts;
    // Both input and output: the prompt starts with this text and replaces it only when the user
    // accepts.
    QString value = QStringLiteral("Home");
    QString shownTitle;
    QString shownValue;
    whenModalShown([&](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        QVERIFY(dialog);
        shownTitle = dialog->windowTitle() + QLatin1Char('|') + dialog->labelText();
        shownValue = dialog->textValue();
        // The text is edited before the dialog is rejected, so the check that value is still
        // "Home" proves that a cancelled edit is thrown away, not merely that nothing was typed.
        dialog->setTextValue(QStringLiteral("Work"));
        dialog->reject();
    });
    QVERIFY(!prompts.textPrompt(nullptr, QStringLiteral("Add group"), QStringLiteral("Group Name"), value));
    QCOMPARE(value, QStringLiteral("Home"));
    QCOMPARE(shownTitle, QStringLiteral("Add group|Group Name"));
    QCOMPARE(shownValue, QStringLiteral("Home"));

    whenModalShown([](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        QVERIFY(dialog);
        dialog->setTextValue(QStringLiteral("Work"));
        dialog->accept();
    });
    QVERIFY(prompts.textPrompt(nullptr, QStringLiteral("Add group"), QStringLiteral("Group Name"), value));
    QCOMPARE(value, QStringLiteral("Work"));
}

void TestPrompts::fileChoosers_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

void TestPrompts::fileChoosers()
{
    QFETCH(bool, save);
    QTemporaryDir dir;
    const TPrompts::FileChooser chooser { dir.path(), { QStringLiteral("Jobs (*.zal)"), QStringLiteral("All (*.*)") },
        QStringLiteral("zal") };
    // After the prompt returns this is only tested for null, to prove that the lambda met a file
    // dialog. It is not dereferenced there, since the dialog may be gone; what the checks need is
    // copied out first.
    QFileDialog *seen = nullptr;
    QString directory;
    QStringList filters;
    QString selectedFilter;
    whenModalShown([&](QWidget *modal) {
        seen = qobject_cast<QFileDialog *>(modal);
        QVERIFY(seen);
        directory = seen->directory().absolutePath();
        filters = seen->nameFilters();
        selectedFilter = seen->selectedNameFilter();
        QCOMPARE(seen->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        QCOMPARE(seen->defaultSuffix(), QStringLiteral("zal"));
        QCOMPARE(seen->viewMode(), QFileDialog::Detail);
        QVERIFY(seen->isSizeGripEnabled());
        // A save asks before it replaces a file.
        QVERIFY(!seen->testOption(QFileDialog::DontConfirmOverwrite));
        seen->reject();
    });
    TQtPrompts prompts;
    const QString chosen = save ? prompts.saveFileName(nullptr, chooser) : prompts.openFileName(nullptr, chooser);
    // A rejected chooser reports itself through an empty file name.
    QVERIFY(chosen.isEmpty());
    QVERIFY(seen);
    // Both sides go through absolutePath(), so they are compared in the same form.
    QCOMPARE(directory, QDir(dir.path()).absolutePath());
    QCOMPARE(filters, chooser.nameFilters);
    QCOMPARE(selectedFilter, chooser.nameFilters.first());
}

void TestPrompts::allFilesFilterListsEveryFile_data()
{
    QTest::addColumn<bool>("save");
    // Both an index into the chooser's name filters and the number of Down presses that reach it,
    // so 0 keeps the filter that is selected at the start.
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("listed");
    const QStringList jobs { QStringLiteral("daily.zal") };
    // In sorted order, as the test sorts what it reads. "weekly" has no dot, so a literal "*.*"
    // pattern would leave it out; the "all files" rows prove that it is listed all the same.
    const QStringList all { QStringLiteral("daily.zal"), QStringLiteral("notes.txt"), QStringLiteral("weekly") };
    QTest::newRow("open, job files") << false << 0 << jobs;
    QTest::newRow("open, all files") << false << 1 << all;
    QTest::newRow("save, all files") << true << 1 << all;
}

void TestPrompts::allFilesFilterListsEveryFile()
{
    QFETCH(bool, save);
    QFETCH(int, filter);
    QFETCH(QStringList, listed);
    QTemporaryDir dir;
    for (const QString &name : { QStringLiteral("daily.zal"), QStringLiteral("notes.txt"), QStringLiteral("weekly") }) {
        QFile file(dir.filePath(name));
        // Opening for writing is enough to create an empty file; it is closed when the QFile goes
        // out of scope.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The job file choosers' own captions.
    const TPrompts::FileChooser chooser { dir.path(),
        { QStringLiteral("Zalohy (*.zal)"), QStringLiteral("Vsetky subory (*.*)") }, QStringLiteral("zal") };
    QStringList seen;
    QString caption;
    whenModalShown([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        // This is the object name of the type box inside Qt's own dialog, so the lookup depends on
        // native dialogs being switched off in initTestCase().
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        auto *model = dialog->findChild<QFileSystemModel *>();
        QVERIFY(types && model);
        // Chosen with the keyboard, as a user would.
        types->setFocus();
        for (int i = 0; i < filter; ++i)
            QTest::keyClick(types, Qt::Key_Down);
        caption = types->currentText();
        // Reads the names from the model that feeds the dialog, after its filter has been applied.
        // Sorting makes the result independent of the order of the rows.
        auto files = [&] {
            QStringList names;
            const QModelIndex root = model->index(dir.path());
            for (int row = 0; row < model->rowCount(root); ++row)
                names.append(model->index(row, 0, root).data().toString());
            names.sort();
            return names;
        };
        // QFileSystemModel reads folders in the background and the filter takes effect later, so
        // the list is read again until it matches or the wait runs out.
        QTRY_COMPARE(files(), listed);
        dialog->reject();
    });
    TQtPrompts prompts;
    if (save)
        prompts.saveFileName(nullptr, chooser);
    else
        prompts.openFileName(nullptr, chooser);
    // Proves that the key presses reached the intended filter, so the file list was checked
    // against the right one.
    QCOMPARE(caption, chooser.nameFilters.at(filter));
}

void TestPrompts::centredPositionIsOnTheMonitor_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("primary");
    QTest::addColumn<int>("monitorLeft");
    QTest::addColumn<QPoint>("expected");
    // Half the space left over, rounded toward zero: (1920 - 612) / 2 = 654 and (1080 - 381) / 2 =
    // 349.
    QTest::newRow("primary monitor") << QSize(612, 381) << QSize(1920, 1080) << 0 << QPoint(654, 349);
    QTest::newRow("odd rest") << QSize(611, 380) << QSize(1920, 1080) << 0 << QPoint(654, 350);
    // Only the left edge is added to the result: 1920 + 654 = 2574. The vertical position stays as
    // on the primary monitor.
    QTest::newRow("second monitor") << QSize(612, 381) << QSize(1920, 1080) << 1920 << QPoint(2574, 349);
    // Toward zero, not downwards: -101 / 2 is -50.
    QTest::newRow("larger than the screen") << QSize(1101, 901) << QSize(1000, 800) << 0 << QPoint(-50, -50);
}

void TestPrompts::centredPositionIsOnTheMonitor()
{
    QFETCH(QSize, window);
    QFETCH(QSize, primary);
    QFETCH(int, monitorLeft);
    QFETCH(QPoint, expected);
    QCOMPARE(::centredPosition(window, primary, monitorLeft), expected);
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPrompts)
#include "tst_prompts.moc"
