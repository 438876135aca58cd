// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/documents/TJobNodeData.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class TPrompts;
class TRemoteField;

// The job editor. Callers fill the four inputs before every showing (setRecord) and read
// them back after "Ok" (record); the dialog keeps no record of its own.
//
// "Ok" asks first when the job could not run as entered (no sources, no destination or one
// that is a file) or its caption had to be changed; "No" goes back to the inputs.
class TfrmAddItem : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAddItem(TPrompts &prompts, QWidget *parent = nullptr);

    // The inputs as a job record: the items joined into the ItemsToPack text.
    TJobNodeData record() const;
    // Fills the inputs from a job record; a blank record empties them.
    void setRecord(const TJobNodeData &record);

    QString caption() const;
    void setCaption(const QString &caption);
    QStringList itemsForBackup() const;
    void setItemsForBackup(const QStringList &items);
    QString destination() const;
    void setDestination(const QString &destination);
    QString exclude() const;
    void setExclude(const QString &exclude);
    // 0 keeps every archive.
    int keepArchives() const;
    void setKeepArchives(int count);
    // Repeat runs build on the job's previous archive (on unless the job turns it off).
    bool buildOnPrevious() const;
    void setBuildOnPrevious(bool build);

    // The caption a job entered as `text` gets in its job file (cleaned, numbered when taken).
    using CaptionMaker = std::function<QString(const QString &text)>;
    // Set by the callers before every showing; unset, captions count as taken as entered.
    void setCaptionMaker(CaptionMaker maker) { m_captionMaker = std::move(maker); }
    // What "Ok" warns about for the inputs as they are; empty when nothing.
    QStringList warnings() const;
    // "Ok": closes with the result OK, after asking about the warnings if there are any.
    void btnOkClick();

    // Each path in turn: onto the destination box when `screenPosition` lies over it
    // (unquoted, the last one stays), else appended to the sources in double quotes.
    void FormDropFiles(const QStringList &paths, const QPoint &screenPosition);

    QLineEdit *edtCaption() const { return m_edtCaption; }
    QListWidget *lbxItemsForBackup() const { return m_lbxItemsForBackup; }
    QLineEdit *edtDestinationFile() const { return m_edtDestinationFile; }
    QLineEdit *edtExclude() const { return m_edtExclude; }
    QSpinBox *spnKeepArchives() const { return m_spnKeepArchives; }
    QCheckBox *cbxBuildOnPrevious() const { return m_cbxBuildOnPrevious; }
    TRemoteField *remoteField() const { return m_remoteField; }
    QPushButton *btnAddFile() const { return m_btnAddFile; }
    QPushButton *btnAddDirectory() const { return m_btnAddDirectory; }
    QPushButton *btnRemoveItem() const { return m_btnRemoveItem; }
    QPushButton *btnBrowse() const { return m_btnBrowse; }
    QPushButton *btnOk() const { return m_btnOk; }
    QPushButton *btnCancel() const { return m_btnCancel; }

protected:
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void growToFitRows();
    void btnAddFileClick();
    void btnAddDirectoryClick();
    void btnRemoveItemClick();
    void btnBrowseClick();
    bool isOverDestination(const QPoint &screenPosition) const;

    TPrompts &m_prompts;
    CaptionMaker m_captionMaker;
    QLabel *m_lblCaption;
    QLineEdit *m_edtCaption;
    QGroupBox *m_groupBox1;
    QPushButton *m_btnAddFile;
    QPushButton *m_btnAddDirectory;
    QPushButton *m_btnRemoveItem;
    QListWidget *m_lbxItemsForBackup;
    QLabel *m_label1;
    QLineEdit *m_edtDestinationFile;
    QPushButton *m_btnBrowse;
    QLabel *m_label2;
    QLineEdit *m_edtExclude;
    QLabel *m_lblKeepArchives;
    QSpinBox *m_spnKeepArchives;
    QCheckBox *m_cbxBuildOnPrevious;
    QLabel *m_lblCopyTo;
    TRemoteField *m_remoteField;
    QPushButton *m_btnCancel;
    QPushButton *m_btnOk;
    QAction *m_mnuClose;
};
