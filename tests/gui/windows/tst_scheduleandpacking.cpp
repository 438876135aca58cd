// SPDX-License-Identifier: GPL-3.0-or-later
// The Schedule window (through a fake systemctl), the packing choices of the options and
// the job editor's number of archives to keep.
#include "../../core/schedule/FakeSystemctl.h"
#include "../support/TScriptedPrompts.h"
#include "core/schedule/ScheduleUnits.h"
#include "gui/documents/TfrmAddItem.h"
#include "gui/windows/TfrmOptions.h"
#include "gui/windows/TfrmSchedule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

// Checks that what a user picks in three windows comes back out as the right values, texts and
// files. The options and the job editor are tested by setting values, typing over them and reading
// them back through the accessors. The schedule window is tested against a fake systemctl and a
// units directory in a temporary folder, following a schedule from the chosen time to the unit
// files, the list and its removal. Two further tests take the user session away and follow the
// crontab line offered instead, and the note that explains when there is none.
class TestScheduleAndPacking : public QObject
{
    Q_OBJECT

private slots:
    void optionsShowThePackingChoices_data();
    void optionsShowThePackingChoices();
    void jobEditorCarriesTheArchivesToKeepAndTheFullRead();
    void scheduleWindowSchedulesListsAndRemoves();
    void scheduleWindowWithoutASessionShowsTheCrontabLine();
    void scheduleWindowShowsARefusalInPlaceOfTheCrontabLine();
};

void TestScheduleAndPacking::optionsShowThePackingChoices_data()
{
    QTest::addColumn<bool>("store");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("back");
    QTest::addColumn<int>("fullReadDays");
    QTest::addColumn<int>("fullReadBack");
    // The columns "level" and "fullReadDays" go in, "back" and "fullReadBack" are what must come
    // out. They differ only in the last row, where level 4 is none of the three choices and
    // returns as 6, and 99999 days returns as 3650.
    QTest::newRow("fastest, storing") << true << 1 << "Fastest" << 1 << 30 << 30;
    QTest::newRow("normal, not storing") << false << 6 << "Normal" << 6 << 0 << 0;
    QTest::newRow("smallest") << true << 9 << "Smallest" << 9 << 7 << 7;
    QTest::newRow("a hand-edited 4 shows as Normal") << true << 4 << "Normal" << 6 << 99999 << 3650;
}

void TestScheduleAndPacking::optionsShowThePackingChoices()
{
    QFETCH(bool, store);
    QFETCH(int, level);
    QFETCH(QString, shown);
    QFETCH(int, back);
    QFETCH(int, fullReadDays);
    QFETCH(int, fullReadBack);
    TfrmOptions options;
    // The defaults are read before any setter runs, so they are those of a newly made dialog.
    QVERIFY(options.storeCompressed());
    QCOMPARE(options.compressionLevel(), 6);
    QCOMPARE(options.fullReadAfterDays(), 30);
    QCOMPARE(options.findChild<QLabel *>(QStringLiteral("lblFullRead"))->text(),
        QStringLiteral("Read every file again after"));
    QCOMPARE(options.findChild<QLabel *>(QStringLiteral("lblFullRead"))->buddy(), options.spnFullReadAfterDays());
    QCOMPARE(options.spnFullReadAfterDays()->parentWidget(), options.TabBackupEngine());
    QCOMPARE(
        options.cbxStoreCompressed()->text(), QStringLiteral("Store files that are already compressed as they are"));
    QCOMPARE(
        options.findChild<QLabel *>(QStringLiteral("lblCompressionLevel"))->text(), QStringLiteral("Compression:"));
    // One entry for each of the levels 1, 6 and 9 in the data rows.
    QCOMPARE(options.cmbCompressionLevel()->count(), 3);
    // On the engine page, below the original count.
    QCOMPARE(options.cbxStoreCompressed()->parentWidget(), options.TabBackupEngine());
    options.setStoreCompressed(store);
    options.setCompressionLevel(level);
    QCOMPARE(options.cbxStoreCompressed()->isChecked(), store);
    QCOMPARE(options.cmbCompressionLevel()->currentText(), shown);
    QCOMPARE(options.storeCompressed(), store);
    // Read back from the choice shown, not from the number set: a 4 shown as Normal gives 6.
    QCOMPARE(options.compressionLevel(), back);
    // Typed, as a user does, then taken by "Ok" without leaving the field.
    options.spnFullReadAfterDays()->selectAll();
    // The selected text is replaced by the first key, so the typed digits are not added to the
    // default 30.
    QTest::keyClicks(options.spnFullReadAfterDays(), QString::number(fullReadDays));
    // The field gets no separate end of editing, so the click itself must leave the typed number,
    // brought into range, for the next check.
    options.btnOk()->click();
    QCOMPARE(options.fullReadAfterDays(), fullReadBack);
}

void TestScheduleAndPacking::jobEditorCarriesTheArchivesToKeepAndTheFullRead()
{
    TScriptedPrompts prompts;
    TfrmAddItem editor(prompts);
    QCOMPARE(editor.findChild<QLabel *>(QStringLiteral("lblKeepArchives"))->text(),
        QStringLiteral("Keep the newest archives:"));
    TJobNodeData record;
    record.NodeType = ntJob;
    record.Caption = QStringLiteral("Docs");
    record.KeepArchives = 4;
    editor.setRecord(record);
    // setRecord() fills the fields, and record() below builds its answer from their present state,
    // so each edit can be checked without closing the editor.
    QCOMPARE(editor.spnKeepArchives()->value(), 4);
    editor.spnKeepArchives()->setValue(0);
    // Zero is shown with its meaning, yet the value behind the text stays the plain number 0.
    QCOMPARE(editor.spnKeepArchives()->text(), QStringLiteral("0 (keep all)"));
    QCOMPARE(editor.record().KeepArchives, 0);
    // Typed over the shown text.
    editor.spnKeepArchives()->selectAll();
    // The field still shows "0 (keep all)" here. Selecting it all first lets the digits replace
    // the words too.
    QTest::keyClicks(editor.spnKeepArchives(), QStringLiteral("12"));
    QCOMPARE(editor.record().KeepArchives, 12);
    // Building on the previous archive: on unless the job turns it off.
    QVERIFY(editor.cbxBuildOnPrevious()->isChecked());
    QCOMPARE(editor.cbxBuildOnPrevious()->text(), QStringLiteral("Build on the previous archive"));
    editor.cbxBuildOnPrevious()->click();
    QVERIFY(!editor.record().BuildOnPrevious);
    record.BuildOnPrevious = false;
    editor.setRecord(record);
    QVERIFY(!editor.cbxBuildOnPrevious()->isChecked());
    // A blank record, as "Add Item" gives, keeps all and builds on the previous archive.
    editor.setRecord(TJobNodeData());
    // The record loaded before had 4 archives and building turned off, so 0 and true here show
    // that a blank record overwrites both fields instead of leaving old values behind.
    QCOMPARE(editor.keepArchives(), 0);
    QVERIFY(editor.record().BuildOnPrevious);
}

void TestScheduleAndPacking::scheduleWindowSchedulesListsAndRemoves()
{
    QTemporaryDir work;
    const QString units = work.filePath(QStringLiteral("units"));
    // Made before the window, so the window's first question to systemctl already meets the fake.
    FakeSystemctl fake(units);
    const QString jobFile = work.filePath(QStringLiteral("home.zal"));
    const QString runner = QStringLiteral("/opt/corvalent/corvalent-run");
    TfrmSchedule window(runner, units);
    window.setJobFile(jobFile);
    window.refresh();
    // The window is never shown in this test, so isVisible() would be false for every widget.
    // isHidden() tells whether the widget itself was hidden.
    QVERIFY(window.edtCrontabLine()->isHidden());
    QCOMPARE(window.lblNote()->text(), QString());
    QCOMPARE(window.lstSchedules()->topLevelItemCount(), 0);
    QVERIFY(!window.btnRemove()->isEnabled());

    // Weekdays: none chosen cannot be scheduled.
    window.cmbWhen()->setCurrentIndex(1);
    // Days are numbered from Monday as 1, so the 2 and 6 ticked below come out as Tue and Sat.
    for (int day = 1; day <= 7; ++day)
        window.cbxWeekday(day)->setChecked(false);
    QVERIFY(!window.btnSchedule()->isEnabled());
    window.cbxWeekday(2)->setChecked(true);
    window.cbxWeekday(6)->setChecked(true);
    window.edtAt()->setTime(QTime(21, 15));
    window.rbtAllJobs()->setChecked(true);
    QCOMPARE(window.when(), QStringLiteral("Tue,Sat *-*-* 21:15:00"));
    QVERIFY(window.btnSchedule()->isEnabled());
    // Drops the calls recorded so far, so the next takeCalls() begins with those made by the
    // click.
    fake.takeCalls();
    window.btnSchedule()->click();

    const QString unit = ScheduleUnits::unitName(jobFile);
    // Only the first two calls are pinned, and their order matters: systemd has to reload its unit
    // files before it can enable a timer that was just written. Later calls are left open.
    QCOMPARE(fake.takeCalls().mid(0, 2),
        QStringList({ QStringLiteral("--user daemon-reload"),
            QStringLiteral("--user enable --now ") + unit + QStringLiteral(".timer") }));
    QCOMPARE(window.lblNote()->text(),
        QStringLiteral("Scheduled. The runs' output: journalctl --user -u %1.service").arg(unit));
    QFile service(units + u'/' + unit + QStringLiteral(".service"));
    QVERIFY(service.open(QIODevice::ReadOnly));
    // Program and job file are each quoted, since systemd splits ExecStart at spaces. The --all
    // comes from the "all jobs" button checked above.
    QVERIFY(service.readAll().contains(
        QByteArray("ExecStart=\"/opt/corvalent/corvalent-run\" --all \"" + jobFile.toUtf8() + '"')));
    QCOMPARE(window.lstSchedules()->topLevelItemCount(), 1);
    const QTreeWidgetItem *row = window.lstSchedules()->topLevelItem(0);
    QCOMPARE(row->text(0), jobFile);
    QCOMPARE(row->text(1), QStringLiteral("Tue,Sat *-*-* 21:15:00"));
    // This is no Tuesday or Saturday at 21:15, so the column must show what the fake systemctl
    // answers and not a time worked out from the schedule.
    QCOMPARE(row->text(2), QStringLiteral("Thu 2030-01-03 02:30:00 UTC"));

    // Remove acts on the selected row and was disabled while the list was empty, so a row is made
    // current first.
    window.lstSchedules()->setCurrentItem(window.lstSchedules()->topLevelItem(0));
    QVERIFY(window.btnRemove()->isEnabled());
    window.btnRemove()->click();
    // No file of any kind may remain, so the service file has to go as well as the timer.
    QCOMPARE(QDir(units).entryList(QDir::Files), QStringList());
    QCOMPARE(window.lstSchedules()->topLevelItemCount(), 0);
    QCOMPARE(window.lblNote()->text(), QStringLiteral("Removed the schedule of ") + jobFile);
}

void TestScheduleAndPacking::scheduleWindowWithoutASessionShowsTheCrontabLine()
{
    QTemporaryDir work;
    const QString units = work.filePath(QStringLiteral("units"));
    FakeSystemctl fake(units);
    // Set before the window is made, so it finds no session from its first refresh on.
    fake.setSession(false);
    TfrmSchedule window(QStringLiteral("/opt/corvalent/corvalent-run"), units);
    window.setJobFile(work.filePath(QStringLiteral("home.zal")));
    window.refresh();
    QVERIFY(!window.btnSchedule()->isEnabled());
    QVERIFY(!window.edtCrontabLine()->isHidden());
    QVERIFY(window.lblNote()->text().startsWith(QStringLiteral("No systemd user session is running")));
    window.edtAt()->setTime(QTime(2, 30));
    // The line follows the time field without another refresh(). Cron puts the minute first, so
    // 02:30 becomes "30 2".
    QCOMPARE(window.edtCrontabLine()->text(),
        QStringLiteral("30 2 * * * /opt/corvalent/corvalent-run ") + work.filePath(QStringLiteral("home.zal")));
    window.cmbWhen()->setCurrentIndex(2);
    // The hourly choice ignores the time of day: the field is disabled and the 02:30 set above
    // gives way to minute 0 of every hour.
    QVERIFY(!window.edtAt()->isEnabled());
    QCOMPARE(window.edtCrontabLine()->text(),
        QStringLiteral("0 * * * * /opt/corvalent/corvalent-run ") + work.filePath(QStringLiteral("home.zal")));
    // A job file never saved has nothing to schedule.
    window.setJobFile(QString());
    QCOMPARE(window.edtCrontabLine()->text(), QString());
    // A name with a line break would give cron two entries: no line, and the reason.
    window.setJobFile(work.filePath(QStringLiteral("a\n* * * * * touch PWNED #.zal")));
    QCOMPARE(window.edtCrontabLine()->text(), QString());
    QVERIFY(window.edtCrontabLine()->isHidden());
    // Only a part is matched, because the note also tells why scheduling itself is not possible.
    QVERIFY2(window.lblNote()->text().contains(
                 QStringLiteral("No crontab line can be given either: the job file's name holds a line break")),
        qPrintable(window.lblNote()->text()));
    // A usable name must bring the line back, so the refusal may not outlast the name that caused
    // it.
    window.setJobFile(work.filePath(QStringLiteral("home.zal")));
    QVERIFY(!window.edtCrontabLine()->isHidden());
    QVERIFY(window.edtCrontabLine()->text().endsWith(work.filePath(QStringLiteral("home.zal"))));
}

void TestScheduleAndPacking::scheduleWindowShowsARefusalInPlaceOfTheCrontabLine()
{
    QTemporaryDir work;
    const QString units = work.filePath(QStringLiteral("units"));
    FakeSystemctl fake(units);
    fake.setSession(false);
    // The window's own choices always make a time systemd takes; a systemd-analyze that
    // refuses every time stands for one that would not.
    QFile analyze(fake.path(QStringLiteral("systemd-analyze")));
    QVERIFY(analyze.open(QIODevice::WriteOnly));
    // The script repeats its third argument, the calendar time, on standard error and ends with
    // status 1. Both must turn up in the note checked below.
    analyze.write("#!/bin/sh\necho \"Failed to parse calendar specification '$3': Invalid argument\" >&2\nexit 1\n");
    // Closed before it is run, as Linux refuses to execute a file that is still open for writing.
    analyze.close();
    QVERIFY(analyze.setPermissions(QFile::ReadOwner | QFile::ExeOwner));

    TfrmSchedule window(QStringLiteral("/usr/bin/corvalent-run"), units);
    window.setJobFile(work.filePath(QStringLiteral("home.zal")));
    window.refresh();
    QVERIFY(!window.btnSchedule()->isEnabled());
    // A refused time outweighs the missing session: the line is withheld, although the test above
    // gets one without a session.
    QVERIFY(window.edtCrontabLine()->isHidden());
    QCOMPARE(window.edtCrontabLine()->text(), QString());
    // No time was set in this test, so 02:00:00 is the window's own starting choice.
    QCOMPARE(window.lblNote()->text(),
        QStringLiteral("Not scheduled: \"*-*-* 02:00:00\" is not a time systemd understands (systemd-analyze "
                       "calendar ended with status 1: Failed to parse calendar specification '*-*-* 02:00:00': "
                       "Invalid argument)"));
    // Taken again, the time gets its line back.
    QVERIFY(analyze.remove());
    // The new time differs from 02:00, so the field reports a change and the window judges the
    // time again, this time without the refusing script.
    window.edtAt()->setTime(QTime(2, 30));
    QVERIFY(!window.edtCrontabLine()->isHidden());
    QCOMPARE(window.edtCrontabLine()->text(),
        QStringLiteral("30 2 * * * /usr/bin/corvalent-run ") + work.filePath(QStringLiteral("home.zal")));
    QVERIFY(window.lblNote()->text().startsWith(QStringLiteral("No systemd user session is running")));
}

QTEST_MAIN(TestScheduleAndPacking)
#include "tst_scheduleandpacking.moc"
