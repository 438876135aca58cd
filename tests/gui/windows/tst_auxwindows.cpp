// SPDX-License-Identifier: GPL-3.0-or-later
#include "../support/UrlRecorder.h"
#include "gui/common/ProgramAddresses.h"
#include "gui/windows/TfrmAbout.h"
#include "gui/windows/TfrmContact.h"
#include "gui/windows/TfrmOptions.h"

#include <ProgramVersion.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

// Drives the options, about and contact windows through their real widgets and compares what they
// show, return and open. The options tests set a value or type one, then read it back from both
// the field and the getter. Modal runs are steered by a zero timer started before exec().
// Addresses that the about and contact windows open end up in the shared recorder, where their
// order and number are checked.
class TestAuxWindows : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so each one counts opened
    // addresses from zero.
    void init() { m_recorder.opened.clear(); }
    void optionsShowTheGivenValuesWithinBounds_data();
    void optionsShowTheGivenValuesWithinBounds();
    void optionsPages();
    void optionsTypedCountIsBroughtWithinBounds_data();
    void optionsTypedCountIsBroughtWithinBounds();
    void optionsClosingWays_data();
    void optionsClosingWays();
    void aboutDonateAsksTheDesktopEachTime();
    void contactTextsOpenMailOrWebPage();

private:
    UrlRecorder m_recorder { { QStringLiteral("https"), QStringLiteral("mailto") } };
};

void TestAuxWindows::optionsShowTheGivenValuesWithinBounds_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("default") << 3 << 3;
    // The accepted range is 1 to 100: 0 is raised to 1 and, in the next row, 500 is lowered to
    // 100.
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("too many") << 500 << 100;
}

void TestAuxWindows::optionsShowTheGivenValuesWithinBounds()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    TfrmOptions options;
    options.setCountOfProcessesAtOnce(stored);
    QCOMPARE(options.spnRunnigThreadsAtOnce()->value(), shown);
    QCOMPARE(options.countOfProcessesAtOnce(), shown);
    options.setShowBackupConsole(true);
    QVERIFY(options.cbxShowBackupConsole()->isChecked());
}

void TestAuxWindows::optionsPages()
{
    TfrmOptions options;
    QCOMPARE(options.windowTitle(), QStringLiteral("Options"));
    QCOMPARE(options.size(), QSize(570, 363));
    QCOMPARE(options.TreeView1()->topLevelItemCount(), 2);
    options.show();
    QVERIFY(QTest::qWaitForWindowExposed(&options));
    QCOMPARE(options.pnlCaption()->text(), QStringLiteral("General"));
    QCOMPARE(options.PageControl1()->currentWidget(), options.tabGeneral());
    // Changing the current tree item alone must switch both the caption and the page; no click is
    // involved.
    options.TreeView1()->setCurrentItem(options.TreeView1()->topLevelItem(1));
    QCOMPARE(options.pnlCaption()->text(), QStringLiteral("Backup Engine"));
    QCOMPARE(options.PageControl1()->currentWidget(), options.TabBackupEngine());
    // Hidden while the second page is current, so the next showing has something to reset.
    options.hide();
    // The next showing starts on "General" again.
    options.show();
    QCOMPARE(options.pnlCaption()->text(), QStringLiteral("General"));
    QCOMPARE(options.PageControl1()->currentWidget(), options.tabGeneral());
}

void TestAuxWindows::optionsTypedCountIsBroughtWithinBounds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byOk");
    QTest::addColumn<int>("expected");
    // The field held 3 before the typing.
    for (const bool byOk : { false, true }) {
        // Each input runs twice, once ended by the Ok button and once by moving the focus away,
        // and both ways must give the same number.
        const char *how = byOk ? "Ok" : "leaving";
        QTest::addRow("150, %s", how) << QStringLiteral("150") << byOk << 100;
        QTest::addRow("0, %s", how) << QStringLiteral("0") << byOk << 1;
        QTest::addRow("-5, %s", how) << QStringLiteral("-5") << byOk << 1;
        QTest::addRow("7, %s", how) << QStringLiteral("7") << byOk << 7;
        // Nothing typed means no new number, so the earlier 3 comes back instead of the lower
        // bound 1.
        QTest::addRow("empty, %s", how) << QString() << byOk << 3;
        // This number is too large even for a 64-bit integer, yet it must end at the upper bound
        // like 150 and not fall back to 3.
        QTest::addRow("20 digits, %s", how) << QStringLiteral("99999999999999999999") << byOk << 100;
    }
}

void TestAuxWindows::optionsTypedCountIsBroughtWithinBounds()
{
    QFETCH(QString, typed);
    QFETCH(bool, byOk);
    QFETCH(int, expected);
    TfrmOptions options;
    options.setCountOfProcessesAtOnce(3);
    options.show();
    // The window has to be active and not merely exposed, because the steps below depend on
    // keyboard focus.
    QVERIFY(QTest::qWaitForWindowActive(&options));
    // Brings up the "Backup Engine" page first, since a field on a hidden page cannot take the
    // focus.
    options.TreeView1()->setCurrentItem(options.TreeView1()->topLevelItem(1));
    QSpinBox *count = options.spnRunnigThreadsAtOnce();
    count->setFocus();
    QVERIFY(count->hasFocus());
    // Selecting all and deleting removes the 3, so that typing 7 gives 7 and not a number with
    // both digits. In the empty row the field simply stays blank.
    QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(count, Qt::Key_Delete);
    QTest::keyClicks(count, typed);
    // Every typed digit stays while the field is being typed in.
    QCOMPARE(count->text(), typed);
    if (byOk) {
        // click() does not move the focus, so here the typed text has to be taken over by the Ok
        // handling itself.
        options.btnOk()->click();
        QCOMPARE(options.result(), int(QDialog::Accepted));
    } else {
        // Moving the focus to the tree ends the editing while the dialog stays open.
        options.TreeView1()->setFocus();
        QVERIFY(!count->hasFocus());
    }
    // The getter and the visible text are checked separately, as both must carry the corrected
    // number.
    QCOMPARE(options.countOfProcessesAtOnce(), expected);
    QCOMPARE(count->text(), QString::number(expected));
}

void TestAuxWindows::optionsClosingWays_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("result");
    QTest::newRow("Ok") << QStringLiteral("ok") << int(QDialog::Accepted);
    QTest::newRow("Cancel") << QStringLiteral("cancel") << int(QDialog::Rejected);
    QTest::newRow("Esc") << QStringLiteral("esc") << int(QDialog::Rejected);
    // The Rejected result of this row comes from the close() that follows, not from the Enter key.
    QTest::newRow("Enter") << QStringLiteral("enter") << int(QDialog::Rejected);
}

void TestAuxWindows::optionsClosingWays()
{
    QFETCH(QString, way);
    QFETCH(int, result);
    TfrmOptions options;
    // exec() blocks until the dialog ends, so the action is queued beforehand and runs inside the
    // dialog's own event loop.
    QTimer::singleShot(0, &options, [&options, way] {
        if (way == QLatin1String("ok")) {
            options.btnOk()->click();
        } else if (way == QLatin1String("cancel")) {
            options.btnCancel()->click();
        } else if (way == QLatin1String("esc")) {
            QTest::keyClick(options.TreeView1(), Qt::Key_Escape);
        } else {
            // Enter ends nothing; the dialog is then closed by its title bar.
            QTest::keyClick(options.spnRunnigThreadsAtOnce(), Qt::Key_Return);
            QVERIFY(options.isVisible());
            options.close();
        }
    });
    QCOMPARE(options.exec(), result);
}

void TestAuxWindows::aboutDonateAsksTheDesktopEachTime()
{
    TfrmAbout about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    QCOMPARE(about.size(), QSize(344, 351));
    // childAt() returns the topmost child at a point, so this fails if anything covers the middle
    // of the button.
    QCOMPARE(about.childAt(about.btnDonate()->geometry().center()), about.btnDonate());
    // The project's version and the running Qt's, above the artwork and clear of the buttons.
    QCOMPARE(about.lblVersion()->text(),
        QStringLiteral("Version %1\nQt %2").arg(QLatin1String(ProgramVersion), QLatin1String(qVersion())));
    // The version must be exactly three numbers separated by dots, such as 1.2.3.
    QVERIFY(QString::fromLatin1(ProgramVersion).contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))));
    QCOMPARE(about.childAt(about.lblVersion()->geometry().center()), about.lblVersion());
    QVERIFY(!about.lblVersion()->geometry().intersects(about.btnDonate()->geometry()));
    QVERIFY(!about.lblVersion()->geometry().intersects(about.btnOK()->geometry()));
    // Two clicks in one showing must give two requests, and the dialog has to stay open until OK
    // is clicked.
    QTimer::singleShot(0, &about, [&about] {
        about.btnDonate()->click();
        about.btnDonate()->click();
        QVERIFY(about.isVisible());
        about.btnOK()->click();
    });
    about.exec();
    // The same address is expected twice, so repeated requests must not be merged.
    QCOMPARE(m_recorder.opened, QList<QUrl>({ ProgramAddresses::donationPage(), ProgramAddresses::donationPage() }));
}

void TestAuxWindows::contactTextsOpenMailOrWebPage()
{
    TfrmContact contact;
    QCOMPARE(contact.windowTitle(), QStringLiteral("Contact info"));
    QCOMPARE(contact.size(), QSize(479, 254));
    contact.show();
    QVERIFY(QTest::qWaitForWindowExposed(&contact));
    // Above the artwork, and every text inside the window.
    QCOMPARE(contact.childAt(contact.btnOk()->geometry().center()), contact.btnOk());
    for (QLabel *label : { contact.Label3(), contact.Label1(), contact.Label4(), contact.Label2() })
        QVERIFY2(contact.rect().contains(label->geometry()), qPrintable(label->objectName()));
    for (QLabel *label : { contact.Label3(), contact.Label1(), contact.Label4(), contact.Label2() }) {
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        // The click order fixes the expected list below: Label3, Label1 and Label4 each open the
        // mail link, and Label2, clicked last, opens the web page.
        QTest::mouseClick(label, Qt::LeftButton);
    }
    const QUrl mail = ProgramAddresses::mailLink();
    QCOMPARE(m_recorder.opened, QList<QUrl>({ mail, mail, mail, ProgramAddresses::makerPage() }));
    QCOMPARE(mail.toString(), QStringLiteral("mailto:%1?subject=Corvalent").arg(ProgramAddresses::makerMail()));
    QTest::keyClick(&contact, Qt::Key_Escape);
    QVERIFY(!contact.isVisible());
}

QTEST_MAIN(TestAuxWindows)
#include "tst_auxwindows.moc"
