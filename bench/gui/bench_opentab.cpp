// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the 20,000-node job file as a tab of the main window and, in the same run, times the
// document's own load of that file. Prints medians and the ratio the project holds itself
// to: opening as a tab takes at most 1.3 times the load. Then scrolls the shown tree from top
// to bottom a page at a time and prints the slowest step (the window's responsiveness).
// Exit status 1 when the ratio is missed.
#include "JobFileFixture.h"
#include "core/documents/TJobDocument.h"
#include "core/queue/TQueueModel.h"
#include "gui/common/TPrompts.h"
#include "gui/documents/TJobDefinitionTree.h"
#include "gui/documents/TTreeTabSheet.h"
#include "gui/mainwindow/TfrmMainForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double allowedRatio = 1.3;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The benchmark opens and closes unchanged documents only: nothing may be asked.
class SilentPrompts : public TPrompts
{
public:
    Answer question(QWidget *, const QString &, bool) override { return Answer::Cancel; }
    void message(QWidget *, const QString &) override { }
    void error(QWidget *, const QString &text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    bool textPrompt(QWidget *, const QString &, const QString &, QString &) override { return false; }
    QString openFileName(QWidget *, const FileChooser &) override { return {}; }
    QString saveFileName(QWidget *, const FileChooser &) override { return {}; }
    QString directoryName(QWidget *, const QString &) override { return {}; }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("large.zal"));
    {
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly) || file.write(largeJobFile()) < 0)
            return 2;
        QFile zip(dir.filePath(QStringLiteral("zip.exe")));
        if (!zip.open(QIODevice::WriteOnly))
            return 2;
    }

    SilentPrompts prompts;
    TQueueModel queue;
    TfrmMainForm form(prompts, queue, dir.path());
    form.show();
    QCoreApplication::processEvents();

    std::vector<double> loads;
    std::vector<double> tabs;
    for (int i = 0; i < runs; ++i) {
        {
            TJobDocument document;
            QElapsedTimer timer;
            timer.start();
            if (!document.LoadFromFile(source))
                return 2;
            loads.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        QElapsedTimer timer;
        timer.start();
        form.OpenJobFile(source);
        // Until the tab has been laid out and painted.
        QCoreApplication::processEvents();
        tabs.push_back(double(timer.nsecsElapsed()) / 1e6);
        TTreeTabSheet *page = form.activePage();
        if (!page || page->document()->preOrder().size() != 20000)
            return 2;
        if (i + 1 < runs) {
            form.actClose()->trigger();
            QCoreApplication::processEvents();
        }
    }

    // Page by page through the whole expanded tree, painting every step.
    TJobDefinitionTree *tree = form.activePage()->Tree();
    QScrollBar *bar = tree->verticalScrollBar();
    double slowest = 0;
    int steps = 0;
    for (int value = 0; value <= bar->maximum(); value += std::max(1, bar->pageStep())) {
        QElapsedTimer timer;
        timer.start();
        bar->setValue(value);
        tree->viewport()->repaint();
        slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
        ++steps;
    }

    const double load = median(loads);
    const double tab = median(tabs);
    std::printf("core load of 20,000 nodes: %.1f ms (median of %d)\n", load, runs);
    std::printf("open as a tab:             %.1f ms (median of %d)\n", tab, runs);
    std::printf("ratio tab / load:          %.2f (at most %.1f)\n", tab / load, allowedRatio);
    std::printf("scrolling: %d page steps, slowest %.1f ms\n", steps, slowest);
    form.actClose()->trigger();
    return tab <= allowedRatio * load ? 0 : 1;
}
