// SPDX-License-Identifier: GPL-3.0-or-later
// The job tree's marks from the run history and the schedules: what each job and group shows,
// the status bar's count, and how the marks follow runs of this window and of other programs.
// The history, the schedule's unit files and the job file are the test's own; the window's
// runs use the real zip.
#include "../support/AttentionSample.h"
#include "../support/TScriptedPrompts.h"
#include "JobRecord.h"
#include "core/documents/TJobDocument.h"
#include "core/history/TRunHistory.h"
#include "core/history/TRunRecorder.h"
#include "core/queue/TQueueModel.h"
#include "gui/documents/TJobDefinitionTree.h"
#include "gui/documents/TJobNodeDelegate.h"
#include "gui/documents/TTreeTabSheet.h"
#include "gui/history/TAttentionMonitor.h"
#include "gui/mainwindow/TfrmMainForm.h"
#include "gui/queue/TQueueRowDelegate.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <cstdio>

namespace {

// Upper bound in milliseconds for one wait, here 60 s. The waits return as soon as their signal or
// value arrives, so a generous bound costs time only when something fails.
constexpr int Timeout = 60000;

// The delegate's style for a cell, as it paints it.
class DelegateProbe : public TJobNodeDelegate
{
public:
    using TJobNodeDelegate::initStyleOption;
};

// QIcon has no comparison of its own, so both icons are rendered at 16 pixels and the images
// compared. Two separately made icons with the same picture therefore match.
bool sameIcon(const QIcon &a, const QIcon &b)
{
    // The null checks come first because two null icons would render to equal empty images, and a
    // missing icon would then pass as the expected one.
    return !a.isNull() && !b.isNull() && a.pixmap(16).toImage() == b.pixmap(16).toImage();
}

} // namespace

// Each test starts with its own folder, environment, queue and window, with the sample job file
// open and a first check completed. Tests then change the history, the schedule or the tree and
// read the marks back through the document's roles, the delegate and the status bar label.
class TestAttentionMarks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void marksFromTheHistory_data();
    void marksFromTheHistory();
    void groupsAndTheStatusBarCount();
    void marksFollowRunsOfOtherPrograms();
    void marksFollowTheWindowsOwnRuns();
    void watchingGoesOnWhenTheHistoryIsReplaced();
    void theCheckIsRepeatedHourly();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // The checks inside this helper leave only the helper when they fail. The test is marked as
    // failed, but its next lines still run.
    void append(const QString &caption, RunOutcome outcome, qint64 hoursAgo, const QString &status = {});
    // Waits for the next check of the window's monitor to have marked every document.
    void checkAndWait();
    // Looked up by caption at each use instead of being kept, since a plain QModelIndex is not
    // meant to outlive changes to the model.
    QModelIndex job(const QString &caption) const;
    // Needs an open tab: the active page is used without a null check.
    TJobDocument *document() const { return m_form->activePage()->document(); }

    // The declaration order matches the dependencies: the window is built from the prompts and the
    // queue, and all work in this folder. Implicit destruction would run in the same order as
    // cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TScriptedPrompts> m_prompts;
    std::unique_ptr<TQueueModel> m_queue;
    std::unique_ptr<TfrmMainForm> m_form;
    QString m_jobFile;
};

// The order matters. The environment and the sample files are in place before the window exists,
// so the first check, started at the end, already finds them.
void TestAttentionMarks::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Read by the monitor's history and the schedule lookup from now on.
    qputenv("XDG_STATE_HOME", QFile::encodeName(path(QStringLiteral("state"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("config"))));
    // The queue's program directory is this folder, and the packer is started there under the name
    // zip.exe. Where zip is not installed the looked-up path is empty, the link fails and the test
    // stops here.
    QVERIFY(QFile::link(QStandardPaths::findExecutable(QStringLiteral("zip")), path(QStringLiteral("zip.exe"))));
    m_jobFile = WriteAttentionSample(m_dir->path());
    QVERIFY(!m_jobFile.isEmpty());

    m_prompts = std::make_unique<TScriptedPrompts>();
    m_queue = std::make_unique<TQueueModel>();
    m_queue->setProgramDirectory(m_dir->path() + u'/');
    // As the program wires it.
    new TRunRecorder(m_queue.get());
    // The window takes the prompts and the queue by reference, so both must be made before it and
    // live longer than it.
    m_form = std::make_unique<TfrmMainForm>(*m_prompts, *m_queue, m_dir->path());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->OpenJobFile(m_jobFile);
    checkAndWait();
}

// Takes things down in the reverse order of init(), the window before the queue and prompts it
// refers to. It also runs after an init() that failed halfway, where resetting a pointer that is
// still null does nothing.
void TestAttentionMarks::cleanup()
{
    m_form.reset();
    m_queue.reset();
    m_prompts.reset();
    m_dir.reset();
}

void TestAttentionMarks::append(const QString &caption, RunOutcome outcome, qint64 hoursAgo, const QString &status)
{
    QVERIFY(AppendSampleRun(m_jobFile, caption, outcome, hoursAgo, status));
}

// The spy is connected before the check is asked for. wait() counts only signals that arrive after
// it was called, so this relies on the monitor reporting back through the event loop and not from
// within checkNow().
void TestAttentionMarks::checkAndWait()
{
    QSignalSpy checked(m_form->attentionMonitor(), &TAttentionMonitor::checked);
    m_form->attentionMonitor()->checkNow();
    QVERIFY(checked.wait(Timeout));
}

QModelIndex TestAttentionMarks::job(const QString &caption) const
{
    return document()->FindNodeByCaption(caption);
}

// The attention column holds the number a job contributes to its group: 1 when it is marked, 0
// when not. "Fine" shows that an icon alone is no mark, since it has the OK icon and still counts
// 0.
void TestAttentionMarks::marksFromTheHistory_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("attention");
    // The icon: "failed", "warning", "ok" or "" for none.
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("last run failed") << QStringLiteral("Failed") << 1 << QStringLiteral("failed")
                                     << QStringLiteral("did not start at ");
    QTest::newRow("scheduled and overdue") << QStringLiteral("Overdue") << 1 << QStringLiteral("warning")
                                           << QStringLiteral("Needs attention: overdue: no backup since");
    QTest::newRow("OK") << QStringLiteral("Fine") << 0 << QStringLiteral("ok") << QStringLiteral("Last backup: ");
    QTest::newRow("never run, not scheduled") << QStringLiteral("Unknown") << 0 << QString() << QString();
}

void TestAttentionMarks::marksFromTheHistory()
{
    QFETCH(QString, caption);
    QFETCH(int, attention);
    QFETCH(QString, icon);
    QFETCH(QString, toolTip);
    const QModelIndex index = job(caption);
    QVERIFY(index.isValid());
    QCOMPARE(index.data(TJobDocument::AttentionRole).toInt(), attention);
    const QString tip = index.data(Qt::ToolTipRole).toString();
    QVERIFY2(tip.contains(toolTip), qPrintable(tip));
    // Compares two truth values, so it checks both directions: "Failed" and "Overdue" must have
    // the phrase in their tooltip, "Fine" and "Unknown" must not.
    QCOMPARE(tip.contains(QStringLiteral("Needs attention")), attention > 0);
    if (!icon.isEmpty())
        QVERIFY2(tip.contains(QStringLiteral("Scheduled: daily")) == (caption != u"Unknown"), qPrintable(tip));

    DelegateProbe delegate;
    QStyleOptionViewItem option;
    // Takes font and palette from the real tree, so that the bold and colour checks below see what
    // the delegate changed on the tree's own look.
    option.initFrom(m_form->activePage()->Tree());
    option.widget = m_form->activePage()->Tree();
    delegate.initStyleOption(&option, index);
    // Every caption keeps the icon's place, so that they stand in line.
    QVERIFY(option.features & QStyleOptionViewItem::HasDecoration);
    QCOMPARE(option.font.bold(), attention > 0);
    if (icon == u"failed") {
        QVERIFY(sameIcon(option.icon, TQueueRowDelegate::outcomeIcon(pisError)));
        QCOMPARE(option.palette.color(QPalette::Text), TQueueRowDelegate::failedText());
    } else if (icon == u"warning") {
        QVERIFY(sameIcon(option.icon, TJobNodeDelegate::attentionIcon()));
    } else if (icon == u"ok") {
        QVERIFY(sameIcon(option.icon, TQueueRowDelegate::outcomeIcon(pisFinished)));
    } else {
        QVERIFY(option.icon.isNull());
    }
    // The failure colour belongs to failed jobs alone. An overdue job is bold and has the warning
    // icon, but keeps another text colour.
    if (icon != u"failed")
        QVERIFY(option.palette.color(QPalette::Text) != TQueueRowDelegate::failedText());
}

void TestAttentionMarks::groupsAndTheStatusBarCount()
{
    const QModelIndex daily = document()->FindNodeByCaption(QStringLiteral("Daily"));
    const QModelIndex other = document()->FindNodeByCaption(QStringLiteral("Other"));
    // The group's number is the sum over its jobs: "Failed" and "Overdue" give 1 each, "Fine"
    // gives 0.
    QCOMPARE(daily.data(TJobDocument::AttentionRole).toInt(), 2);
    QCOMPARE(other.data(TJobDocument::AttentionRole).toInt(), 0);
    DelegateProbe delegate;
    QStyleOptionViewItem option;
    option.widget = m_form->activePage()->Tree();
    delegate.initStyleOption(&option, daily);
    QVERIFY(sameIcon(option.icon, TJobNodeDelegate::attentionIcon()));
    // The group's tooltip counts the jobs inside.
    TJobDefinitionTree *tree = m_form->activePage()->Tree();
    const QPoint caption = tree->visualRect(daily).center();
    // The event goes straight to the viewport, as a resting mouse would cause it, so no pointer
    // has to be moved. It needs the position twice, in viewport and in screen coordinates.
    QHelpEvent help(QEvent::ToolTip, caption, tree->viewport()->mapToGlobal(caption));
    QApplication::sendEvent(tree->viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), TJobNodeDelegate::groupAttentionText(2));
    QVERIFY(TJobNodeDelegate::groupAttentionText(2).startsWith(QStringLiteral("2 job")));
    // The document counts marked jobs and not their groups: "Daily" shows 2 itself, yet the total
    // stays 2.
    QCOMPARE(document()->attentionCount(), 2);
    QVERIFY(m_form->lblAttention()->isVisible());
    QVERIFY2(
        m_form->lblAttention()->text().startsWith(QStringLiteral("2 job")), qPrintable(m_form->lblAttention()->text()));

    // A job moved out of the group takes its mark along.
    QCOMPARE(document()->moveNode(job(QStringLiteral("Failed")), other, TJobDocument::DropPosition::OnNode),
        TJobDocument::MoveResult::Moved);
    // The mark moves with the job, without a new check: "Daily" falls from 2 to 1 and "Other"
    // rises from 0 to 1.
    QCOMPARE(daily.data(TJobDocument::AttentionRole).toInt(), 1);
    QCOMPARE(document()->FindNodeByCaption(QStringLiteral("Other")).data(TJobDocument::AttentionRole).toInt(), 1);

    // Another tab, without marks, says nothing.
    m_form->actNewExecute();
    // The label speaks for the active tab, not for the sum of all tabs, so it hides although the
    // first document still has marked jobs.
    QVERIFY(!m_form->lblAttention()->isVisible());
}

void TestAttentionMarks::marksFollowRunsOfOtherPrograms()
{
    // A runner's run ends well: appended by another program, seen through the file's change.
    QSignalSpy checked(m_form->attentionMonitor(), &TAttentionMonitor::checked);
    // Zero hours ago makes this the job's newest run, which replaces the sample's failed one as
    // the deciding outcome. checkNow() is not called here, so the signal awaited next can come
    // only from the monitor's own watching.
    append(QStringLiteral("Failed"), RunOutcome::Ok, 0);
    QVERIFY(checked.wait(Timeout));
    QCOMPARE(job(QStringLiteral("Failed")).data(TJobDocument::AttentionRole).toInt(), 0);
    QCOMPARE(job(QStringLiteral("Failed")).data(TJobDocument::RunOutcomeRole).toInt(), int(RunOutcome::Ok));
    // One of the two marks is gone; "Overdue" still has its own.
    QCOMPARE(document()->attentionCount(), 1);
    QVERIFY2(
        m_form->lblAttention()->text().startsWith(QStringLiteral("1 job")), qPrintable(m_form->lblAttention()->text()));
}

void TestAttentionMarks::marksFollowTheWindowsOwnRuns()
{
    QSignalSpy checked(m_form->attentionMonitor(), &TAttentionMonitor::checked);
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    QVERIFY(!m_queue->AddJob(document(), job(QStringLiteral("Overdue")), QString()).isEmpty());
    QVERIFY(ended.wait(Timeout));
    QCOMPARE(m_queue->nodeData(0)->StatusCode, pisFinished);
    // The check may come before or after the signal for the end of the run. Asking whether the spy
    // holds anything covers both orders, while wait() would miss a check that had already been
    // reported.
    QTRY_VERIFY_WITH_TIMEOUT(!checked.isEmpty(), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(job(QStringLiteral("Overdue")).data(TJobDocument::AttentionRole).toInt(), 0, Timeout);
    QVERIFY(job(QStringLiteral("Overdue")).data(Qt::ToolTipRole).toString().contains(QStringLiteral("Last backup: ")));
    // The finished run clears "Overdue", so the count falls from 2 to 1 and "Failed" remains.
    QCOMPARE(document()->attentionCount(), 1);
}

void TestAttentionMarks::watchingGoesOnWhenTheHistoryIsReplaced()
{
    // The bound replaces the file by a shorter one through a rename; the watch goes on.
    const QString history = TRunHistory::defaultFileName();
    // The new history is prepared beside the old one, starting from a copy, so the other jobs keep
    // their runs when it takes the old one's place.
    QFile::copy(history, history + QStringLiteral(".new"));
    {
        TRunRecord record;
        record.jobFile = m_jobFile;
        record.caption = QStringLiteral("Fine");
        record.end = QDateTime::currentDateTime();
        record.outcome = RunOutcome::Failed;
        record.status = QStringLiteral("Finished: disk full");
        // The file closes at the end of this block, which writes its buffer out. The rename below
        // must not put a file in place that still lacks the record.
        QFile replacement(history + QStringLiteral(".new"));
        QVERIFY(replacement.open(QIODevice::Append));
        replacement.write(record.toLine());
    }
    // std::rename replaces an existing target in one step, which QFile::rename refuses to do. The
    // path then leads to a different file, so a watch tied to the old file alone would hear
    // nothing more.
    QCOMPARE(std::rename(QFile::encodeName(history + QStringLiteral(".new")).constData(),
                 QFile::encodeName(history).constData()),
        0);
    QTRY_COMPARE_WITH_TIMEOUT(job(QStringLiteral("Fine")).data(TJobDocument::AttentionRole).toInt(), 1, Timeout);
    // An append to the new file is seen as well.
    append(QStringLiteral("Fine"), RunOutcome::Ok, 0);
    QTRY_COMPARE_WITH_TIMEOUT(job(QStringLiteral("Fine")).data(TJobDocument::AttentionRole).toInt(), 0, Timeout);
}

void TestAttentionMarks::theCheckIsRepeatedHourly()
{
    // Found by its object name, so renaming the timer in the monitor breaks this test.
    const auto *timer = m_form->attentionMonitor()->findChild<QTimer *>(QStringLiteral("hourlyCheck"));
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 60 * 60 * 1000);
    // Without any run, a job falls behind its schedule as time passes: the check sees it.
    QVERIFY(!job(QStringLiteral("Fine")).data(TJobDocument::AttentionRole).toInt());
    // Rather than letting time pass, the schedule is tightened from daily to once an hour. The
    // last good run of "Fine" was recent enough for the first and is too old for the second, with
    // no new run in the history.
    QVERIFY(ScheduleSample(m_jobFile, QStringLiteral("*-*-* *:00:00")));
    checkAndWait();
    QCOMPARE(job(QStringLiteral("Fine")).data(TJobDocument::AttentionRole).toInt(), 1);
    QVERIFY(job(QStringLiteral("Fine"))
                .data(Qt::ToolTipRole)
                .toString()
                .contains(QStringLiteral("Scheduled: *-*-* *:00:00")));
}

QTEST_MAIN(TestAttentionMarks)
#include "tst_attentionmarks.moc"
