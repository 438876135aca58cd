// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmOptions.h"

#include "core/common/ProgramSettings.h"
#include "core/language/Translations.h"

#include "gui/common/DialogParts.h"
#include "gui/common/TBoundedSpinEdit.h"
#include "gui/common/WindowCentring.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Each tree entry names the page it shows.
constexpr int PageRole = Qt::UserRole + 1;

} // namespace

// Builds a modal settings dialog of two pages and moves values between the caller and the widgets.
// The widgets themselves hold the values: setters fill them, getters read them back, and nothing
// here saves them. Each show returns to the first page through TreeView1Change(), which keeps page
// and caption in step with the tree. Ok first settles numbers still being typed, then accepts, so
// the getters are current when the caller reads them. One value is kept beside the widgets: the
// language last set by the caller, against which a new choice is compared to show the restart
// hint.
TfrmOptions::TfrmOptions(QWidget *parent)
    : QDialog(parent)
    , m_treeView1(new QTreeWidget)
    , m_pnlCaption(new QLabel)
    , m_pageControl1(new QStackedWidget)
    , m_tabGeneral(new QWidget)
    , m_tabBackupEngine(new QWidget)
    , m_cbxShowBackupConsole(new QCheckBox(tr("Show console while backuping")))
    , m_cbxTestArchives(new QCheckBox(tr("Test each archive after packing")))
    , m_spnRunnigThreadsAtOnce(new TBoundedSpinEdit)
    , m_cbxStoreCompressed(new QCheckBox(tr("Store files that are already compressed as they are")))
    , m_cmbCompressionLevel(new QComboBox)
    , m_spnFullReadAfterDays(new TBoundedSpinEdit)
    , m_cmbLanguage(new QComboBox)
    , m_lblLanguageRestart(new QLabel(tr("The language changes when the program is started again.")))
    , m_edtRunBeforeBackup(new QLineEdit)
    , m_edtRunAfterBackup(new QLineEdit)
    , m_btnCancel(dialogButton(QStringLiteral("btnCancel"), tr("Cancel")))
    , m_btnOk(dialogButton(QStringLiteral("btnOk"), tr("Ok")))
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(tr("Options"));
    setModal(true);
    setSizeGripEnabled(true);
    resize(570, 363);

    m_treeView1->setObjectName(QStringLiteral("TreeView1"));
    m_treeView1->setAccessibleName(tr("Option pages"));
    m_treeView1->setHeaderHidden(true);
    m_treeView1->setRootIsDecorated(false);
    m_treeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_treeView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_treeView1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Provisional: the width is set again once the entries exist and their captions can be
    // measured.
    m_treeView1->setFixedWidth(121);
    m_treeView1->setStyleSheet(QStringLiteral("QTreeView::item { height: 15px; }"));

    m_pnlCaption->setObjectName(QStringLiteral("pnlCaption"));
    m_pnlCaption->setFixedHeight(31);
    m_pnlCaption->setAutoFillBackground(true);
    // A label does not paint its own background by default, so the Window colour changed here
    // shows through the auto fill switched on above. The palette is a copy and has no effect until
    // it is set back.
    QPalette captionColours = m_pnlCaption->palette();
    captionColours.setColor(QPalette::Window, captionColours.color(QPalette::Dark));
    m_pnlCaption->setPalette(captionColours);
    QFont captionFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    captionFont.setBold(true);
    m_pnlCaption->setFont(captionFont);
    m_pnlCaption->setContentsMargins(6, 0, 6, 0);

    m_tabGeneral->setObjectName(QStringLiteral("tabGeneral"));
    m_cbxShowBackupConsole->setObjectName(QStringLiteral("cbxShowBackupConsole"));
    // A layout made on a page reparents the widgets added to it, so those created without a parent
    // in the initializer list become owned by the page. The pages in turn go to the stack, and the
    // stack to the dialog.
    auto *general = new QVBoxLayout(m_tabGeneral);
    general->addWidget(m_cbxShowBackupConsole);
    m_cbxTestArchives->setObjectName(QStringLiteral("cbxTestArchives"));
    general->addWidget(m_cbxTestArchives);
    // Beyond the original options: the user's own commands around each backup.
    general->addSpacing(12);
    auto *commands = new QFormLayout;
    m_edtRunBeforeBackup->setObjectName(QStringLiteral("edtRunBeforeBackup"));
    m_edtRunAfterBackup->setObjectName(QStringLiteral("edtRunAfterBackup"));
    for (QLineEdit *edit : { m_edtRunBeforeBackup, m_edtRunAfterBackup }) {
        edit->setPlaceholderText(tr("program and arguments"));
        edit->setClearButtonEnabled(true);
    }
    commands->addRow(tr("Run before each backup:"), m_edtRunBeforeBackup);
    commands->addRow(tr("Run after each backup:"), m_edtRunAfterBackup);
    general->addLayout(commands);
    auto *lblCommandsHint = new QLabel(
        tr("Started directly, without a shell: blanks separate the words, double quotes keep a word with blanks "
           "together. A failing command before a backup stops that job. Each gets CORVALENT_CAPTION, "
           "CORVALENT_JOB_FILE, CORVALENT_ARCHIVE, and after the backup CORVALENT_OUTCOME (ok, failed, not-started, "
           "aborted) and CORVALENT_STATUS."));
    lblCommandsHint->setObjectName(QStringLiteral("lblCommandsHint"));
    lblCommandsHint->setWordWrap(true);
    lblCommandsHint->setForegroundRole(QPalette::PlaceholderText);
    general->addWidget(lblCommandsHint);
    // Beyond the original options: the language, the system's unless one is chosen.
    general->addSpacing(12);
    auto *languageRow = new QHBoxLayout;
    auto *lblLanguage = new QLabel(tr("&Language:"));
    lblLanguage->setObjectName(QStringLiteral("lblLanguage"));
    // The buddy makes the label's mnemonic move the focus to the combo box.
    lblLanguage->setBuddy(m_cmbLanguage);
    m_cmbLanguage->setObjectName(QStringLiteral("cmbLanguage"));
    // Each entry carries its language code as item data. language() reads that data and
    // setLanguage() searches it, so the names shown can change freely.
    m_cmbLanguage->addItem(tr("System language"), QString());
    for (const Translations::Language &language : Translations::offered())
        m_cmbLanguage->addItem(language.name, language.code);
    languageRow->addWidget(lblLanguage);
    languageRow->addWidget(m_cmbLanguage);
    languageRow->addStretch();
    general->addLayout(languageRow);
    m_lblLanguageRestart->setObjectName(QStringLiteral("lblLanguageRestart"));
    m_lblLanguageRestart->setWordWrap(true);
    m_lblLanguageRestart->setVisible(false);
    general->addWidget(m_lblLanguageRestart);
    general->addStretch();

    m_tabBackupEngine->setObjectName(QStringLiteral("TabBackupEngine"));
    m_spnRunnigThreadsAtOnce->setObjectName(QStringLiteral("spnRunnigThreadsAtOnce"));
    m_spnRunnigThreadsAtOnce->setRange(
        TProgramSettings::MinCountOfProcessesAtOnce, TProgramSettings::MaxCountOfProcessesAtOnce);
    m_spnRunnigThreadsAtOnce->setSingleStep(1);
    auto *engine = new QVBoxLayout(m_tabBackupEngine);
    auto *lblThreadsCount = new QLabel(tr("Count of threads running at once:"));
    lblThreadsCount->setObjectName(QStringLiteral("lblThreadsCount"));
    engine->addWidget(lblThreadsCount);
    engine->addWidget(m_spnRunnigThreadsAtOnce, 0, Qt::AlignLeft);
    // Beyond the original options, below them: how zip packs.
    engine->addSpacing(12);
    m_cbxStoreCompressed->setObjectName(QStringLiteral("cbxStoreCompressed"));
    engine->addWidget(m_cbxStoreCompressed);
    auto *lblCompressionLevel = new QLabel(tr("Compression:"));
    lblCompressionLevel->setObjectName(QStringLiteral("lblCompressionLevel"));
    lblCompressionLevel->setBuddy(m_cmbCompressionLevel);
    m_cmbCompressionLevel->setObjectName(QStringLiteral("cmbCompressionLevel"));
    // The level travels as item data, so the order and the translated captions of these entries do
    // not affect what compressionLevel() returns.
    m_cmbCompressionLevel->addItem(tr("Fastest"), TProgramSettings::FastestLevel);
    m_cmbCompressionLevel->addItem(tr("Normal"), TProgramSettings::NormalLevel);
    m_cmbCompressionLevel->addItem(tr("Smallest"), TProgramSettings::SmallestLevel);
    // The defaults until the caller sets the values.
    setStoreCompressed(true);
    // Has to follow the addItem() calls, because the setter looks the level up among the entries.
    setCompressionLevel(TProgramSettings::NormalLevel);
    auto *levelRow = new QHBoxLayout;
    levelRow->addWidget(lblCompressionLevel);
    levelRow->addWidget(m_cmbCompressionLevel);
    levelRow->addStretch();
    engine->addLayout(levelRow);
    // Repeat runs take unchanged files from the job's previous archive; now and then every
    // file is read again, since zip knows a change only by a file's size and time.
    auto *lblFullRead = new QLabel(tr("Read every file again after"));
    lblFullRead->setObjectName(QStringLiteral("lblFullRead"));
    lblFullRead->setBuddy(m_spnFullReadAfterDays);
    m_spnFullReadAfterDays->setObjectName(QStringLiteral("spnFullReadAfterDays"));
    // The lower bound is 0 because 0 is a choice of its own, which turns the periodic full read
    // off, as the hint below tells the user.
    m_spnFullReadAfterDays->setRange(0, TProgramSettings::MaxFullReadAfterDays);
    m_spnFullReadAfterDays->setSingleStep(1);
    m_spnFullReadAfterDays->setValue(TProgramSettings::DefaultFullReadAfterDays);
    auto *lblFullReadDays = new QLabel(tr("days"));
    lblFullReadDays->setObjectName(QStringLiteral("lblFullReadDays"));
    auto *fullReadRow = new QHBoxLayout;
    fullReadRow->addWidget(lblFullRead);
    fullReadRow->addWidget(m_spnFullReadAfterDays);
    fullReadRow->addWidget(lblFullReadDays);
    fullReadRow->addStretch();
    engine->addLayout(fullReadRow);
    auto *lblFullReadHint = new QLabel(tr("A repeat backup takes the files whose size and time are unchanged from the "
                                          "job's previous archive. 0: never read every file again on purpose."));
    lblFullReadHint->setObjectName(QStringLiteral("lblFullReadHint"));
    lblFullReadHint->setWordWrap(true);
    lblFullReadHint->setForegroundRole(QPalette::PlaceholderText);
    engine->addWidget(lblFullReadHint);
    engine->addStretch();

    m_pageControl1->setObjectName(QStringLiteral("PageControl1"));
    m_pageControl1->addWidget(m_tabGeneral);
    m_pageControl1->addWidget(m_tabBackupEngine);
    // The numbers are the pages' positions in the stack, given by the order of the addWidget()
    // calls above. A page inserted between them shifts the later ones, and these numbers must
    // follow.
    for (const auto &[caption, page] : { std::pair { tr("General"), 0 }, std::pair { tr("Backup Engine"), 1 } }) {
        // Passing the tree as parent appends the entry and hands its ownership to the tree.
        auto *entry = new QTreeWidgetItem(m_treeView1, { caption });
        entry->setData(0, PageRole, page);
    }
    // As narrow as the original, wider where a page's name would be cut.
    int widest = 0;
    // Measures the captions as translated, with the tree's own font, and keeps the widest.
    for (int item = 0; item < m_treeView1->topLevelItemCount(); ++item)
        widest
            = std::max(widest, m_treeView1->fontMetrics().horizontalAdvance(m_treeView1->topLevelItem(item)->text(0)));
    // Four average characters are added as room around the text. With a 7 pixel average, a widest
    // caption of 80 gives 80 + 28 = 108, so 121 stays; one of 110 gives 138, which is used.
    m_treeView1->setFixedWidth(std::max(121, widest + 4 * m_treeView1->fontMetrics().averageCharWidth()));

    auto *right = new QVBoxLayout;
    right->addWidget(m_pnlCaption);
    right->addWidget(m_pageControl1, 1);
    auto *body = new QHBoxLayout;
    body->addWidget(m_treeView1);
    body->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnCancel);
    buttons->addWidget(m_btnOk);
    // Installing the outermost layout on the dialog also gives the dialog ownership of the widgets
    // in the nested layouts.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    // Taller where a translation's hints take more lines than the original's.
    if (layout->hasHeightForWidth())
        resize(width(), std::max(height(), layout->totalHeightForWidth(width())));

    auto *mnuClose = new QAction(this);
    mnuClose->setObjectName(QStringLiteral("mnuClose"));
    mnuClose->setShortcut(QKeySequence(Qt::Key_Escape));
    // The shortcut works only once the action belongs to a widget; creating it with the dialog as
    // parent is not enough.
    addAction(mnuClose);

    // The signal also hands over the previous entry, which the lambda leaves out. The current one
    // can be null, and TreeView1Change() checks for that.
    connect(m_treeView1, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem *current) { TreeView1Change(current); });
    // Connected after the combo box is filled, so adding the entries does not run it. The hint
    // follows the choice both ways: with "de" set by the caller, picking "fr" shows it and going
    // back to "de" hides it.
    connect(m_cmbLanguage, &QComboBox::currentIndexChanged, this,
        [this] { m_lblLanguageRestart->setVisible(language() != m_languageShown); });
    // Ok goes through btnOkClick() rather than straight to accept(), so that typed numbers are
    // taken over first.
    connect(m_btnOk, &QPushButton::clicked, this, &TfrmOptions::btnOkClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(mnuClose, &QAction::triggered, this, &QDialog::reject);
}

bool TfrmOptions::showBackupConsole() const
{
    return m_cbxShowBackupConsole->isChecked();
}

void TfrmOptions::setShowBackupConsole(bool show)
{
    m_cbxShowBackupConsole->setChecked(show);
}

bool TfrmOptions::testArchives() const
{
    return m_cbxTestArchives->isChecked();
}

void TfrmOptions::setTestArchives(bool test)
{
    m_cbxTestArchives->setChecked(test);
}

bool TfrmOptions::storeCompressed() const
{
    return m_cbxStoreCompressed->isChecked();
}

void TfrmOptions::setStoreCompressed(bool store)
{
    m_cbxStoreCompressed->setChecked(store);
}

// Returns the level stored with the chosen entry, not its position in the list.
int TfrmOptions::compressionLevel() const
{
    return m_cmbCompressionLevel->currentData().toInt();
}

// The list can show just its three levels. A level of 7 is not found, findData() gives -1 and
// Normal is selected, so compressionLevel() then returns the Normal level and the 7 is lost.
void TfrmOptions::setCompressionLevel(int level)
{
    const int index = m_cmbCompressionLevel->findData(level);
    m_cmbCompressionLevel->setCurrentIndex(
        index >= 0 ? index : m_cmbCompressionLevel->findData(TProgramSettings::NormalLevel));
}

int TfrmOptions::fullReadAfterDays() const
{
    return m_spnFullReadAfterDays->value();
}

void TfrmOptions::setFullReadAfterDays(int days)
{
    m_spnFullReadAfterDays->setValue(days);
}

QString TfrmOptions::language() const
{
    return m_cmbLanguage->currentData().toString();
}

void TfrmOptions::setLanguage(const QString &code)
{
    // A code this program has no translation for is kept, shown by its code.
    int index = m_cmbLanguage->findData(code);
    if (index < 0) {
        // The added entry stays in the list while the dialog lives, so a second call with the same
        // code finds it and adds no duplicate.
        m_cmbLanguage->addItem(code, code);
        index = m_cmbLanguage->count() - 1;
    }
    // Must be set before the index changes: the change runs the connected lambda, which compares
    // the new choice with this value.
    m_languageShown = code;
    m_cmbLanguage->setCurrentIndex(index);
    // Needed because an unchanged index emits no signal. If the user picked "fr" over "de" and the
    // caller then sets "fr", the index stays as it is and the hint would otherwise remain visible.
    m_lblLanguageRestart->setVisible(false);
}

// Blanks around a command are cut off, so a field holding nothing but blanks yields an empty
// command. Blanks and quotes inside the text are left as typed.
TBackupHooks TfrmOptions::hooks() const
{
    return { m_edtRunBeforeBackup->text().trimmed(), m_edtRunAfterBackup->text().trimmed() };
}

void TfrmOptions::setHooks(const TBackupHooks &hooks)
{
    m_edtRunBeforeBackup->setText(hooks.before);
    m_edtRunAfterBackup->setText(hooks.after);
}

int TfrmOptions::countOfProcessesAtOnce() const
{
    return m_spnRunnigThreadsAtOnce->value();
}

void TfrmOptions::setCountOfProcessesAtOnce(int count)
{
    m_spnRunnigThreadsAtOnce->setValue(count);
}

// Runs on each show, so a dialog object that is shown again is centred again and starts from the
// same page.
void TfrmOptions::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The parent may be a widget inside a window, so its top-level window is passed for the
    // centring; without a parent a null pointer is passed.
    centreWindow(this, parentWidget() ? parentWidget()->window() : nullptr);
    // Always opens on the first page, whichever was shown last.
    m_treeView1->setCurrentItem(m_treeView1->topLevelItem(0));
    // setCurrentItem() emits nothing when the first entry is already current, so page and caption
    // are set directly too. Where the signal did fire, this repeats the same values without
    // effect.
    TreeView1Change(m_treeView1->topLevelItem(0));
    m_treeView1->setFocus();
}

void TfrmOptions::btnOkClick()
{
    // A count still being typed counts, brought within the bounds, even when "Ok" is
    // pressed without the field losing the focus first.
    m_spnRunnigThreadsAtOnce->interpretText();
    m_spnFullReadAfterDays->interpretText();
    // Comes last because the caller may read the getters as soon as the dialog is accepted.
    accept();
}

// Uses the page number stored with the entry: "Backup Engine" carries 1, so the second page is
// raised and the caption takes that name. Null, which the tree reports when no entry is current,
// leaves page and caption as they are.
void TfrmOptions::TreeView1Change(QTreeWidgetItem *current)
{
    if (!current)
        return;
    m_pageControl1->setCurrentIndex(current->data(0, PageRole).toInt());
    m_pnlCaption->setText(current->text(0));
}
