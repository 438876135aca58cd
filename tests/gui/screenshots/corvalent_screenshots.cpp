// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the main window with two job tabs, the window without tabs, the job editor, the
// options, about and contact windows, a tree of adjacent groups with and without a selected
// group, the plain message box and the message about a manual the desktop cannot open into
// PNG files, for looking at the real widgets:
// corvalent_screenshots OUTPUT_DIR. Under a window manager the message box is taken with
// its frame, so that its title shows.
#include "../support/SampleJobFiles.h"
#include "../support/TScriptedPrompts.h"
#include "core/language/Translations.h"
#include "core/queue/TQueueModel.h"
#include "gui/common/TCommandIcons.h"
#include "gui/common/TQtPrompts.h"
#include "gui/documents/TJobDefinitionTree.h"
#include "gui/documents/TTreeTabSheet.h"
#include "gui/documents/TfrmAddItem.h"
#include "gui/mainwindow/TfrmMainForm.h"
#include "gui/remote/TRemoteField.h"
#include "gui/windows/TfrmAbout.h"
#include "gui/windows/TfrmContact.h"
#include "gui/windows/TfrmOptions.h"
#include "gui/windows/TfrmSchedule.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>

namespace {

bool save(QWidget *widget, const QString &path)
{
    QApplication::processEvents();
    const bool ok = widget->grab().save(path);
    QTextStream(stdout) << path << (ok ? " written\n" : " FAILED\n");
    return ok;
}

// The widget with its window frame, as far as the platform can show it.
bool saveFramed(QWidget *widget, const QString &path)
{
    QApplication::processEvents();
    const QRect frame = widget->frameGeometry();
    const QPixmap picture = widget->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    const bool ok = !picture.isNull() && picture.save(path);
    QTextStream(stdout) << path << (ok ? " written\n" : " FAILED\n");
    return ok;
}

// Groups side by side, collapsed, then one of them selected; the page is wider than the
// columns, so the rows' right ends show.
bool saveGroupRows(TTreeTabSheet *page, const QDir &output)
{
    TJobDocument *document = page->document();
    for (const QString &name : { QStringLiteral("Home"), QStringLiteral("Work"), QStringLiteral("Photos") })
        document->AddGroup(name);
    TJobNodeData job;
    job.NodeType = ntJob;
    job.Caption = QStringLiteral("Camera");
    job.ItemsToPack = QStringLiteral("\"/home/user/Camera\"|");
    const QModelIndex photos = document->index(2, 0);
    document->AddJob(photos, job);
    page->expandNode(photos);
    page->resize(900, 220);
    page->show();
    bool ok = QTest::qWaitForWindowExposed(page);
    ok = save(page, output.filePath(QStringLiteral("adjacent-groups.png"))) && ok;
    page->setFocusedNode(document->index(1, 0));
    page->Tree()->selectionModel()->select(
        document->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return save(page, output.filePath(QStringLiteral("selected-group.png"))) && ok;
}

// The Schedule window with one schedule, through a stand-in systemctl that lists it, and
// again without a systemd user session, when it shows the crontab line.
bool saveScheduleWindow(QWidget *parent, const QString &jobFile, const QDir &output)
{
    QTemporaryDir work;
    const QString units = work.filePath(QStringLiteral("units"));
    QFile script(work.filePath(QStringLiteral("systemctl")));
    script.open(QIODevice::WriteOnly);
    script.write(QStringLiteral("#!/bin/sh\n"
                                "[ \"$2\" = show-environment ] && [ -e '%1/no-session' ] && exit 1\n"
                                "[ \"$2\" = list-timers ] && for t in '%2'/*.timer; do echo \"Thu 2026-12-17 "
                                "02:30:00 UTC 11h left n/a n/a $(basename \"$t\") x.service\"; done\n"
                                "exit 0\n")
                     .arg(work.path(), units)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(work.path()) + ':' + path);
    QString error;
    TUserTimers(units).schedule(
        QStringLiteral("/usr/lib/corvalent/corvalent-run"), jobFile, QStringLiteral("*-*-* 02:30:00"), false, &error);

    TfrmSchedule window(QStringLiteral("/usr/lib/corvalent/corvalent-run"), units, parent);
    window.setJobFile(jobFile);
    window.cmbWhen()->setCurrentIndex(1);
    window.edtAt()->setTime(QTime(21, 0));
    window.refresh();
    window.show();
    bool ok = QTest::qWaitForWindowExposed(&window);
    ok = save(&window, output.filePath(QStringLiteral("schedule.png"))) && ok;
    QFile(work.filePath(QStringLiteral("no-session"))).open(QIODevice::WriteOnly);
    window.refresh();
    ok = save(&window, output.filePath(QStringLiteral("schedule-no-session.png"))) && ok;
    qputenv("PATH", path);
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // In the session's language (LANG), to see that every text fits.
    Translations::install(app, QString(), Translations::folderFor(QStringLiteral(CORVALENT_PROGRAM_DIR)));
    useIconThemeFallback();
    if (argc < 2) {
        QTextStream(stderr) << "usage: corvalent_screenshots OUTPUT_DIR\n";
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir programDir;
    QFile zip(programDir.filePath(QStringLiteral("zip.exe")));
    zip.open(QIODevice::WriteOnly);
    zip.close();

    const QString daily = programDir.filePath(QStringLiteral("daily.zal"));
    const QString photos = programDir.filePath(QStringLiteral("photos.zal"));
    WriteSampleJobFile(daily, QStringLiteral("Home"), { QStringLiteral("Documents"), QStringLiteral("Mail") });
    WriteSampleJobFile(photos, QStringLiteral("Photos"),
        { QStringLiteral("Camera"), QStringLiteral("Phone"), QStringLiteral("Scans") });

    bool ok = true;
    TScriptedPrompts prompts;
    {
        TQueueModel queue;
        TfrmMainForm form(prompts, queue, programDir.path());
        form.show();
        ok = QTest::qWaitForWindowExposed(&form) && ok;
        ok = save(&form, output.filePath(QStringLiteral("logo.png"))) && ok;

        form.OpenJobFile(daily);
        form.OpenJobFile(photos);
        TTreeTabSheet *page = form.activePage();
        TJobDocument *document = page->document();
        const QModelIndex group = document->index(0, 0);
        page->document()->setDestinationError(document->index(1, 0, group), true);
        page->setFocusedNode(document->index(0, 0, group));
        ok = save(&form, output.filePath(QStringLiteral("main-window.png"))) && ok;

        TfrmAddItem editor(prompts, &form);
        editor.setCaption(QStringLiteral("Documents"));
        editor.setItemsForBackup(
            { QStringLiteral("\"/home/user/Documents\""), QStringLiteral("\"/home/user/Letters\"") });
        editor.setDestination(QStringLiteral("\"/media/backup/Documents\""));
        editor.setExclude(QStringLiteral("*.tmp"));
        editor.setKeepArchives(5);
        editor.remoteField()->setText(QStringLiteral("offsite:backups/documents"));
        QSignalSpy remotesListed(editor.remoteField(), &TRemoteField::remotesListed);
        editor.show();
        ok = QTest::qWaitForWindowExposed(&editor) && ok;
        // The hint under "Also copy to:" as it reads once rclone has listed its remotes.
        ok = (!remotesListed.isEmpty() || remotesListed.wait(30000)) && ok;
        ok = save(&editor, output.filePath(QStringLiteral("job-editor.png"))) && ok;
        editor.hide();

        TfrmOptions options(&form);
        TfrmAbout about(&form);
        TfrmContact contact(&form);
        for (const auto &[window, name] : { std::pair<QWidget *, const char *> { &options, "options.png" },
                 { &about, "about.png" }, { &contact, "contact.png" } }) {
            window->show();
            ok = QTest::qWaitForWindowExposed(window) && ok;
            ok = save(window, output.filePath(QLatin1String(name))) && ok;
            window->hide();
        }
        options.show();
        options.TreeView1()->setCurrentItem(options.TreeView1()->topLevelItem(1));
        ok = save(&options, output.filePath(QStringLiteral("options-backup-engine.png"))) && ok;
        options.hide();
        ok = saveScheduleWindow(&form, daily, output) && ok;

        TTreeTabSheet groups(prompts);
        ok = saveGroupRows(&groups, output) && ok;

        // The message shown when the packing program is missing, as the real prompts show it.
        bool messageSaved = false;
        QTimer::singleShot(300, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box) {
                QTest::qWait(300);
                messageSaved = saveFramed(box, output.filePath(QStringLiteral("missing-packer.png")));
                box->accept();
            }
        });
        TQtPrompts().message(&form,
            QStringLiteral("Packing engine is not found. Reinstalling the program is required.\r\nProgram halted"));
        ok = messageSaved && ok;

        // "Program Using" on a desktop that cannot open the manual: no opener on PATH.
        {
            QFile manual(programDir.filePath(QStringLiteral("CorvalentHelp.pdf")));
            manual.open(QIODevice::WriteOnly);
            manual.close();
            TQtPrompts shownPrompts;
            TfrmMainForm installed(shownPrompts, queue, programDir.path());
            const QByteArray path = qgetenv("PATH");
            qputenv("PATH", QFile::encodeName(programDir.path()));
            bool errorSaved = false;
            QTimer::singleShot(300, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (box) {
                    QTest::qWait(300);
                    errorSaved = saveFramed(box, output.filePath(QStringLiteral("manual-not-opened.png")));
                    box->accept();
                }
            });
            installed.actProgramUsing()->trigger();
            qputenv("PATH", path);
            ok = errorSaved && ok;
        }

        // Nothing to ask: the documents were opened and not changed.
        prompts.scriptAnswer(TPrompts::Answer::No);
        prompts.scriptAnswer(TPrompts::Answer::No);
    }
    return ok ? 0 : 1;
}
