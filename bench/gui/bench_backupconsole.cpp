// SPDX-License-Identifier: GPL-3.0-or-later
// Responsiveness of the main window while three runs of the real zip flood their output
// pages: three jobs of many small files each, "Show console while backuping" on, and
// 1,000 rows in the queue (the 997 behind the three runs wait, paused). A precise timer in
// the main thread ticks every few milliseconds; the gaps between its ticks beyond the
// interval are the stalls. Prints the 50th and 99th percentiles and the worst stall, and
// exits with status 1 when the 99th percentile is above 16 ms or the worst above 50 ms.
//   bench_backupconsole [FILES_PER_JOB]
#include "core/documents/TJobDocument.h"
#include "core/queue/TQueueModel.h"
#include "gui/common/TPrompts.h"
#include "gui/documents/TTreeTabSheet.h"
#include "gui/mainwindow/TfrmMainForm.h"
#include "gui/queue/TBackupConsole.h"
#include "gui/queue/TOutputDock.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int TickMs = 4;
constexpr int Rows = 1000;
constexpr int FloodingJobs = 3;

class SilentPrompts : public TPrompts
{
public:
    Answer question(QWidget *, const QString &, bool) override { return Answer::No; }
    void message(QWidget *, const QString &text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    void error(QWidget *, const QString &text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    bool textPrompt(QWidget *, const QString &, const QString &, QString &) override { return false; }
    QString openFileName(QWidget *, const FileChooser &) override { return {}; }
    QString saveFileName(QWidget *, const FileChooser &) override { return {}; }
    QString directoryName(QWidget *, const QString &) override { return {}; }
};

bool writeFiles(const QString &directory, int count)
{
    if (!QDir().mkpath(directory))
        return false;
    const QByteArray content(64, 'x');
    for (int i = 0; i < count; ++i) {
        QFile file(directory + QStringLiteral("/file%1.txt").arg(i));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return false;
    }
    return true;
}

double percentile(const std::vector<double> &sorted, double share)
{
    if (sorted.empty())
        return 0;
    const auto at = static_cast<std::size_t>(share * double(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int filesPerJob = argc > 1 ? std::max(1, atoi(argv[1])) : 20000;
    QTemporaryDir work;
    const QString programDir = work.filePath(QStringLiteral("program"));
    QDir().mkpath(programDir);
    {
        QFile zip(programDir + QStringLiteral("/zip.exe"));
        if (!zip.open(QIODevice::WriteOnly))
            return 2;
    }
    for (int job = 0; job < FloodingJobs; ++job) {
        if (!writeFiles(work.filePath(QStringLiteral("flood%1").arg(job)), filesPerJob))
            return 2;
    }
    if (!writeFiles(work.filePath(QStringLiteral("small")), 1))
        return 2;

    SilentPrompts prompts;
    TQueueModel queue;
    queue.setProgramDirectory(QStringLiteral(CORVALENT_PROGRAM_DIR));
    TfrmMainForm form(prompts, queue, programDir);
    form.show();
    form.actNew()->trigger();
    form.setShowBackupConsole(qEnvironmentVariableIntValue("BENCH_CONSOLE_OFF") == 0);
    form.setCountOfProcessesAtOnce(FloodingJobs);
    TJobDocument *document = form.activePage()->document();
    for (int row = 0; row < Rows; ++row) {
        const bool flooding = row < FloodingJobs;
        TJobNodeData job;
        job.NodeType = ntJob;
        job.Caption = QStringLiteral("Job%1").arg(row);
        job.DestinationDirectory = work.filePath(QStringLiteral("out"));
        job.ItemsToPack = u'"' + work.filePath(flooding ? QStringLiteral("flood%1").arg(row) : QStringLiteral("small"))
            + QStringLiteral("\"|");
        document->AddJob({}, job);
    }

    // The runs are started from a main window that is on the screen already: its first
    // drawing is not theirs.
    while (!form.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();

    // Not the application's loop: quitting that would close the windows measured.
    QEventLoop loop;
    std::vector<double> stalls;
    QElapsedTimer clock;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(TickMs);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double gap = double(clock.nsecsElapsed()) / 1e6;
        clock.restart();
        stalls.push_back(std::max(0.0, gap - TickMs));
        if (queue.RunningCount() == 0 && queue.State() == esPaused)
            loop.quit();
    });

    QElapsedTimer total;
    total.start();
    form.actRunBackup()->trigger();
    // The three runs go on; the rows behind them wait.
    queue.PauseQueue();
    const double queuing = double(total.nsecsElapsed()) / 1e6;
    if (queue.rowCount() != Rows || queue.RunningCount() != FloodingJobs) {
        std::fprintf(stderr, "expected %d rows and %d runs, got %d and %d\n", Rows, FloodingJobs, queue.rowCount(),
            queue.RunningCount());
        return 2;
    }
    total.restart();
    clock.start();
    ticker.start();
    loop.exec();
    const double runs = double(total.nsecsElapsed()) / 1e6;

    // The pages of runs that ended well have closed; the rows keep the output.
    qsizetype lines = 0;
    const QList<TBackupConsole *> pages = form.outputDock()->pages();
    int finished = 0;
    for (int row = 0; row < FloodingJobs; ++row) {
        finished += queue.nodeData(row)->Status == QLatin1String("Finished: OK") ? 1 : 0;
        lines += queue.keptOutput(row).count('\n');
    }
    queue.StopQueue();

    std::sort(stalls.begin(), stalls.end());
    const double p50 = percentile(stalls, 0.50), p99 = percentile(stalls, 0.99), worst = stalls.back();
    std::printf("queuing %d rows: %.0f ms; %d runs of %d files: %.0f ms, %d finished OK, %lld lines kept, %lld pages "
                "left open\n",
        Rows, queuing, FloodingJobs, filesPerJob, runs, finished, static_cast<long long>(lines),
        static_cast<long long>(pages.size()));
    std::printf("main thread stalls over %zu ticks of %d ms: p50 %.2f ms, p99 %.2f ms, worst %.2f ms "
                "(goal p99 <= 16, worst <= 50)\n",
        stalls.size(), TickMs, p50, p99, worst);
    return finished == FloodingJobs && p99 <= 16 && worst <= 50 ? 0 : 1;
}
