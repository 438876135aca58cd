// SPDX-License-Identifier: GPL-3.0-or-later
// "Archives of a job": the list, one archive's entries, a file's versions, a restore and
// checks, driven with scripted answers on archives the real zip made.
#include "../support/TScriptedPrompts.h"
#include "TestHelpers.h"
#include "core/common/TimeText.h"
#include "gui/archives/TArchiveEntryModel.h"
#include "gui/archives/TArchiveListModel.h"
#include "gui/archives/TfrmArchives.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Waits until the window has no work left, through its own end signals.
bool waitUntilIdle(TfrmArchives &window)
{
    QSignalSpy ended(&window, &TfrmArchives::workEnded);
    while (window.isBusy()) {
        if (!ended.wait(60000))
            return false;
    }
    return true;
}

void visitAll(QAbstractItemModel &model, const QModelIndex &parent = {})
{
    for (int row = 0; row < model.rowCount(parent); ++row)
        visitAll(model, model.index(row, 0, parent));
}

TArchiveEntry entry(const char *path, TArchiveEntry::Kind kind = TArchiveEntry::Kind::File)
{
    TArchiveEntry made;
    made.path = path;
    made.kind = kind;
    made.size = 3;
    return made;
}

} // namespace

class TestArchivesWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void entryTreeIsAWellFormedModel();
    void listSearchAndRestore();
    void checkAllMarksTheDamagedArchive();
    void remoteArchivesFollowTheLocalOnes();

private:
    std::unique_ptr<QTemporaryDir> m_work;
    QString m_destination;
    QString m_older;
    QString m_newer;
};

void TestArchivesWindow::init()
{
    m_work = std::make_unique<QTemporaryDir>();
    m_destination = m_work->filePath(QStringLiteral("dest"));
    const QString source = m_work->filePath(QStringLiteral("source"));
    writeFile(source + QStringLiteral("/docs/report.txt"), "Tuesday's report");
    writeFile(source + QStringLiteral("/docs/notes.txt"), "n0t3z");
    QVERIFY(QDir().mkpath(m_destination));
    m_older = m_destination + u'/' + archiveNameDaysAgo(QStringLiteral("Docs"), 3);
    QVERIFY(zipFolder(source, m_older));
    writeFile(source + QStringLiteral("/docs/report.txt"), "Friday's report, longer");
    writeFile(source + QStringLiteral("/photos/cat.jpg"), "jpeg");
    m_newer = m_destination + u'/' + archiveNameDaysAgo(QStringLiteral("Docs"), 0);
    QVERIFY(zipFolder(source, m_newer));
    // Neither is an archive of the job.
    writeFile(m_destination + QStringLiteral("/Docs2_") + QFileInfo(m_older).fileName().mid(5), "other job");
    writeFile(m_destination + QStringLiteral("/notes.zip"), "other");
}

void TestArchivesWindow::entryTreeIsAWellFormedModel()
{
    TArchiveEntryModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setEntries({ entry("b/x.txt"), entry("a", TArchiveEntry::Kind::Folder), entry("a/z.txt"), entry("a b.txt"),
        entry("a/deep/er/file"), entry("c-link", TArchiveEntry::Kind::Link), entry("a/y.txt"),
        entry("empty", TArchiveEntry::Kind::Folder) });
    visitAll(model);
    // "a" before "a b.txt": a folder's names follow it at once.
    QStringList top;
    for (int row = 0; row < model.rowCount(); ++row)
        top << model.index(row, 0).data().toString();
    QCOMPARE(top,
        (QStringList { QStringLiteral("a"), QStringLiteral("a b.txt"), QStringLiteral("b"), QStringLiteral("c-link → "),
            QStringLiteral("empty") }));
    const QModelIndex a = model.index(0, 0);
    QCOMPARE(model.rowCount(a), 3); // deep, y.txt, z.txt
    QVERIFY(!model.hasChildren(model.index(4, 0))); // an empty folder
    // "b" is known only from the name under it.
    QCOMPARE(model.rowCount(model.index(2, 0)), 1);
    const QModelIndex file = model.indexOfPath("a/deep/er/file");
    QVERIFY(file.isValid());
    QCOMPARE(model.pathOf(file), QByteArray("a/deep/er/file"));
    QVERIFY(!model.indexOfPath("a/none").isValid());
    // A file named twice is one row, without rows under it.
    model.setEntries({ entry("twice"), entry("twice"), entry("z/z") });
    QVERIFY(!model.hasChildren(model.index(0, 0)));
    QCOMPARE(model.rowCount(), 2);
    model.setEntries({});
    QCOMPARE(model.rowCount(), 0);
}

void TestArchivesWindow::listSearchAndRestore()
{
    TScriptedPrompts prompts;
    TfrmArchives window(prompts, QStringLiteral("Docs"), QStringLiteral("Docs"), { m_destination });
    window.setHomeFolder(m_work->path());
    QAbstractItemModelTester tester(window.entryModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    window.show();
    window.refresh();
    QVERIFY(waitUntilIdle(window));

    // Both archives, newest first, with their entries counted; the newest one shown.
    const TArchiveListModel &list = *window.archiveModel();
    QCOMPARE(list.rowCount(), 2);
    QCOMPARE(list.archives().at(0).path(), m_newer);
    QCOMPARE(list.archives().at(1).path(), m_older);
    // ./docs/, report, notes, ./photos/, cat.jpg for the newer one.
    QCOMPARE(list.index(0, TArchiveListModel::EntriesColumn).data().toString(), QStringLiteral("5"));
    QCOMPARE(list.index(1, TArchiveListModel::EntriesColumn).data().toString(), QStringLiteral("3"));
    QCOMPARE(list.index(0, TArchiveListModel::CheckColumn).data().toString(), QStringLiteral("never checked"));
    QVERIFY(window.entryModel()->indexOfPath("photos/cat.jpg").isValid());

    // The file first, then its version: the older one selects the entry in its archive.
    window.searchField()->setText(QStringLiteral("report.txt"));
    window.search();
    QVERIFY(waitUntilIdle(window));
    QTreeWidget *versions = window.versionList();
    QCOMPARE(versions->topLevelItemCount(), 2);
    QCOMPARE(versions->topLevelItem(1)->text(1), QStringLiteral("16"));
    versions->setCurrentItem(versions->topLevelItem(1));
    QVERIFY(waitUntilIdle(window));
    QCOMPARE(window.archiveView()->currentIndex().row(), 1);
    QCOMPARE(window.entryModel()->pathOf(window.entryView()->currentIndex()), QByteArray("docs/report.txt"));
    window.entryView()->selectionModel()->select(
        window.entryView()->currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

    // Restored alone into a new folder; the proposed folder is named after the job and date.
    const QString target = m_work->filePath(QStringLiteral("back"));
    prompts.scriptText(target);
    window.restoreToNewFolder();
    QVERIFY(waitUntilIdle(window));
    QVERIFY2(prompts.log.size() == 2 && prompts.log.at(0).startsWith(QStringLiteral("prompt: Restore/")),
        qPrintable(prompts.log.join(u'\n')));
    QVERIFY(prompts.log.at(0).endsWith(m_work->filePath(QStringLiteral("Docs "))
        + list.archives().at(1).moment.toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"))));
    QVERIFY2(prompts.log.at(1).startsWith(QStringLiteral("message: ")), qPrintable(prompts.log.at(1)));
    QVERIFY(window.summaryLabel()->text().contains(QStringLiteral("1 written, 0 skipped")));
    QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { QStringLiteral("docs") });
    QFile restored(target + QStringLiteral("/docs/report.txt"));
    QVERIFY(restored.open(QIODevice::ReadOnly));
    QCOMPARE(restored.readAll(), QByteArray("Tuesday's report"));
    restored.close();

    // Again into the same folder: nothing is replaced, and that is no success.
    writeFile(target + QStringLiteral("/docs/report.txt"), "edited since");
    prompts.log.clear();
    prompts.scriptText(target);
    window.restoreToNewFolder();
    QVERIFY(waitUntilIdle(window));
    QVERIFY2(prompts.log.size() == 2 && prompts.log.at(1).startsWith(QStringLiteral("error: ")),
        qPrintable(prompts.log.join(u'\n')));
    QVERIFY(prompts.log.at(1).contains(QStringLiteral("skipped: docs/report.txt")));
    QVERIFY(prompts.log.at(1).contains(QStringLiteral("nothing was written")));
    QVERIFY(restored.open(QIODevice::ReadOnly));
    QCOMPARE(restored.readAll(), QByteArray("edited since"));
    QCOMPARE(prompts.unexpected, 0);
}

void TestArchivesWindow::checkAllMarksTheDamagedArchive()
{
    // A byte of the older archive's data changed: its CRC no longer holds.
    {
        QFile file(m_older);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray data = file.readAll();
        // Too short to be compressed: stored as it is.
        const qsizetype at = data.indexOf("n0t3z");
        QVERIFY(at > 0);
        data[at] = char(data[at] ^ 0x20);
        file.seek(0);
        file.write(data);
    }
    TScriptedPrompts prompts;
    TfrmArchives window(prompts, QStringLiteral("Docs"), QStringLiteral("Docs"), { m_destination });
    window.refresh();
    QVERIFY(waitUntilIdle(window));
    window.checkAll();
    QVERIFY(waitUntilIdle(window));
    const TArchiveListModel &list = *window.archiveModel();
    QVERIFY(!list.isDamaged(0));
    QVERIFY(list.isDamaged(1));
    QVERIFY2(list.index(0, TArchiveListModel::CheckColumn).data().toString().startsWith(QStringLiteral("sound, ")),
        qPrintable(list.index(0, TArchiveListModel::CheckColumn).data().toString()));
    QVERIFY(list.index(1, TArchiveListModel::CheckColumn).data().toString().startsWith(QStringLiteral("DAMAGED, ")));
    QCOMPARE(prompts.log.size(), 1);
    QVERIFY2(prompts.log.at(0).startsWith(QStringLiteral("error: Archives checked: 2 of 2; damaged: 1.")),
        qPrintable(prompts.log.at(0)));

    // The results are kept: a new window shows them at once.
    TfrmArchives again(prompts, QStringLiteral("Docs"), QStringLiteral("Docs"), { m_destination });
    again.refresh();
    QVERIFY(waitUntilIdle(again));
    QVERIFY(again.archiveModel()->isDamaged(1));
    QVERIFY(!again.archiveModel()->isDamaged(0));
}

void TestArchivesWindow::remoteArchivesFollowTheLocalOnes()
{
    // A remote of rclone's own kind "local" over a folder here: rclone, as for any remote.
    const QString config = m_work->filePath(QStringLiteral("rclone.conf"));
    writeFile(config, "[offsite]\ntype = local\n");
    qputenv("RCLONE_CONFIG", QFile::encodeName(config));
    const QString remoteFolder = m_work->filePath(QStringLiteral("remote"));
    writeFile(remoteFolder + QStringLiteral("/Docs2_") + QFileInfo(m_older).fileName().mid(5), "other job");
    QVERIFY(QFile::copy(m_older, remoteFolder + u'/' + QFileInfo(m_older).fileName()));
    QVERIFY(QFile::remove(m_older));

    TScriptedPrompts prompts;
    TfrmArchives window(prompts, QStringLiteral("Docs"), QStringLiteral("Docs"), { m_destination }, nullptr,
        QStringLiteral("offsite:") + remoteFolder);
    window.show();
    window.refresh();
    QVERIFY(waitUntilIdle(window));
    const TArchiveListModel &list = *window.archiveModel();
    QCOMPARE(list.rowCount(), 2);
    QCOMPARE(list.archives().at(0).path(), m_newer);
    QVERIFY(!list.archives().at(0).remote);
    QCOMPARE(
        list.archives().at(1).path(), QStringLiteral("offsite:") + remoteFolder + u'/' + QFileInfo(m_older).fileName());
    QVERIFY(list.archives().at(1).remote);
    QCOMPARE(list.index(1, TArchiveListModel::FolderColumn).data().toString(),
        QStringLiteral("offsite:") + remoteFolder + u'/');
    // Not fetched to be counted; opened, it is fetched whole and read.
    QCOMPARE(list.index(1, TArchiveListModel::EntriesColumn).data().toString(), QString());
    window.archiveView()->setCurrentIndex(list.index(1, 0));
    QVERIFY(waitUntilIdle(window));
    QCOMPARE(list.index(1, TArchiveListModel::EntriesColumn).data().toString(), QStringLiteral("3"));
    QVERIFY(window.entryModel()->indexOfPath("docs/report.txt").isValid());

    // A remote that cannot be listed is told; the local archives stay.
    TfrmArchives unreachable(prompts, QStringLiteral("Docs"), QStringLiteral("Docs"), { m_destination }, nullptr,
        QStringLiteral("nothere:backups"));
    unreachable.show();
    unreachable.refresh();
    QVERIFY(waitUntilIdle(unreachable));
    QCOMPARE(unreachable.archiveModel()->rowCount(), 1);
    QVERIFY2(unreachable.summaryLabel()->text().startsWith(
                 QStringLiteral("The archives at nothere:backups could not be listed: ")),
        qPrintable(unreachable.summaryLabel()->text()));
    qunsetenv("RCLONE_CONFIG");
    QCOMPARE(prompts.unexpected, 0);
}

QTEST_MAIN(TestArchivesWindow)
#include "tst_archiveswindow.moc"
