// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the backup side of the main window into PNG files: the queue with runs going, the
// two drive submenus over given drives, the queue's row popup, the job tree's popup on a job
// and on a group, and the output dock. Runs the fake packer, which prints zip's progress
// lines. Menus are grabbed from the screen, so run it under xvfb-run:
//   corvalent_backup_screenshots OUTPUT_DIR
#include "../support/TScriptedPrompts.h"
#include "FakePacker.h"
#include "JobRecord.h"
#include "core/language/Translations.h"
#include "core/queue/TQueueModel.h"
#include "gui/common/TCommandIcons.h"
#include "gui/documents/TJobDefinitionTree.h"
#include "gui/documents/TTreeTabSheet.h"
#include "gui/mainwindow/TfrmMainForm.h"
#include "gui/queue/TJobTree.h"
#include "gui/queue/TOutputDock.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {

bool report(bool ok, const QString &path)
{
    QTextStream(stdout) << path << (ok ? " written\n" : " FAILED\n");
    return ok;
}

bool save(QWidget *widget, const QString &path)
{
    QTest::qWait(100);
    return report(widget->grab().save(path), path);
}

// The part of the screen around `widgets` (menus are windows of their own).
bool saveScreen(const QList<QWidget *> &widgets, const QString &path)
{
    QTest::qWait(300);
    QRect area;
    for (const QWidget *widget : widgets)
        area |= widget->frameGeometry();
    area.adjust(-8, -8, 8, 8);
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    return report(screen.copy(area).save(path), path);
}

// The menu of the bar that holds `entry`, whatever the language calls it.
QMenu *menuHolding(QMenuBar *bar, QAction *entry)
{
    for (QAction *action : bar->actions()) {
        if (action->menu() && action->menu()->actions().contains(entry))
            return action->menu();
    }
    return nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // In the session's language (LANG), to see that every text fits.
    Translations::install(app, QString(), Translations::folderFor(QStringLiteral(CORVALENT_PROGRAM_DIR)));
    useIconThemeFallback();
    if (argc < 2) {
        QTextStream(stderr) << "usage: corvalent_backup_screenshots OUTPUT_DIR\n";
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir work;
    QFile zip(work.filePath(QStringLiteral("zip.exe")));
    zip.open(QIODevice::WriteOnly);
    zip.close();
    FakeProgramDir packer;
    const QString media = work.filePath(QStringLiteral("media"));
    QDir().mkpath(media + QStringLiteral("/BACKUP"));
    QDir().mkpath(media + QStringLiteral("/disk"));

    bool ok = true;
    TScriptedPrompts prompts;
    TQueueModel queue;
    queue.setProgramDirectory(packer.path());
    TfrmMainForm form(prompts, queue, work.path());
    form.setDriveSource([&] {
        return QList<Platform::UsbDrive> { { media + QStringLiteral("/BACKUP - [BACKUP]"),
                                               media + QStringLiteral("/BACKUP") },
            { media + QStringLiteral("/disk - [Removable Disk]"), media + QStringLiteral("/disk") } };
    });
    form.move(40, 40);
    form.resize(1000, 700);
    form.show();
    ok = QTest::qWaitForWindowExposed(&form) && ok;
    form.actNew()->trigger();
    TTreeTabSheet *page = form.activePage();
    TJobDocument *document = page->document();
    const auto line = [](int done, int toDo) {
        return QStringLiteral("\"say=  1/  1 [ %1K/ %2K]   adding: home/user/file.txt (deflated 61%)\"")
            .arg(done)
            .arg(toDo);
    };
    const QString items = u'"' + work.path() + QStringLiteral("\"|");
    // Mail and Photos stay running at a gate nobody opens, until they are ended at the close.
    const QString held = u' ' + PackerGate(work.path()).directive();
    const QString out = work.filePath(QStringLiteral("out"));
    const QModelIndex home = document->AddGroup(QStringLiteral("Home"));
    document->AddJob(home, jobRecord(QStringLiteral("Documents"), out, items, line(100, 0)));
    document->AddJob(home,
        jobRecord(QStringLiteral("Mail"), out, items,
            QStringLiteral("\"say=zip warning: could not open for reading: Mail/inbox\" ") + line(40, 60)
                + QStringLiteral(" status=18")));
    document->AddJob(home,
        jobRecord(QStringLiteral("Music"), out,
            u'"' + work.filePath(QStringLiteral("Music (unplugged disk)")) + QStringLiteral("\"|")));
    const QModelIndex photos
        = document->AddJob(home, jobRecord(QStringLiteral("Photos"), out, items, line(70, 30) + held));
    const QModelIndex videos = document->AddJob({}, jobRecord(QStringLiteral("Videos"), out, items));
    // Queued by hand below: Photos runs on, Videos is stopped while it waits.
    document->setChecked(photos, false);
    document->setChecked(videos, false);
    page->expandNode(home);
    form.splLog()->setSizes({ 380, 250 });

    // The two drive submenus, opened from the menu bar as a user would.
    QMenu *processing = menuHolding(form.menuBar(), form.mnuBackupTo()->menuAction());
    for (const auto &[submenu, name] : { std::pair<QMenu *, const char *> { form.mnuBackupTo(), "backup-to-menu.png" },
             { form.mnuTotalBackup(), "total-backup-menu.png" } }) {
        form.activateWindow();
        processing->popup(form.mapToGlobal(QPoint(60, form.menuBar()->height())));
        QTest::qWait(200);
        processing->setActiveAction(submenu->menuAction());
        QTest::keyClick(processing, Qt::Key_Right);
        QTest::qWait(300);
        ok = saveScreen({ processing, submenu }, output.filePath(QLatin1String(name))) && ok;
        submenu->hide();
        processing->hide();
    }

    form.setCountOfProcessesAtOnce(3);
    form.setShowBackupConsole(true);
    form.actRunBackup()->trigger();
    QTest::qWait(1500);
    form.setCountOfProcessesAtOnce(1);
    queue.AddJob(document, photos, QString());
    queue.AddJob(document, videos, QString());
    queue.StopQueue();
    // The default window size; the queue alone, then with the output dock below it.
    form.resize(850, 500);
    TOutputDock *dock = form.outputDock();
    dock->hide();
    QTest::qWait(1500);
    ok = save(&form, output.filePath(QStringLiteral("queue.png"))) && ok;
    form.resize(1000, 700);
    dock->show();
    ok = save(&form, output.filePath(QStringLiteral("output-dock.png"))) && ok;
    dock->hide();

    // The queue's row popup on the running "Mail" row.
    TJobTree *tree = form.JobTree();
    tree->setCurrentIndex(queue.index(1, 0));
    const QRect row = tree->visualRect(queue.index(1, 1));
    tree->PopupMenu()->popup(tree->viewport()->mapToGlobal(row.center()));
    ok = saveScreen({ tree->PopupMenu() }, output.filePath(QStringLiteral("row-popup.png"))) && ok;
    tree->PopupMenu()->hide();

    // The job tree's popup on a job and on a group.
    for (const auto &[node, name] :
        { std::pair<QModelIndex, const char *> { document->index(1, 0, home), "tree-popup-job.png" },
            { home, "tree-popup-group.png" } }) {
        page->setFocusedNode(node);
        const QRect cell = page->Tree()->visualRect(node);
        page->PopupMenu()->popup(page->Tree()->viewport()->mapToGlobal(cell.center()));
        QTest::qWait(200);
        if (node != home) {
            page->PopupMenu()->setActiveAction(page->mnuBackupTo()->menuAction());
            QTest::keyClick(page->PopupMenu(), Qt::Key_Right);
            ok = saveScreen({ page->PopupMenu(), page->mnuBackupTo() }, output.filePath(QLatin1String(name))) && ok;
            page->mnuBackupTo()->hide();
        } else {
            ok = saveScreen({ page->PopupMenu() }, output.filePath(QLatin1String(name))) && ok;
        }
        page->PopupMenu()->hide();
    }

    queue.terminateRuns();
    QTest::qWait(300);
    prompts.scriptAnswer(TPrompts::Answer::No);
    return ok ? 0 : 1;
}
