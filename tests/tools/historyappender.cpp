// SPDX-License-Identifier: GPL-3.0-or-later
// Appends records to a run history as a program of its own, for the tests of programs
// appending at once: historyappender FILE WRITER COUNT MAXBYTES KEEPBYTES appends COUNT
// records whose caption is WRITER and whose status is their number, 0 to COUNT - 1, with the
// history cut down past MAXBYTES to KEEPBYTES. Exit status 0 when every append succeeded.
#include "core/history/TRunHistory.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 6)
        return 2;
    TRunHistory::Limits limits;
    limits.maxBytes = arguments[4].toLongLong();
    limits.keepBytes = arguments[5].toLongLong();
    const TRunHistory history(arguments[1], limits);
    TRunRecord record;
    record.jobFile = QStringLiteral("/jobs/concurrent.zal");
    record.caption = arguments[2];
    record.outcome = RunOutcome::Ok;
    record.program = QStringLiteral("historyappender");
    // Long enough that a write mixed with another one could not pass for a record.
    record.archive = QStringLiteral("/backup/") + QString(200, u'x') + QStringLiteral(".zip");
    record.archiveSize = 1234;
    const int count = arguments[3].toInt();
    for (int i = 0; i < count; ++i) {
        record.start = record.end = QDateTime::currentDateTime();
        record.status = QString::number(i);
        QString error;
        if (!history.append(record, &error)) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(error));
            return 1;
        }
    }
    return 0;
}
