#pragma once

#include "gui/common/TBoundedSpinEdit.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The two program settings, one page each, chosen in a tree on the left. The caller sets
// the values before showing the dialog and takes them back after "Ok".
class TfrmOptions : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmOptions(QWidget *parent = nullptr);

    bool showBackupConsole() const;
    void setShowBackupConsole(bool show);
    // 1 to 100; other values are brought to the nearer bound.
    // Beyond the original options: zip tests each archive it writes.
    bool testArchives() const;
    void setTestArchives(bool test);
    int countOfProcessesAtOnce() const;
    void setCountOfProcessesAtOnce(int count);

    QTreeWidget *TreeView1() const { return m_treeView1; }
    QLabel *pnlCaption() const { return m_pnlCaption; }
    QStackedWidget *PageControl1() const { return m_pageControl1; }
    QWidget *tabGeneral() const { return m_tabGeneral; }
    QWidget *TabBackupEngine() const { return m_tabBackupEngine; }
    QCheckBox *cbxShowBackupConsole() const { return m_cbxShowBackupConsole; }
    QCheckBox *cbxTestArchives() const { return m_cbxTestArchives; }
    TBoundedSpinEdit *spnRunnigThreadsAtOnce() const { return m_spnRunnigThreadsAtOnce; }
    QPushButton *btnOk() const { return m_btnOk; }
    QPushButton *btnCancel() const { return m_btnCancel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void TreeView1Change(QTreeWidgetItem *current);
    void btnOkClick();

    QTreeWidget *m_treeView1;
    QLabel *m_pnlCaption;
    QStackedWidget *m_pageControl1;
    QWidget *m_tabGeneral;
    QWidget *m_tabBackupEngine;
    QCheckBox *m_cbxShowBackupConsole;
    QCheckBox *m_cbxTestArchives;
    TBoundedSpinEdit *m_spnRunnigThreadsAtOnce;
    QPushButton *m_btnCancel;
    QPushButton *m_btnOk;
};
