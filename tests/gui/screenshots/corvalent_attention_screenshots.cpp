// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the main window with a job file whose jobs the run history marks (one failed, one
// overdue, one OK, their group marked), the tree with the failed job's tooltip, and the
// options with the commands run around each backup, into PNG files:
// corvalent_attention_screenshots OUTPUT_DIR. Needs a screen for the tooltip: xvfb-run.
#include "../support/AttentionSample.h"
#include "../support/TScriptedPrompts.h"
#include "core/language/Translations.h"
#include "core/queue/TQueueModel.h"
#include "gui/common/TCommandIcons.h"
#include "gui/documents/TJobDefinitionTree.h"
#include "gui/documents/TTreeTabSheet.h"
#include "gui/history/TAttentionMonitor.h"
#include "gui/mainwindow/TfrmMainForm.h"
#include "gui/windows/TfrmOptions.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QToolTip>

namespace {

bool saveArea(QWidget *window, const QRect &area, const QString &path)
{
    QApplication::processEvents();
    const QPixmap picture = window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const bool ok = !picture.isNull() && picture.save(path);
    QTextStream(stdout) << path << (ok ? " written\n" : " FAILED\n");
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // In the session's language (LANG), to see that every text fits.
    Translations::install(app, QString(), Translations::folderFor(QStringLiteral(CORVALENT_PROGRAM_DIR)));
    useIconThemeFallback();
    if (argc != 2) {
        QTextStream(stderr) << "usage: corvalent_attention_screenshots OUTPUT_DIR\n";
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir work;
    qputenv("XDG_STATE_HOME", QFile::encodeName(work.filePath(QStringLiteral("state"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.filePath(QStringLiteral("config"))));
    QFile::link(QStringLiteral("/usr/bin/zip"), work.filePath(QStringLiteral("zip.exe")));
    // Nothing runs: the paths are only shown.
    const QString jobFile = WriteAttentionSample(work.path(), QStringLiteral("/home/anna"));
    if (jobFile.isEmpty())
        return 1;

    TScriptedPrompts prompts;
    TQueueModel queue;
    TfrmMainForm form(prompts, queue, work.path());
    auto *options = new TfrmOptions(&form);
    form.setWindows(options, nullptr, nullptr, nullptr);
    form.resize(900, 560);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    QSignalSpy checked(form.attentionMonitor(), &TAttentionMonitor::checked);
    form.OpenJobFile(jobFile);
    form.attentionMonitor()->checkNow();
    if (!checked.wait(30000))
        return 1;
    bool ok = saveArea(&form, form.frameGeometry(), output.filePath(QStringLiteral("attention-window.png")));

    TJobDefinitionTree *tree = form.activePage()->Tree();
    // Widened as a user would, so that the marked captions can be read whole.
    tree->setColumnWidth(0, 170);
    QTest::qWait(200);
    ok = saveArea(&form, form.frameGeometry(), output.filePath(QStringLiteral("attention-window-wide.png"))) && ok;
    const QRect treeArea(tree->mapToGlobal(QPoint(0, 0)), QSize(tree->width(), 150));
    ok = saveArea(&form, treeArea, output.filePath(QStringLiteral("attention-tree.png"))) && ok;
    const QModelIndex failed = form.activePage()->document()->FindNodeByCaption(QStringLiteral("Failed"));
    const QRect cell = tree->visualRect(failed);
    const QPoint at = tree->viewport()->mapToGlobal(cell.center());
    QToolTip::showText(at, failed.data(Qt::ToolTipRole).toString(), tree->viewport());
    QTest::qWait(300);
    QRect shown = treeArea;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible())
            shown = shown.united(widget->geometry());
    }
    ok = saveArea(&form, shown, output.filePath(QStringLiteral("attention-tooltip.png"))) && ok;
    QToolTip::hideText();

    options->setHooks({ QStringLiteral("/usr/local/bin/mount-backup \"/media/anna/Backup disk\""),
        QStringLiteral("/home/anna/bin/mail-failure --to anna@example.org") });
    options->show();
    if (!QTest::qWaitForWindowExposed(options))
        return 1;
    // Until the window manager has framed and placed it.
    QTest::qWait(500);
    ok = saveArea(options, options->frameGeometry(), output.filePath(QStringLiteral("options-commands.png"))) && ok;
    options->hide();
    return ok ? 0 : 1;
}
