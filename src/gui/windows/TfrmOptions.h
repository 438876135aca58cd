// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/hooks/TBackupHooks.h"
#include "gui/common/TBoundedSpinEdit.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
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
    // zip's -n with the suffix list of the settings.
    bool storeCompressed() const;
    void setStoreCompressed(bool store);
    // 1 (Fastest), 6 (Normal) or 9 (Smallest); any other value shows as Normal.
    int compressionLevel() const;
    void setCompressionLevel(int level);
    // Days after which a run reads every file again instead of building on the previous
    // archive; 0: always builds on it.
    int fullReadAfterDays() const;
    void setFullReadAfterDays(int days);
    // The language code ("" for the system's), from the settings; a change takes effect at
    // the next start.
    QString language() const;
    void setLanguage(const QString &code);
    // The commands run before and after each backup, as typed.
    TBackupHooks hooks() const;
    void setHooks(const TBackupHooks &hooks);

    QTreeWidget *TreeView1() const { return m_treeView1; }
    QLabel *pnlCaption() const { return m_pnlCaption; }
    QStackedWidget *PageControl1() const { return m_pageControl1; }
    QWidget *tabGeneral() const { return m_tabGeneral; }
    QWidget *TabBackupEngine() const { return m_tabBackupEngine; }
    QCheckBox *cbxShowBackupConsole() const { return m_cbxShowBackupConsole; }
    QCheckBox *cbxTestArchives() const { return m_cbxTestArchives; }
    TBoundedSpinEdit *spnRunnigThreadsAtOnce() const { return m_spnRunnigThreadsAtOnce; }
    QCheckBox *cbxStoreCompressed() const { return m_cbxStoreCompressed; }
    QComboBox *cmbCompressionLevel() const { return m_cmbCompressionLevel; }
    TBoundedSpinEdit *spnFullReadAfterDays() const { return m_spnFullReadAfterDays; }
    QComboBox *cmbLanguage() const { return m_cmbLanguage; }
    QLabel *lblLanguageRestart() const { return m_lblLanguageRestart; }
    QLineEdit *edtRunBeforeBackup() const { return m_edtRunBeforeBackup; }
    QLineEdit *edtRunAfterBackup() const { return m_edtRunAfterBackup; }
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
    QCheckBox *m_cbxStoreCompressed;
    QComboBox *m_cmbCompressionLevel;
    TBoundedSpinEdit *m_spnFullReadAfterDays;
    QComboBox *m_cmbLanguage;
    QLabel *m_lblLanguageRestart;
    QString m_languageShown;
    QLineEdit *m_edtRunBeforeBackup;
    QLineEdit *m_edtRunAfterBackup;
    QPushButton *m_btnCancel;
    QPushButton *m_btnOk;
};
