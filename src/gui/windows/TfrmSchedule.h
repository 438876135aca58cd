// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/schedule/TUserTimers.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QTreeWidget;

// Schedules the backups of a job file as systemd user timers, and lists and removes the
// schedules there are. Without a systemd user session it says so and shows the crontab
// line that does the same.
class TfrmSchedule : public QDialog
{
    Q_OBJECT

public:
    // `runner` is the corvalent-run that the schedules start.
    TfrmSchedule(const QString &runner, const QString &unitDirectory, QWidget *parent = nullptr);

    // The job file the window schedules; empty when the active file has not been saved.
    void setJobFile(const QString &jobFile);
    // Asks systemd again: whether there is a session, and the schedules with their next run.
    void refresh();

    QRadioButton *rbtCheckedJobs() const { return m_rbtCheckedJobs; }
    QRadioButton *rbtAllJobs() const { return m_rbtAllJobs; }
    QComboBox *cmbWhen() const { return m_cmbWhen; }
    QTimeEdit *edtAt() const { return m_edtAt; }
    QCheckBox *cbxWeekday(int day) const { return m_cbxWeekdays[day - 1]; }
    QPushButton *btnSchedule() const { return m_btnSchedule; }
    QTreeWidget *lstSchedules() const { return m_lstSchedules; }
    QPushButton *btnRemove() const { return m_btnRemove; }
    QLabel *lblNote() const { return m_lblNote; }
    QLineEdit *edtCrontabLine() const { return m_edtCrontabLine; }
    // The calendar expression the choices make.
    QString when() const;

private:
    void btnScheduleClick();
    void btnRemoveClick();
    void choicesChanged();

    QString m_runner;
    TUserTimers m_timers;
    QString m_jobFile;
    bool m_hasSession = false;
    QLabel *m_lblJobFile;
    QRadioButton *m_rbtCheckedJobs;
    QRadioButton *m_rbtAllJobs;
    QComboBox *m_cmbWhen;
    QTimeEdit *m_edtAt;
    QCheckBox *m_cbxWeekdays[7];
    QPushButton *m_btnSchedule;
    QTreeWidget *m_lstSchedules;
    QPushButton *m_btnRemove;
    QLabel *m_lblNote;
    QLineEdit *m_edtCrontabLine;
    QPushButton *m_btnClose;
};
