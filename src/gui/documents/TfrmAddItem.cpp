// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmAddItem.h"

#include "core/documents/JobText.h"
#include "core/queue/ArchiveCommandLine.h"
#include "gui/common/DialogParts.h"
#include "gui/common/TPrompts.h"
#include "gui/common/WindowCentring.h"
#include "gui/remote/TRemoteField.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Edits one backup job in a modal dialog. setRecord spreads a record over the widgets and record()
// reads them back; between the two the widgets hold the entries, with no second copy to keep in
// step. Sources come from the two add buttons or from files dropped on the window, and are put in
// double quotes by quoted() on their way into the list. Ok collects the warnings first and closes
// the dialog if there are none or the user agrees to save all the same.
QString quoted(const QString &path)
{
    return QLatin1Char('"') + path + QLatin1Char('"');
}

} // namespace

// The labels and boxes are made without a parent here; the layouts set on the dialog and the group
// box give them one, which then owns and deletes them.
TfrmAddItem::TfrmAddItem(TPrompts &prompts, QWidget *parent)
    : QDialog(parent)
    , m_prompts(prompts)
    , m_lblCaption(new QLabel(tr("Caption")))
    , m_edtCaption(new QLineEdit)
    , m_groupBox1(new QGroupBox(tr("Sources To Backup")))
    , m_btnAddFile(dialogButton(QStringLiteral("btnAddFile"), tr("Add File")))
    , m_btnAddDirectory(dialogButton(QStringLiteral("btnAddDirectory"), tr("Add Directory")))
    , m_btnRemoveItem(dialogButton(QStringLiteral("btnRemoveItem"), tr("Remove Item")))
    , m_lbxItemsForBackup(new QListWidget)
    , m_label1(new QLabel(tr("Destination Directory")))
    , m_edtDestinationFile(new QLineEdit)
    , m_btnBrowse(dialogButton(QStringLiteral("btnBrowse"), tr("Browse...")))
    , m_label2(new QLabel(tr("Exclude Files")))
    , m_edtExclude(new QLineEdit)
    , m_lblKeepArchives(new QLabel(tr("Keep the newest archives:")))
    , m_spnKeepArchives(new QSpinBox)
    , m_cbxBuildOnPrevious(new QCheckBox(tr("Build on the previous archive")))
    , m_lblCopyTo(new QLabel(tr("Also copy to:")))
    , m_remoteField(new TRemoteField)
    , m_btnCancel(dialogButton(QStringLiteral("btnCancel"), tr("Cancel")))
    , m_btnOk(dialogButton(QStringLiteral("btnOk"), tr("Ok")))
    , m_mnuClose(new QAction(this))
{
    setObjectName(QStringLiteral("frmAddItem"));
    setWindowTitle(tr("Add Backup Job"));
    setModal(true);
    setSizeGripEnabled(true);
    setAcceptDrops(true);
    resize(612, 381);

    m_edtCaption->setObjectName(QStringLiteral("edtCaption"));
    m_lbxItemsForBackup->setObjectName(QStringLiteral("lbxItemsForBackup"));
    m_lbxItemsForBackup->setSelectionMode(QAbstractItemView::SingleSelection);
    m_edtDestinationFile->setObjectName(QStringLiteral("edtDestinationFile"));
    m_edtExclude->setObjectName(QStringLiteral("edtExclude"));
    // Screen readers name each box after the label above it.
    m_lblCaption->setBuddy(m_edtCaption);
    m_label1->setBuddy(m_edtDestinationFile);
    m_label2->setBuddy(m_edtExclude);
    // The list has no label of its own, so it takes its accessible name from the title of the box
    // around it.
    m_lbxItemsForBackup->setAccessibleName(m_groupBox1->title());
    m_lblKeepArchives->setObjectName(QStringLiteral("lblKeepArchives"));
    m_spnKeepArchives->setObjectName(QStringLiteral("spnKeepArchives"));
    // The spin box shows its special text in place of its minimum, so the range has to start at 0
    // for "keep all" to stand there.
    m_spnKeepArchives->setRange(0, 9999);
    m_spnKeepArchives->setSpecialValueText(tr("0 (keep all)"));
    m_lblKeepArchives->setBuddy(m_spnKeepArchives);
    m_cbxBuildOnPrevious->setObjectName(QStringLiteral("cbxBuildOnPrevious"));
    m_cbxBuildOnPrevious->setToolTip(tr("Off: every backup of this job reads and packs every file again."));
    // The state a new job starts with; setRecord replaces it with the record's own.
    m_cbxBuildOnPrevious->setChecked(true);
    m_lblCopyTo->setObjectName(QStringLiteral("lblCopyTo"));
    m_lblCopyTo->setBuddy(m_remoteField->cbxRemote());
    m_remoteField->cbxRemote()->setAccessibleName(m_lblCopyTo->text());
    // Files dropped on an edit box are the dialog's to place, not text to insert.
    for (QLineEdit *edit : { m_edtCaption, m_edtDestinationFile, m_edtExclude })
        edit->setAcceptDrops(false);

    auto *sourceButtons = new QHBoxLayout;
    sourceButtons->addWidget(m_btnAddFile);
    sourceButtons->addWidget(m_btnAddDirectory);
    sourceButtons->addWidget(m_btnRemoveItem);
    sourceButtons->addStretch();
    auto *sources = new QVBoxLayout(m_groupBox1);
    sources->addLayout(sourceButtons);
    sources->addWidget(m_lbxItemsForBackup, 1);

    auto *destinationRow = new QHBoxLayout;
    destinationRow->addWidget(m_edtDestinationFile, 1);
    destinationRow->addWidget(m_btnBrowse);

    // Below the original rows, so that every one of them stays where it was.
    auto *keepRow = new QHBoxLayout;
    keepRow->addWidget(m_lblKeepArchives);
    keepRow->addWidget(m_spnKeepArchives);
    keepRow->addSpacing(24);
    keepRow->addWidget(m_cbxBuildOnPrevious);
    keepRow->addStretch();
    auto *copyRow = new QHBoxLayout;
    // Aligned to the top because the field beside it carries a hint that can wrap to several
    // lines.
    copyRow->addWidget(m_lblCopyTo, 0, Qt::AlignTop);
    copyRow->addWidget(m_remoteField, 1);

    auto *bottomButtons = new QHBoxLayout;
    bottomButtons->addStretch();
    bottomButtons->addWidget(m_btnCancel);
    bottomButtons->addWidget(m_btnOk);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblCaption);
    layout->addWidget(m_edtCaption);
    layout->addWidget(m_groupBox1, 1);
    layout->addWidget(m_label1);
    layout->addLayout(destinationRow);
    layout->addWidget(m_label2);
    layout->addWidget(m_edtExclude);
    layout->addLayout(keepRow);
    layout->addLayout(copyRow);
    layout->addLayout(bottomButtons);

    m_mnuClose->setObjectName(QStringLiteral("mnuClose"));
    m_mnuClose->setShortcut(QKeySequence(Qt::Key_Escape));
    m_mnuClose->setShortcutContext(Qt::WindowShortcut);
    // No menu shows this action; adding it to the dialog is what makes its shortcut work,
    // whichever box has the keyboard focus.
    addAction(m_mnuClose);

    connect(m_btnAddFile, &QPushButton::clicked, this, &TfrmAddItem::btnAddFileClick);
    connect(m_btnAddDirectory, &QPushButton::clicked, this, &TfrmAddItem::btnAddDirectoryClick);
    connect(m_btnRemoveItem, &QPushButton::clicked, this, &TfrmAddItem::btnRemoveItemClick);
    connect(m_btnBrowse, &QPushButton::clicked, this, &TfrmAddItem::btnBrowseClick);
    // Ok goes through btnOkClick so that the warnings are asked about first. Cancel and Escape
    // reject at once and ask nothing.
    connect(m_btnOk, &QPushButton::clicked, this, &TfrmAddItem::btnOkClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_mnuClose, &QAction::triggered, this, &QDialog::reject);
    // Listing the remotes can change how much room the field needs, so the rows are measured again
    // after it.
    connect(m_remoteField, &TRemoteField::remotesListed, this, &TfrmAddItem::growToFitRows);
}

// Starts from a fresh record, so anything not set here has its default value, even if the record
// given to setRecord held something else. The caption goes in as typed, not in the form that
// warnings() announces.
TJobNodeData TfrmAddItem::record() const
{
    TJobNodeData record;
    record.NodeType = ntJob;
    record.Caption = caption();
    record.ItemsToPack = JoinItemsToPack(itemsForBackup());
    record.DestinationDirectory = destination();
    record.ExcludeFileList = exclude();
    record.KeepArchives = keepArchives();
    record.BuildOnPrevious = buildOnPrevious();
    record.CopyTo = m_remoteField->text();
    return record;
}

// Splits the packed item text into one list row per item; record() joins the rows again with the
// matching function.
void TfrmAddItem::setRecord(const TJobNodeData &record)
{
    setCaption(record.Caption);
    setItemsForBackup(SplitItemsToPack(record.ItemsToPack));
    setDestination(record.DestinationDirectory);
    setExclude(record.ExcludeFileList);
    setKeepArchives(record.KeepArchives);
    setBuildOnPrevious(record.BuildOnPrevious);
    m_remoteField->setText(record.CopyTo);
}

QString TfrmAddItem::caption() const
{
    return m_edtCaption->text();
}

void TfrmAddItem::setCaption(const QString &caption)
{
    m_edtCaption->setText(caption);
}

// The rows are returned as they stand in the list, with the quotes that the buttons and drops put
// around a path.
QStringList TfrmAddItem::itemsForBackup() const
{
    QStringList items;
    for (int row = 0; row < m_lbxItemsForBackup->count(); ++row)
        items.append(m_lbxItemsForBackup->item(row)->text());
    return items;
}

void TfrmAddItem::setItemsForBackup(const QStringList &items)
{
    m_lbxItemsForBackup->clear();
    m_lbxItemsForBackup->addItems(items);
}

QString TfrmAddItem::destination() const
{
    return m_edtDestinationFile->text();
}

void TfrmAddItem::setDestination(const QString &destination)
{
    m_edtDestinationFile->setText(destination);
}

QString TfrmAddItem::exclude() const
{
    return m_edtExclude->text();
}

void TfrmAddItem::setExclude(const QString &exclude)
{
    m_edtExclude->setText(exclude);
}

int TfrmAddItem::keepArchives() const
{
    return m_spnKeepArchives->value();
}

// The spin box holds the value to its range: 12000 becomes 9999 and -1 becomes 0.
void TfrmAddItem::setKeepArchives(int count)
{
    m_spnKeepArchives->setValue(count);
}

// Gathers every finding instead of stopping at the first, so that the user sees them all in one
// question. It reads the boxes and changes none of them.
QStringList TfrmAddItem::warnings() const
{
    QStringList found;
    if (itemsForBackup().isEmpty())
        found << tr("The job has no sources: zip would have nothing to pack.");
    // This form serves the check and its message; the box keeps its own text. An existing file is
    // reported, while a folder that does not exist raises no warning.
    const QString folder = QDir::cleanPath(preparedDestinationText(destination()));
    // The quotes of a chosen folder are no folder.
    if (QString(destination()).remove(u'"').trimmed().isEmpty())
        found << tr("The job has no destination folder.");
    else if (const QFileInfo target(folder); target.exists() && !target.isDir())
        found << tr("The destination \"%1\" is a file, not a folder.").arg(folder);
    if (const QString problem = m_remoteField->problem(); !problem.isEmpty())
        found << problem;
    const QString entered = caption();
    const QString made = m_captionMaker ? m_captionMaker(entered) : entered;
    // Blanks around it go without a word.
    if (made != entered.trimmed()) {
        // Comparing the made caption with the cleaned one tells the reasons apart. Nothing left
        // after cleaning means there was no usable caption. If cleaning gives "Docs" but the maker
        // "Docs 2", the name was taken. If both agree, cleaning alone made the difference. The
        // taken case passes both names in one arg call, so that a percent sign and digit in the
        // first are not taken for a place marker.
        const QString cleaned = SanitizeName(entered);
        if (cleaned.isEmpty())
            found << tr("Caption changed to %1: a job needs a caption").arg(made);
        else if (made != cleaned)
            found << tr("Caption changed to %1: %2 exists").arg(made, cleaned);
        else
            found << tr("Caption changed to %1: a caption cannot hold \\ / : * ? < > | , \" or control characters")
                         .arg(made);
    }
    return found;
}

// The findings stand one to a line above the question. Any answer but Yes leaves the dialog open
// with its entries intact.
void TfrmAddItem::btnOkClick()
{
    const QStringList found = warnings();
    if (!found.isEmpty()
        && m_prompts.question(
               this, found.join(u'\n') + QStringLiteral("\n\n") + tr("Save the job all the same?"), false)
            != TPrompts::Answer::Yes)
        return;
    accept();
}

void TfrmAddItem::showEvent(QShowEvent *event)
{
    // Centred after the base class has handled the event, and again at each showing. Without a
    // parent there is no window to centre on and null is passed.
    QDialog::showEvent(event);
    centreWindow(this, parentWidget() ? parentWidget()->window() : nullptr);
}

void TfrmAddItem::growToFitRows()
{
    // The window's layout holds a wrapping hint to one line, so the buttons would cover a
    // longer one (as in some languages): its lines become its minimum, which grows the window.
    layout()->activate();
    QLabel *hint = m_remoteField->lblHint();
    // The number of lines depends on the hint's width, so the layout was activated above to make
    // that width current before it is measured.
    hint->setMinimumHeight(hint->heightForWidth(hint->width()));
    // Now, not after the two rounds of layout requests that would take it up to the window.
    m_remoteField->layout()->activate();
    // The outer layout comes last, as it needs the minimum that the field's own layout has just
    // worked out.
    layout()->activate();
}

void TfrmAddItem::btnAddFileClick()
{
    // An empty path means that no file was chosen, and the list stays as it is.
    const QString path = m_prompts.openFileName(this, {});
    if (!path.isEmpty())
        m_lbxItemsForBackup->addItem(quoted(path));
}

void TfrmAddItem::btnAddDirectoryClick()
{
    const QString path = m_prompts.directoryName(this, {});
    if (!path.isEmpty())
        m_lbxItemsForBackup->addItem(quoted(path));
}

void TfrmAddItem::btnRemoveItemClick()
{
    const QList<QListWidgetItem *> selected = m_lbxItemsForBackup->selectedItems();
    if (selected.isEmpty())
        return;
    // Deleting a list item also takes it out of its list, so no separate removal is needed. Single
    // selection makes the first entry the only one.
    delete selected.constFirst();
    // The list would choose the next entry by itself; the next removal needs a new choice.
    m_lbxItemsForBackup->selectionModel()->clear();
}

// The chosen folder replaces the whole text. It is put in quotes here, while a dropped path goes
// in without them, so code that reads the box has to cope with both forms.
void TfrmAddItem::btnBrowseClick()
{
    const QString path = m_prompts.directoryName(this, {});
    if (!path.isEmpty())
        m_edtDestinationFile->setText(quoted(path));
}

// Works in screen coordinates. A box that starts at x 100 and is 200 wide covers 100 to 299, and a
// drop at 300 is already outside.
bool TfrmAddItem::isOverDestination(const QPoint &screenPosition) const
{
    // Left and top edges belong to the box, right and bottom edges do not.
    const QPoint topLeft = m_edtDestinationFile->mapToGlobal(QPoint(0, 0));
    const QPoint bottomRight
        = m_edtDestinationFile->mapToGlobal(QPoint(m_edtDestinationFile->width(), m_edtDestinationFile->height()));
    return screenPosition.x() >= topLeft.x() && screenPosition.y() >= topLeft.y()
        && screenPosition.x() < bottomRight.x() && screenPosition.y() < bottomRight.y();
}

// The position is tested once for the whole drop. Of several paths dropped on the destination box
// the last one stays, since each replaces the one before; anywhere else each path gets its own
// row, even if the list already holds it.
void TfrmAddItem::FormDropFiles(const QStringList &paths, const QPoint &screenPosition)
{
    const bool ontoDestination = isOverDestination(screenPosition);
    for (const QString &path : paths) {
        if (ontoDestination)
            m_edtDestinationFile->setText(path);
        else
            m_lbxItemsForBackup->addItem(quoted(path));
    }
}

// A drag that is not accepted here never arrives as a drop, so text or other data without URLs is
// turned away at the window's edge.
void TfrmAddItem::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfrmAddItem::dropEvent(QDropEvent *event)
{
    // The event gives its position relative to the dialog, but isOverDestination compares screen
    // coordinates, so it is mapped first.
    FormDropFiles(droppedPaths(event->mimeData()), mapToGlobal(event->position().toPoint()));
    event->acceptProposedAction();
}

bool TfrmAddItem::buildOnPrevious() const
{
    return m_cbxBuildOnPrevious->isChecked();
}

void TfrmAddItem::setBuildOnPrevious(bool build)
{
    m_cbxBuildOnPrevious->setChecked(build);
}
