// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmArchives.h"

#include "TArchiveEntryModel.h"
#include "TArchiveListModel.h"
#include "TBackgroundWork.h"
#include "core/archives/ArchiveChecks.h"
#include "core/archives/ArchiveReading.h"
#include "core/archives/ArchiveRestore.h"
#include "core/documents/TJobNodeData.h"
#include "core/platform/DirectoryHandle.h"
#include "gui/common/TPrompts.h"
#include "gui/common/WindowCentring.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The most names a message lists before it only counts the rest.
constexpr int NamesShown = 20;

// Joins the lines for a message and cuts a long list short. Up to NamesShown + 1 lines, 21, pass
// unchanged; of 25 lines the first 21 are kept and the last line counts the other 4.
QString listed(const QStringList &lines)
{
    if (lines.size() <= NamesShown + 1)
        return lines.join(u'\n');
    return lines.first(NamesShown + 1).join(u'\n')
        + TfrmArchives::tr("\n… and %n more", nullptr, int(lines.size() - NamesShown - 1));
}

// A version found by the search: the archive's row and the entry.
enum VersionRole { ArchiveRowRole = Qt::UserRole, EntryPathRole };

} // namespace

// Builds the widgets and their connections only; the lists stay empty until refresh() is called.
// From then on whatever reads an archive goes through startWork(), one piece at a time: the worker
// step gets copies or shared results, and the done step puts them into the widgets on the window's
// thread.
TfrmArchives::TfrmArchives(TPrompts &prompts, const QString &jobCaption, const QString &archiveCaption,
    const QStringList &folders, QWidget *parent, const QString &remote)
    : QWidget(parent, Qt::Window)
    , m_prompts(prompts)
    , m_jobCaption(jobCaption)
    , m_archiveCaption(archiveCaption)
    , m_folders(folders)
    , m_remote(remote)
    , m_homeFolder(QStandardPaths::writableLocation(QStandardPaths::HomeLocation))
    , m_archiveModel(new TArchiveListModel(this))
    , m_entryModel(new TArchiveEntryModel(this))
    , m_work(new TBackgroundWork(this))
{
    setObjectName(QStringLiteral("frmArchives"));
    setWindowTitle(tr("Archives of a job - %1").arg(jobCaption));
    resize(900, 680);

    m_archiveView = new QTreeView;
    m_archiveView->setObjectName(QStringLiteral("archiveView"));
    m_archiveView->setRootIsDecorated(false);
    m_archiveView->setUniformRowHeights(true);
    m_archiveView->setModel(m_archiveModel);
    // Several rows can be selected for a check, while the entries shown below follow the single
    // current row.
    m_archiveView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_archiveView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Dates, sizes and check results are read whole; the folder takes what is left.
    for (int column = TArchiveListModel::DateColumn; column <= TArchiveListModel::CheckColumn; ++column)
        m_archiveView->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    m_archiveView->header()->setStretchLastSection(true);

    m_searchField = new QLineEdit;
    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setPlaceholderText(tr("A file name or pattern (*.odt, report-??.txt, docs/*.txt)"));
    m_searchField->setClearButtonEnabled(true);
    m_searchButton = new QPushButton(tr("&Find versions"));
    m_versionList = new QTreeWidget;
    m_versionList->setObjectName(QStringLiteral("versionList"));
    m_versionList->setRootIsDecorated(false);
    // search() fills its items in this column order.
    m_versionList->setHeaderLabels({ tr("Archive date"), tr("Size"), tr("Modified"), tr("Name") });
    m_versionList->hide();

    m_entriesTitle = new QLabel;
    m_entryView = new QTreeView;
    m_entryView->setObjectName(QStringLiteral("entryView"));
    m_entryView->setAccessibleName(tr("Entries of the selected archive"));
    m_entryView->setUniformRowHeights(true);
    m_entryView->setModel(m_entryModel);
    m_entryView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_entryView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_entryView->header()->setSectionResizeMode(TArchiveEntryModel::NameColumn, QHeaderView::Stretch);
    m_entryView->header()->setStretchLastSection(false);

    m_restore = new QPushButton(tr("&Restore to a new folder…"));
    m_restore->setToolTip(tr("Restore the selected entries (or the whole archive) into a new folder"));
    m_restoreMissing = new QPushButton(tr("Restore &missing files"));
    m_restoreMissing->setToolTip(
        tr("Put the selected entries back where they were, only where nothing stands there now"));
    m_check = new QPushButton(tr("C&heck"));
    m_check->setToolTip(tr("Read every entry of the selected archives and compare its CRC"));
    m_checkAll = new QPushButton(tr("Check &all"));
    m_cancel = new QPushButton(tr("Cancel"));
    m_progress = new QProgressBar;
    // TBackgroundWork reports whole percents, and 0 at each start, which empties the bar again.
    m_progress->setRange(0, 100);
    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *archivesPart = new QWidget;
    auto *archivesLayout = new QVBoxLayout(archivesPart);
    archivesLayout->setContentsMargins(0, 0, 0, 0);
    auto *archivesTitle = new QLabel(tr("Archives, newest first:"));
    m_archiveView->setAccessibleName(archivesTitle->text());
    archivesLayout->addWidget(archivesTitle);
    archivesLayout->addWidget(m_archiveView);
    auto *searchRow = new QHBoxLayout;
    auto *searchTitle = new QLabel(tr("Find a file:"));
    searchTitle->setBuddy(m_searchField);
    searchRow->addWidget(searchTitle);
    searchRow->addWidget(m_searchField, 1);
    searchRow->addWidget(m_searchButton);
    archivesLayout->addLayout(searchRow);
    archivesLayout->addWidget(m_versionList);
    auto *entriesPart = new QWidget;
    auto *entriesLayout = new QVBoxLayout(entriesPart);
    entriesLayout->setContentsMargins(0, 0, 0, 0);
    entriesLayout->addWidget(m_entriesTitle);
    entriesLayout->addWidget(m_entryView);
    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(archivesPart);
    splitter->addWidget(entriesPart);
    splitter->setStretchFactor(1, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_restore);
    buttons->addWidget(m_restoreMissing);
    buttons->addStretch();
    buttons->addWidget(m_check);
    buttons->addWidget(m_checkAll);
    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    layout->addLayout(progressRow);
    layout->addWidget(m_summary);

    connect(m_work, &TBackgroundWork::progressed, m_progress, &QProgressBar::setValue);
    // A piece of work that ended is done with, whether or not it told its progress.
    connect(m_work, &TBackgroundWork::finished, m_progress, [this] { m_progress->setValue(m_progress->maximum()); });
    // The selection model exists only since setModel() above. Another setModel() would bring a new
    // one, and these two connections would have to be made again.
    connect(m_archiveView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &TfrmArchives::loadSelectedArchive);
    connect(
        m_archiveView->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TfrmArchives::updateButtons);
    connect(m_searchField, &QLineEdit::returnPressed, this, &TfrmArchives::search);
    connect(m_searchButton, &QPushButton::clicked, this, &TfrmArchives::search);
    connect(m_versionList, &QTreeWidget::currentItemChanged, this, &TfrmArchives::versionChosen);
    connect(m_restore, &QPushButton::clicked, this, &TfrmArchives::restoreToNewFolder);
    connect(m_restoreMissing, &QPushButton::clicked, this, &TfrmArchives::restoreMissingFiles);
    connect(m_check, &QPushButton::clicked, this, &TfrmArchives::checkSelected);
    connect(m_checkAll, &QPushButton::clicked, this, &TfrmArchives::checkAll);
    connect(m_cancel, &QPushButton::clicked, this, &TfrmArchives::cancelWork);
    // Puts the buttons in their idle state; it needs every button and the archive view to exist.
    updateButtons();
    // The file is what a user looks for first.
    m_searchField->setFocus();
}

// The worker steps read members such as m_remote and m_archiveModel through `this`. Left to the
// parent's clean-up of its children, the wait would come only after this class's own members were
// gone.
TfrmArchives::~TfrmArchives()
{
    // Cancelled and waited for before the views it reports to go.
    delete m_work;
}

// Makes the window for a job, with the caption, folders and remote taken from it. It is neither
// shown nor filled here; that is the caller's part. Closing the window deletes it, so a pointer
// kept longer must be a guarded one.
TfrmArchives *TfrmArchives::forJob(TPrompts &prompts, const TJobNodeData &job, QWidget *parent)
{
    auto *window = new TfrmArchives(
        prompts, job.Caption, JobArchives::archiveCaption(job), JobArchives::foldersOf(job), parent, job.CopyTo);
    window->setAttribute(Qt::WA_DeleteOnClose);
    centreWindow(window, parent);
    return window;
}

bool TfrmArchives::isBusy() const
{
    return m_work->isRunning();
}

// Runs `work` on a pool thread and then `done` on this one; false, with neither run, while other
// work is going on. `done` also runs after a cancel, so it has to tell a full result from a
// partial one itself. `work` must not touch widgets or models directly.
bool TfrmArchives::startWork(
    const std::function<void(const std::atomic_bool &, const std::function<void(qint64, qint64)> &)> &work,
    const std::function<void()> &done)
{
    const bool started = m_work->start(work, [this, done] {
        done();
        updateButtons();
        // A row chosen during the work is loaded now. The flag is cleared first because
        // loadSelectedArchive() sets it again if done() has already started other work.
        if (m_loadPending) {
            m_loadPending = false;
            loadSelectedArchive();
        }
        // Sent for each piece of work that ended; isBusy() may be true again by now if the load
        // just above has started.
        emit workEnded();
    });
    // The work counts as running from here on, so this greys out the actions and enables Cancel.
    updateButtons();
    return started;
}

// Derives every button's state from three things: whether work is running, which archive's entries
// are shown and what is selected. Restoring needs a listed archive, whereas a check needs only a
// selected row. It has to be called whenever one of these changes.
void TfrmArchives::updateButtons()
{
    const bool busy = isBusy();
    const bool shown = m_shownArchive >= 0 && !busy;
    m_restore->setEnabled(shown);
    m_restoreMissing->setEnabled(shown);
    m_check->setEnabled(!busy && m_archiveView->selectionModel()->hasSelection());
    m_checkAll->setEnabled(!busy && m_archiveModel->rowCount() > 0);
    m_searchButton->setEnabled(!busy);
    m_cancel->setEnabled(busy);
}

void TfrmArchives::showSummary(const QString &text, bool bad)
{
    m_summary->setText(text);
    // An empty style sheet takes away the red of an earlier bad summary.
    m_summary->setStyleSheet(bad ? QStringLiteral("color: #b41e1e;") : QString());
}

// Looks the archives up again and starts listing the remote and counting entries. It does nothing
// while work is running, so row numbers held by a worker keep meaning the same archives until that
// work ends.
void TfrmArchives::refresh()
{
    if (isBusy())
        return;
    const QList<TJobArchive> archives = JobArchives::find(m_archiveCaption, m_folders);
    m_archiveModel->setArchives(archives, TArchiveChecks::read());
    // The old row number may now stand for another archive, so nothing counts as shown until a
    // listing has been read.
    m_shownArchive = -1;
    m_entryModel->setEntries({});
    m_entriesTitle->setText(archives.isEmpty()
            ? tr("No archive of this job was found in %1.").arg(m_folders.join(QStringLiteral(", ")))
            : tr("Entries:"));
    // The remote is listed and the entries are counted off the main thread, each archive told
    // as soon as it is; the remote's are counted when one is opened, not all fetched now.
    startWork(
        [this, archives](const std::atomic_bool &cancel, const std::function<void(qint64, qint64)> &progress) {
            // findAtRemote() is not given the cancel flag, so a cancel during it takes hold only
            // once it has returned.
            if (!m_remote.isEmpty()) {
                QList<TJobArchive> remote;
                QString error;
                const bool listed = JobArchives::findAtRemote(m_archiveCaption, m_remote, &remote, &error);
                // Queued to the window's thread, since the models and labels may be changed only
                // there.
                QMetaObject::invokeMethod(
                    this, [this, listed, remote, error] { showRemoteArchives(listed, remote, error); },
                    Qt::QueuedConnection);
            }
            // These are the local rows alone. The remote's archives are added behind them, so the
            // row numbers stay right even if those arrive in the middle of the counting.
            for (qsizetype row = 0; row < archives.size() && !cancel; ++row) {
                QString error;
                const int fd = JobArchives::open(archives.at(row), &error);
                // An archive that cannot be opened is passed over, and its count stays blank.
                if (fd < 0)
                    continue;
                const qint64 count = ArchiveReading::list(fd, &cancel).entries.size();
                Platform::closeFile(fd);
                QMetaObject::invokeMethod(
                    m_archiveModel, [this, row, count] { m_archiveModel->setEntryCount(int(row), count); },
                    Qt::QueuedConnection);
                // Progress goes by archives, not bytes: the first of 4 makes 25 percent.
                progress(row + 1, archives.size());
            }
        },
        [] {});
    // Selecting comes after startWork() on purpose. loadSelectedArchive() then finds work running
    // and leaves its request in m_loadPending, to be met once the counting ends. The other way
    // round, the load would take the only place and the listing and counting would not start.
    if (!archives.isEmpty()) {
        m_archiveView->setCurrentIndex(m_archiveModel->index(0, 0));
        m_archiveView->resizeColumnToContents(TArchiveListModel::DateColumn);
    }
}

// Takes in what the worker found at the remote, on the window's thread. A failure is only told in
// the summary; the local archives stay listed and usable.
void TfrmArchives::showRemoteArchives(bool listed, const QList<TJobArchive> &archives, const QString &error)
{
    if (!listed) {
        showSummary(tr("The archives at %1 could not be listed: %2").arg(m_remote, error), true);
        return;
    }
    // Leaves the title as refresh() set it, which may say that no archive was found.
    if (archives.isEmpty())
        return;
    // Read before the rows are added. Only a list that was empty gets its first row selected here;
    // otherwise the user's current row is left alone.
    const bool wasEmpty = m_archiveModel->rowCount() == 0;
    m_archiveModel->appendArchives(archives, TArchiveChecks::read());
    if (wasEmpty) {
        m_entriesTitle->setText(tr("Entries:"));
        m_archiveView->setCurrentIndex(m_archiveModel->index(0, 0));
        m_archiveView->resizeColumnToContents(TArchiveListModel::DateColumn);
    }
}

// The current row, not the selection: with several rows selected it is still one archive whose
// entries are shown. -1 when there is no current row.
int TfrmArchives::selectedArchive() const
{
    const QModelIndex current = m_archiveView->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Lists the current archive's entries in the background and shows them. A row already shown is not
// read again.
void TfrmArchives::loadSelectedArchive()
{
    const int row = selectedArchive();
    if (row < 0 || row == m_shownArchive)
        return;
    if (isBusy()) {
        // Only the wish is kept, not the row. Moving over rows 1, 2 and 3 while work is running
        // leads to one listing, that of row 3, because the row is asked for anew when the work
        // ends.
        m_loadPending = true;
        return;
    }
    const TJobArchive archive = m_archiveModel->archives().at(row);
    // Nothing is shown while reading, so the restore buttons stay off and versionChosen() does not
    // look for its entry in the emptied tree.
    m_shownArchive = -1;
    m_entryModel->setEntries({});
    m_entriesTitle->setText(tr("Reading %1…").arg(archive.name));
    // Shared by both steps without a lock: the worker writes it, and the done step reads it only
    // after the worker has ended.
    auto listing = std::make_shared<ArchiveReading::TListing>();
    startWork(
        [archive, listing](const std::atomic_bool &cancel, const std::function<void(qint64, qint64)> &) {
            QString error;
            const int fd = JobArchives::open(archive, &error);
            if (fd < 0) {
                // Handled like an archive that breaks off early: an empty listing, with the error
                // told in the title.
                listing->error = error;
                return;
            }
            *listing = ArchiveReading::list(fd, &cancel);
            Platform::closeFile(fd);
        },
        [this, row, archive, listing] {
            // m_shownArchive stays -1, so a later selection of this row reads it again instead of
            // taking it as shown.
            if (listing->cancelled) {
                m_entriesTitle->setText(tr("Reading %1 was cancelled.").arg(archive.name));
                return;
            }
            m_shownArchive = row;
            // The size is taken before the next line moves the entries out of the listing.
            m_archiveModel->setEntryCount(row, listing->entries.size());
            m_entryModel->setEntries(std::move(listing->entries));
            m_entriesTitle->setText(listing->error.isEmpty()
                    ? tr("Entries of %1:").arg(archive.name)
                    : tr("Entries of %1 (it could not be read to its end: %2):").arg(archive.name, listing->error));
            // A version picked in the search results waits here for its archive's listing. The
            // exchange empties the member, so the path is used once and does not move the
            // selection in the next archive opened.
            if (!m_entryToSelect.isEmpty()) {
                const QModelIndex entry = m_entryModel->indexOfPath(std::exchange(m_entryToSelect, {}));
                if (entry.isValid()) {
                    m_entryView->setCurrentIndex(entry);
                    m_entryView->scrollTo(entry);
                }
            }
        });
}

// One path for each selected row, asked through the name column. An empty list means the whole
// archive to the restore methods, which is why they ask the user first.
QList<QByteArray> TfrmArchives::selectedEntries() const
{
    QList<QByteArray> entries;
    for (const QModelIndex &index : m_entryView->selectionModel()->selectedRows(TArchiveEntryModel::NameColumn))
        entries << m_entryModel->pathOf(index);
    return entries;
}

// Lists every archive in the table anew, the remote's included, and collects the entries that
// match the pattern. An empty pattern or running work makes it do nothing.
void TfrmArchives::search()
{
    const QString pattern = m_searchField->text().trimmed();
    if (pattern.isEmpty() || isBusy())
        return;
    const TEntryPattern matcher(pattern);
    const QList<TJobArchive> archives = m_archiveModel->archives();
    struct Version
    {
        int row;
        TArchiveEntry entry;
    };
    // Gathered by the worker as plain data; the list items are made in the done step, because
    // widgets belong to the window's thread.
    auto versions = std::make_shared<QList<Version>>();
    m_versionList->clear();
    m_versionList->show();
    startWork(
        [matcher, archives, versions](
            const std::atomic_bool &cancel, const std::function<void(qint64, qint64)> &progress) {
            // A cancel ends the loop, and the versions found up to then are still shown.
            for (qsizetype row = 0; row < archives.size() && !cancel; ++row) {
                QString error;
                const int fd = JobArchives::open(archives.at(row), &error);
                if (fd < 0)
                    continue;
                const ArchiveReading::TListing listing = ArchiveReading::list(fd, &cancel);
                Platform::closeFile(fd);
                for (const TArchiveEntry &entry : listing.entries) {
                    // Folders are left out even when their name matches; every other kind of entry
                    // counts as a version.
                    if (entry.kind != TArchiveEntry::Kind::Folder && matcher.matches(entry.path))
                        versions->append({ int(row), entry });
                }
                progress(row + 1, archives.size());
            }
        },
        [this, archives, versions, pattern] {
            for (const Version &version : std::as_const(*versions)) {
                auto *item = new QTreeWidgetItem(m_versionList,
                    { archives.at(version.row).moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                        QLocale().toString(version.entry.size),
                        QDateTime::fromSecsSinceEpoch(version.entry.modified)
                            .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                        ArchiveEntryName::display(version.entry.path) });
                // Row and path go along with the item, so versionChosen() need not read them back
                // from the displayed text.
                item->setData(0, ArchiveRowRole, version.row);
                item->setData(0, EntryPathRole, version.entry.path);
                item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            }
            // The last column, the name, is left out and takes the remaining width; of 4 columns,
            // 0 to 2 are fitted.
            for (int column = 0; column < m_versionList->columnCount() - 1; ++column)
                m_versionList->resizeColumnToContents(column);
            showSummary(versions->isEmpty() ? tr("No file matching \"%1\" is in the job's archives.").arg(pattern)
                                            : tr("Versions of files matching \"%1\": %2. Pick one to select it.")
                                                  .arg(pattern)
                                                  .arg(versions->size()),
                false);
        });
}

// Leads from a found version to its entry. In the archive already shown the entry is selected at
// once; otherwise the archive is selected and the entry follows when its listing is there.
void TfrmArchives::versionChosen()
{
    const QTreeWidgetItem *item = m_versionList->currentItem();
    // There is no current item when the list has been emptied.
    if (!item)
        return;
    const int row = item->data(0, ArchiveRowRole).toInt();
    const QByteArray path = item->data(0, EntryPathRole).toByteArray();
    if (row == m_shownArchive) {
        const QModelIndex entry = m_entryModel->indexOfPath(path);
        m_entryView->setCurrentIndex(entry);
        m_entryView->scrollTo(entry);
        return;
    }
    // Picked up at the end of loadSelectedArchive(). If this row is already current and still
    // being read, the next line changes nothing, and the running load finds the path all the same.
    m_entryToSelect = path;
    m_archiveView->setCurrentIndex(m_archiveModel->index(row, 0));
}

// Asks for a folder and restores the selected entries into it, or the whole archive if none is
// selected and the user agrees. Any answer but Yes, or a dismissed folder prompt, ends it with
// nothing made.
void TfrmArchives::restoreToNewFolder()
{
    if (m_shownArchive < 0 || isBusy())
        return;
    QList<QByteArray> entries = selectedEntries();
    if (entries.isEmpty()
        && m_prompts.question(this, tr("No entry is selected. Restore the whole archive?"), false)
            != TPrompts::Answer::Yes)
        return;
    const TJobArchive &archive = m_archiveModel->archives().at(m_shownArchive);
    // The suggestion lies in the home folder and joins the job's caption and the archive's moment.
    // The time is written with hyphens, 13:05:09 as 13-05-09, since some file systems refuse
    // colons in names.
    QString target
        = QDir(m_homeFolder)
              .filePath(tr("%1 %2").arg(m_jobCaption, archive.moment.toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"))));
    // `target` goes in as the suggestion and holds the user's text afterwards, which is why it is
    // tested again below.
    if (!m_prompts.textPrompt(this, tr("Restore"), tr("Restore into the new folder:"), target))
        return;
    // mkpath() makes missing parent folders too, and also succeeds where the folder already
    // stands.
    if (target.trimmed().isEmpty() || !QDir().mkpath(target)) {
        m_prompts.error(this, tr("The folder \"%1\" could not be made.").arg(target));
        return;
    }
    restoreInto(target, entries);
}

// The same restore as into a new folder, but aimed at the places the files came from, and started
// only after a Yes. Existing files are not looked for here; that is left to the restore itself.
void TfrmArchives::restoreMissingFiles()
{
    if (m_shownArchive < 0 || isBusy())
        return;
    const QList<QByteArray> entries = selectedEntries();
    const QString question = entries.isEmpty()
        ? tr("Put every file of the archive back where it was, wherever nothing stands there now? Nothing that "
             "exists is replaced.")
        : tr("Put the selected entries (%1) back where they were, wherever nothing stands there now? Nothing that "
             "exists is replaced.")
              .arg(entries.size());
    if (m_prompts.question(this, question, false) != TPrompts::Answer::Yes)
        return;
    // With "/" as the target, the paths in the archive are followed from the root, back to where
    // the entries were.
    restoreInto(QStringLiteral("/"), entries);
}

// Runs the restore for both restore methods. They must have made sure that an archive is shown and
// no work is running: m_shownArchive is used as a row without a test, and -1 would be out of
// range.
void TfrmArchives::restoreInto(const QString &target, const QList<QByteArray> &entries)
{
    // A copy, since the worker uses it on another thread while the model's list may grow.
    const TJobArchive archive = m_archiveModel->archives().at(m_shownArchive);
    auto summary = std::make_shared<ArchiveRestore::TSummary>();
    showSummary(tr("Restoring from %1 into %2…").arg(archive.name, target), false);
    startWork(
        [archive, target, entries, summary](
            const std::atomic_bool &cancel, const std::function<void(qint64, qint64)> &progress) {
            QString error;
            const int fd = JobArchives::open(archive, &error);
            if (fd < 0) {
                // Left in the summary for the done step, as no message may be shown from this
                // thread.
                summary->error = error;
                return;
            }
            *summary = ArchiveRestore::restore({ fd, target, entries }, progress, &cancel);
            Platform::closeFile(fd);
        },
        [this, summary, target] {
            const QStringList lines = summary->lines();
            const QString text = tr("Restore into %1: %2").arg(target, listed(lines));
            showSummary(text, !summary->succeeded());
            // A restore that wrote nothing, or left anything out, is never told as done.
            if (summary->succeeded())
                m_prompts.message(this, text);
            else
                m_prompts.error(this, text);
        });
}

// Checks the selected archives from the top down. The selection gives its rows in no promised
// order, so rows 4 and 1 are sorted to 1 and 4.
void TfrmArchives::checkSelected()
{
    QList<int> rows;
    for (const QModelIndex &index : m_archiveView->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    check(rows);
}

// Takes in the remote's archives too, once they have been added to the list.
void TfrmArchives::checkAll()
{
    QList<int> rows;
    for (int row = 0; row < m_archiveModel->rowCount(); ++row)
        rows << row;
    check(rows);
}

// Reads the archives in the given rows one after another, records each result and updates its row
// as soon as it is known. `rows` and `archives` run side by side: archives.at(i) stands in row
// rows.at(i).
void TfrmArchives::check(const QList<int> &rows)
{
    if (rows.isEmpty() || isBusy())
        return;
    QList<TJobArchive> archives;
    for (int row : rows)
        archives << m_archiveModel->archives().at(row);
    struct Outcome
    {
        int damaged = 0;
        int checked = 0;
        QStringList problems;
    };
    auto outcome = std::make_shared<Outcome>();
    showSummary(tr("Checking archives: %1…").arg(rows.size()), false);
    startWork(
        [this, rows, archives, outcome](
            const std::atomic_bool &cancel, const std::function<void(qint64, qint64)> &progress) {
            // Progress covers all archives together by size. With archives of 100 and 300 bytes,
            // 150 bytes into the second make 250 of 400, shown as 62 percent.
            qint64 total = 0;
            for (const TJobArchive &archive : archives)
                total += archive.size;
            qint64 before = 0;
            for (qsizetype i = 0; i < archives.size() && !cancel; ++i) {
                const TJobArchive &archive = archives.at(i);
                QString error;
                const int fd = JobArchives::open(archive, &error);
                // This stands if the archive does not open: a failure with the open error and 0
                // entries. It counts as damaged and turns the row red, but is not passed to
                // TArchiveChecks::record().
                TArchiveCheckResult result { QDateTime::currentDateTime(), false, error, 0 };
                if (fd >= 0) {
                    const ArchiveReading::TCheck check = ArchiveReading::check(
                        fd, [&](qint64 done, qint64) { progress(before + done, total); }, &cancel);
                    Platform::closeFile(fd);
                    // A check that was broken off says nothing about the archive, so it is neither
                    // recorded nor counted, and the row keeps its earlier result.
                    if (check.cancelled)
                        break;
                    // The time is taken again, so that a long check bears the moment it ended.
                    result = { QDateTime::currentDateTime(), check.ok, check.problem, check.entries };
                    // A result that could not be stored is listed among the problems, yet it still
                    // counts and still shows in its row.
                    if (!TArchiveChecks::record(archive, result, &error))
                        outcome->problems << error;
                }
                // Added for an unopened archive as well, so the later ones start at their right
                // place in the total.
                before += archive.size;
                ++outcome->checked;
                if (!result.ok) {
                    ++outcome->damaged;
                    outcome->problems << archive.name + QStringLiteral(": ") + result.problem;
                }
                const int row = rows.at(i);
                // The model belongs to the window's thread; row and result are copied into the
                // queued call.
                QMetaObject::invokeMethod(
                    m_archiveModel, [this, row, result] { m_archiveModel->setCheck(row, result); },
                    Qt::QueuedConnection);
            }
        },
        [this, outcome, rows] {
            QString text = tr("Archives checked: %1 of %2; damaged: %3.")
                               .arg(outcome->checked)
                               .arg(rows.size())
                               .arg(outcome->damaged);
            if (!outcome->problems.isEmpty())
                text += u'\n' + listed(outcome->problems);
            // Red also when the check was cut short: 3 of 5 checked with none damaged is no clean
            // bill for the other 2. The error prompt below comes only for damage.
            showSummary(text, outcome->damaged > 0 || outcome->checked < rows.size());
            if (outcome->damaged > 0)
                m_prompts.error(this, text);
        });
}

// Only sets the flag and returns at once. The window stays busy until the worker next looks at the
// flag and ends; the done step then runs as usual.
void TfrmArchives::cancelWork()
{
    m_work->cancel();
}
