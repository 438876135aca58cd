// SPDX-License-Identifier: GPL-3.0-or-later
// Loads and saves a 20,000-node job file and, in the same run, times Python's configparser
// merely parsing the same file. Prints medians and the ratios the project holds itself to:
// our whole load at least 3 times faster than that parse, our save no slower than our load.
#include "JobFileFixture.h"

#include "core/documents/TJobDocument.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

const char *pythonParse = R"PY(
import configparser, statistics, sys, time
text = open(sys.argv[1], encoding='utf-8').read()
runs = []
for _ in range(int(sys.argv[2])):
    parser = configparser.ConfigParser(interpolation=None, strict=False)
    start = time.perf_counter()
    parser.read_string(text)
    runs.append((time.perf_counter() - start) * 1000.0)
print(statistics.median(runs))
)PY";

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // "--write FILE": only write the 20,000-node job file, for whole-process comparisons.
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
        QFile file(QString::fromLocal8Bit(argv[2]));
        return file.open(QIODevice::WriteOnly) && file.write(largeJobFile()) >= 0 ? 0 : 2;
    }
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    QTemporaryDir dir;
    const QString source = dir.filePath("large.zal");
    const QString target = dir.filePath("saved.zal");
    {
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly) || file.write(largeJobFile()) < 0)
            return 2;
    }

    std::vector<double> loads;
    std::vector<double> saves;
    for (int i = 0; i < runs; ++i) {
        TJobDocument doc;
        QElapsedTimer timer;
        timer.start();
        if (!doc.LoadFromFile(source))
            return 2;
        loads.push_back(timer.nsecsElapsed() / 1e6);
        if (doc.preOrder().size() != 20000)
            return 2;
        timer.restart();
        if (!doc.SaveToFile(target))
            return 2;
        saves.push_back(timer.nsecsElapsed() / 1e6);
    }

    // Linear time: twice the nodes should take about twice as long.
    const QString doubled = dir.filePath("doubled.zal");
    {
        QFile file(doubled);
        if (!file.open(QIODevice::WriteOnly) || file.write(largeJobFile(2000)) < 0)
            return 2;
    }
    std::vector<double> doubledLoads;
    for (int i = 0; i < runs; ++i) {
        TJobDocument doc;
        QElapsedTimer timer;
        timer.start();
        if (!doc.LoadFromFile(doubled))
            return 2;
        doubledLoads.push_back(timer.nsecsElapsed() / 1e6);
    }

    QProcess python;
    python.start("python3", { "-c", pythonParse, source, QString::number(runs) });
    if (!python.waitForFinished(-1) || python.exitCode() != 0) {
        std::fprintf(stderr, "python3 failed: %s\n", python.readAllStandardError().constData());
        return 2;
    }
    const double parse = python.readAllStandardOutput().trimmed().toDouble();
    const double load = median(loads);
    const double save = median(saves);
    std::printf("20000 nodes, median of %d runs\n", runs);
    std::printf("  our load (parse, tree, unique captions): %8.2f ms\n", load);
    std::printf("  our save:                                %8.2f ms\n", save);
    std::printf("  python configparser parse only:          %8.2f ms\n", parse);
    std::printf("  our load of 40000 nodes:                 %8.2f ms (%.2f times the 20000-node load)\n",
        median(doubledLoads), median(doubledLoads) / load);
    std::printf("  parse / load = %.2f (target >= 3)   save / load = %.2f (target <= 1)\n", parse / load, save / load);
    const bool met = parse / load >= 3.0 && save <= load;
    std::printf("%s\n", met ? "targets met" : "TARGETS MISSED");
    return met ? 0 : 1;
}
