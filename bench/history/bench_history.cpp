// SPDX-License-Identifier: GPL-3.0-or-later
// The run history at its bound (4 MB, about ten thousand records of fifty jobs): how long the
// window's check takes to fold it into one state per job, what one append costs and what the
// append costs that cuts the file down, and, in the same run, Python's json module merely
// parsing the same lines. Prints medians in milliseconds. First, how much the peak memory grows
// while a read passes over a 100 MB line (target: under 16 MB).
#include "core/history/TRunHistory.h"
#include "core/history/TRunSummary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

long peakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

const char *pythonParse = R"PY(
import json, statistics, sys, time
runs = []
for _ in range(int(sys.argv[2])):
    start = time.perf_counter()
    with open(sys.argv[1], 'rb') as history:
        records = [json.loads(line) for line in history]
    runs.append((time.perf_counter() - start) * 1000.0)
print(statistics.median(runs))
)PY";

TRunRecord recordOf(int i)
{
    TRunRecord record;
    record.jobFile = QStringLiteral("/home/anna/backup/daily.zal");
    record.caption = QStringLiteral("Job%1").arg(i % 50);
    record.start = QDateTime::currentDateTime().addSecs(-i * 600 - 30);
    record.end = record.start.addSecs(30);
    record.outcome = i % 7 == 0 ? RunOutcome::Failed : RunOutcome::Ok;
    record.status = i % 7 == 0
        ? QStringLiteral("Finished: zip error: Zip file invalid, could not spawn unzip, or wrong "
                         "unzip (original files unmodified)")
        : QStringLiteral("Finished: OK");
    record.archive = QStringLiteral("/media/anna/Backup/daily/") + record.caption + QStringLiteral("_")
        + record.start.toString(QStringLiteral("dd.MM.yyyy-(hh-mm-ss.zzz)")) + QStringLiteral(".zip");
    record.archiveSize = 123456789;
    record.program = QStringLiteral("corvalent-run");
    return record;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("history.jsonl"));
    // First, while the process is still small: how much the peak memory grows while a read
    // passes over a 100 MB line.
    const QString longLineFile = dir.filePath(QStringLiteral("long-line.jsonl"));
    {
        // A record's beginning that never ends, a megabyte at a time, between two whole ones.
        QFile file(longLineFile);
        if (!file.open(QIODevice::WriteOnly))
            return 2;
        file.write(recordOf(1).toLine());
        file.write("{\"v\":1,\"caption\":\"");
        const QByteArray megabyte(1024 * 1024, 'y');
        for (int i = 0; i < 100; ++i)
            file.write(megabyte);
        file.write("\"}\n");
        file.write(recordOf(2).toLine());
    }
    TRunHistory::Limits everything;
    everything.readBytes = qint64(200) * 1024 * 1024;
    const long peakBefore = peakKilobytes();
    const TRunHistory::ReadCount count = TRunHistory(longLineFile, everything).read([](const TRunRecord &) {});
    const long grown = peakKilobytes() - peakBefore;
    std::printf("peak growth passing a 100 MB line:   %ld kB (%lld records, %lld skipped)%s\n", grown,
        static_cast<long long>(count.records), static_cast<long long>(count.skipped),
        grown < 16 * 1024 ? "" : "  ABOVE the 16 MB target");
    QFile::remove(longLineFile);

    const TRunHistory::Limits limits;
    QString error;
    {
        // Written straight, to just below the bound, oldest first.
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            return 2;
        for (int i = 20000; i >= 0 && file.size() < limits.maxBytes - 4096; --i)
            file.write(recordOf(i).toLine());
    }
    const TRunHistory history(fileName, limits);
    qsizetype records = 0;
    std::vector<double> reads;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const TRunSummary summary = TRunSummary::read(history);
        reads.push_back(double(timer.nsecsElapsed()) / 1e6);
        records = history.read([](const TRunRecord &) {}).records;
        if (summary.isEmpty())
            return 1;
    }
    std::vector<double> appends;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (!history.append(recordOf(run), &error))
            return 1;
        appends.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::vector<double> trims;
    for (int run = 0; run < runs; ++run) {
        // Past the bound again: the append cuts the file down to its newest half.
        QFile file(fileName);
        if (!file.open(QIODevice::Append | QIODevice::Unbuffered))
            return 2;
        for (int i = 0; file.size() <= limits.maxBytes; ++i)
            file.write(recordOf(i).toLine());
        file.close();
        QElapsedTimer timer;
        timer.start();
        if (!history.append(recordOf(run), &error))
            return 1;
        trims.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // The same lines for Python, past which nothing was cut.
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            return 2;
        for (int i = 20000; i >= 0 && file.size() < limits.maxBytes - 4096; --i)
            file.write(recordOf(i).toLine());
    }
    QProcess python;
    python.start(QStringLiteral("python3"),
        { QStringLiteral("-c"), QString::fromLatin1(pythonParse), fileName, QString::number(runs) });
    python.waitForFinished(-1);
    const double pythonMs = python.readAllStandardOutput().trimmed().toDouble();
    std::printf("history of %lld records, %.1f MB\n", static_cast<long long>(records),
        double(QFileInfo(fileName).size()) / (1024.0 * 1024.0));
    std::printf("fold into job states (median of %d): %.2f ms\n", runs, median(reads));
    std::printf("python json.loads of every line:     %.2f ms\n", pythonMs);
    std::printf("one append:                          %.3f ms\n", median(appends));
    std::printf("append that cuts the file down:      %.2f ms\n", median(trims));

    return 0;
}
