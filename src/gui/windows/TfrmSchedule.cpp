// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmSchedule.h"

#include "core/schedule/ScheduleUnits.h"
#include "gui/common/DialogParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

using ScheduleUnits::TScheduleChoice;

namespace {

// Lets the user choose jobs and times for a job file, hands them to systemd user timers, and
// offers a crontab line when no user session is found. Changes to the choices end in
// choicesChanged(), which derives the enabled buttons, the note and the crontab line from the
// widgets, the job file and the session flag. refresh() renews that flag and the list, then calls
// it too. The click handlers change a timer, refresh, and put their own message back afterwards.
// The sentence returned here is shown to the user and also serves as the prefix by which a
// no-session note is recognised later.
QString noSession()
{
    return TfrmSchedule::tr("No systemd user session is running, so nothing can be scheduled from here.");
}

} // namespace

TfrmSchedule::TfrmSchedule(const QString &runner, const QString &unitDirectory, QWidget *parent)
    : QDialog(parent)
    , m_runner(runner)
    , m_timers(unitDirectory)
    , m_lblJobFile(new QLabel)
    , m_rbtCheckedJobs(new QRadioButton(tr("The checked jobs")))
    , m_rbtAllJobs(new QRadioButton(tr("All jobs")))
    , m_cmbWhen(new QComboBox)
    , m_edtAt(new QTimeEdit(QTime(2, 0)))
    , m_btnSchedule(dialogButton(QStringLiteral("btnSchedule"), tr("Schedule")))
    , m_lstSchedules(new QTreeWidget)
    , m_btnRemove(dialogButton(QStringLiteral("btnRemove"), tr("Remove")))
    , m_lblNote(new QLabel)
    , m_edtCrontabLine(new QLineEdit)
    , m_btnClose(dialogButton(QStringLiteral("btnClose"), tr("Close")))
{
    setObjectName(QStringLiteral("frmSchedule"));
    setWindowTitle(tr("Schedule"));
    setModal(true);
    setSizeGripEnabled(true);
    resize(620, 440);

    m_lblJobFile->setObjectName(QStringLiteral("lblJobFile"));
    m_lblJobFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_rbtCheckedJobs->setObjectName(QStringLiteral("rbtCheckedJobs"));
    m_rbtAllJobs->setObjectName(QStringLiteral("rbtAllJobs"));
    m_rbtCheckedJobs->setChecked(true);
    auto *which = new QHBoxLayout;
    which->addWidget(m_rbtCheckedJobs);
    which->addWidget(m_rbtAllJobs);
    which->addStretch();

    m_cmbWhen->setObjectName(QStringLiteral("cmbWhen"));
    // The kind of schedule is kept as item data; when() and choicesChanged() read it from there,
    // so the order of the entries is free.
    m_cmbWhen->addItem(tr("Every day"), TScheduleChoice::EveryDay);
    m_cmbWhen->addItem(tr("On these weekdays"), TScheduleChoice::OnWeekdays);
    m_cmbWhen->addItem(tr("Every hour"), TScheduleChoice::EveryHour);
    m_edtAt->setObjectName(QStringLiteral("edtAt"));
    m_edtAt->setAccessibleName(tr("Time of day"));
    m_edtAt->setDisplayFormat(QStringLiteral("HH:mm"));
    auto *when = new QHBoxLayout;
    when->addWidget(m_cmbWhen);
    auto *lblAt = new QLabel(tr("at"));
    when->addWidget(lblAt);
    when->addWidget(m_edtAt);
    when->addStretch();
    auto *days = new QHBoxLayout;
    // Named in the program's language; the timer gets systemd's own names.
    for (int day = 1; day <= 7; ++day) {
        // QLocale counts days from 1 for Monday to 7 for Sunday, while the array starts at 0,
        // hence day - 1 here and in when().
        m_cbxWeekdays[day - 1] = new QCheckBox(QLocale().dayName(day, QLocale::ShortFormat));
        m_cbxWeekdays[day - 1]->setObjectName(QStringLiteral("cbxWeekday%1").arg(day));
        // Monday to Friday start out ticked.
        m_cbxWeekdays[day - 1]->setChecked(day <= 5);
        days->addWidget(m_cbxWeekdays[day - 1]);
    }
    days->addStretch();

    auto *form = new QFormLayout;
    form->addRow(tr("Job file:"), m_lblJobFile);
    form->addRow(tr("Back up:"), which);
    form->addRow(tr("When:"), when);
    form->addRow(QString(), days);
    auto *scheduleRow = new QHBoxLayout;
    scheduleRow->addStretch();
    scheduleRow->addWidget(m_btnSchedule);

    m_lstSchedules->setObjectName(QStringLiteral("lstSchedules"));
    m_lstSchedules->setAccessibleName(tr("Schedules"));
    m_lstSchedules->setRootIsDecorated(false);
    m_lstSchedules->setHeaderLabels({ tr("Job file"), tr("When"), tr("Next run") });
    m_lstSchedules->header()->setStretchLastSection(true);
    m_lstSchedules->setColumnWidth(0, 260);
    m_lstSchedules->setColumnWidth(1, 150);
    auto *removeRow = new QHBoxLayout;
    removeRow->addStretch();
    removeRow->addWidget(m_btnRemove);

    m_lblNote->setObjectName(QStringLiteral("lblNote"));
    m_lblNote->setWordWrap(true);
    m_edtCrontabLine->setObjectName(QStringLiteral("edtCrontabLine"));
    m_edtCrontabLine->setAccessibleName(tr("Crontab line"));
    m_edtCrontabLine->setReadOnly(true);

    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(m_btnClose);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(scheduleRow);
    layout->addWidget(new QLabel(tr("Schedules:")));
    layout->addWidget(m_lstSchedules, 1);
    layout->addLayout(removeRow);
    layout->addWidget(m_lblNote);
    layout->addWidget(m_edtCrontabLine);
    layout->addLayout(closeRow);

    connect(m_cmbWhen, &QComboBox::currentIndexChanged, this, &TfrmSchedule::choicesChanged);
    connect(m_edtAt, &QTimeEdit::timeChanged, this, &TfrmSchedule::choicesChanged);
    // Watching one of the two radio buttons is enough: they exclude each other, so choosing either
    // one toggles this one.
    connect(m_rbtAllJobs, &QRadioButton::toggled, this, &TfrmSchedule::choicesChanged);
    for (QCheckBox *day : m_cbxWeekdays)
        connect(day, &QCheckBox::toggled, this, &TfrmSchedule::choicesChanged);
    // The Remove button depends on there being a current row, so a change of row has to update the
    // states as well.
    connect(m_lstSchedules, &QTreeWidget::currentItemChanged, this, &TfrmSchedule::choicesChanged);
    connect(m_btnSchedule, &QPushButton::clicked, this, &TfrmSchedule::btnScheduleClick);
    connect(m_btnRemove, &QPushButton::clicked, this, &TfrmSchedule::btnRemoveClick);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // Brings the states in line with the initial choices. The session flag is still false at this
    // point, so the window behaves as if there were no session until refresh() has asked.
    choicesChanged();
}

// The path is made absolute so that it does not depend on this program's working directory when a
// timer or cron starts the run. An empty name stays empty, which choicesChanged() takes as nothing
// to schedule.
void TfrmSchedule::setJobFile(const QString &jobFile)
{
    m_jobFile = jobFile.isEmpty() ? QString() : QFileInfo(jobFile).absoluteFilePath();
    m_lblJobFile->setText(m_jobFile.isEmpty() ? tr("(save the job file first)") : m_jobFile);
    choicesChanged();
}

QString TfrmSchedule::when() const
{
    TScheduleChoice choice;
    choice.kind = TScheduleChoice::Kind(m_cmbWhen->currentData().toInt());
    choice.at = m_edtAt->time();
    // The ticked days are collected in ascending order, whichever kind is chosen; the kind is
    // passed along with them.
    for (int day = 1; day <= 7; ++day) {
        if (m_cbxWeekdays[day - 1]->isChecked())
            choice.weekdays << day;
    }
    return choice.calendarExpression();
}

void TfrmSchedule::refresh()
{
    QString why;
    // Asked before the list is rebuilt, because choicesChanged() relies on the flag and can run
    // while the rows change.
    m_hasSession = m_timers.hasSession(&why);
    m_lstSchedules->clear();
    for (const TUserTimers::TSchedule &schedule : m_timers.schedules()) {
        auto *row = new QTreeWidgetItem(m_lstSchedules,
            { schedule.jobFile, schedule.when, schedule.nextRun.isEmpty() ? QStringLiteral("-") : schedule.nextRun });
        // The unit name is kept out of sight on the row. btnRemoveClick() needs it to name the
        // timer, which the visible texts do not do.
        row->setData(0, Qt::UserRole, schedule.unit);
    }
    choicesChanged();
}

// Derives everything from the current state, so it can be called at any time and in any order.
// With a session it returns early; without one it goes on to explain why or to give the crontab
// line.
void TfrmSchedule::choicesChanged()
{
    const bool weekdays = m_cmbWhen->currentData().toInt() == TScheduleChoice::OnWeekdays;
    const bool hourly = m_cmbWhen->currentData().toInt() == TScheduleChoice::EveryHour;
    bool anyDay = false;
    for (QCheckBox *day : m_cbxWeekdays) {
        // Days switched off here keep their ticks, so returning to the weekday choice brings the
        // earlier selection back.
        day->setEnabled(weekdays);
        anyDay = anyDay || day->isChecked();
    }
    m_edtAt->setEnabled(!hourly);
    // Days count only for the weekday choice: with none ticked, "Every day" is complete but "On
    // these weekdays" is not. The checks below are skipped while the choices are incomplete.
    const bool complete = !m_jobFile.isEmpty() && (!weekdays || anyDay);
    m_btnSchedule->setEnabled(m_hasSession && complete);
    m_btnRemove->setEnabled(m_lstSchedules->currentItem() != nullptr);
    // Just a note beginning with the no-session sentence is cleared here, so the result of
    // scheduling or removing stays readable while the user changes the choices.
    if (m_hasSession) {
        if (m_lblNote->text().startsWith(noSession()))
            m_lblNote->clear();
        m_edtCrontabLine->hide();
        return;
    }
    // A line break in a name would make two crontab entries of one line: no line then.
    const QString unfit = complete ? ScheduleUnits::crontabUnfit(when(), m_runner, m_jobFile) : QString();
    if (!unfit.isEmpty()) {
        m_lblNote->setText(noSession() + u' ' + tr("No crontab line can be given either: %1.").arg(unfit));
        m_edtCrontabLine->clear();
        m_edtCrontabLine->hide();
        return;
    }
    // The line is checked as a timer would be: a refused time gets its reason, not a line.
    if (const QString refused = complete ? TUserTimers::calendarRefusal(when()) : QString(); !refused.isEmpty()) {
        m_lblNote->setText(tr("Not scheduled: %1").arg(refused));
        m_edtCrontabLine->clear();
        m_edtCrontabLine->hide();
        return;
    }
    m_lblNote->setText(noSession() + u' ' + tr("This line in your crontab (crontab -e) runs the same backups:"));
    // With incomplete choices the field is shown empty, so no line can be copied that lacks a job
    // file or days.
    m_edtCrontabLine->setText(
        complete ? ScheduleUnits::crontabLine(when(), m_runner, m_jobFile, m_rbtAllJobs->isChecked()) : QString());
    m_edtCrontabLine->show();
}

void TfrmSchedule::btnScheduleClick()
{
    QString error;
    if (m_timers.schedule(m_runner, m_jobFile, when(), m_rbtAllJobs->isChecked(), &error)) {
        const QString unit = ScheduleUnits::unitName(m_jobFile);
        m_lblNote->setText(tr("Scheduled. The runs' output: journalctl --user -u %1.service").arg(unit));
    } else {
        m_lblNote->setText(tr("Not scheduled: ") + error);
    }
    // refresh() ends in choicesChanged(), which without a session writes its own note. The message
    // is saved and put back so that the outcome of the click is what the user sees.
    const QString note = m_lblNote->text();
    refresh();
    m_lblNote->setText(note);
}

void TfrmSchedule::btnRemoveClick()
{
    const QTreeWidgetItem *row = m_lstSchedules->currentItem();
    if (!row)
        return;
    QString error;
    const bool removed = m_timers.unschedule(row->data(0, Qt::UserRole).toString(), &error);
    // The message is built before refresh(), which clears the list and deletes the row; reading
    // row after that would use a dangling pointer.
    const QString note = removed ? tr("Removed the schedule of ") + row->text(0) : tr("Not removed: ") + error;
    refresh();
    m_lblNote->setText(note);
}
