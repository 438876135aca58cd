// SPDX-License-Identifier: GPL-3.0-or-later
// The archive readers as whole processes, for hyperfine against bsdtar and unzip:
//   bench_archives list ARCHIVE    prints every entry's name, as `bsdtar -tf` does
//   bench_archives check ARCHIVE   reads every entry's data against its CRC, as `unzip -tq`
//   bench_archives model ARCHIVE   lists it into the window's entry tree, opens the top
//                                  folders, and prints the time and the memory it took
#include "core/archives/ArchiveReading.h"
#include "core/platform/LocalTimeZone.h"
#include "gui/archives/TArchiveEntryModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

// The peak resident memory of this process so far, in kB (VmHWM).
qint64 peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    // As both programs do.
    Platform::settleLocalTimeZone();
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3)
        return 2;
    QFile archive(arguments.at(2));
    if (!archive.open(QIODevice::ReadOnly))
        return 2;
    const QString mode = arguments.at(1);
    if (mode == u"list") {
        const ArchiveReading::TListing listing = ArchiveReading::list(archive.handle());
        QByteArray out;
        for (const TArchiveEntry &entry : listing.entries)
            out += entry.path + '\n';
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        return listing.error.isEmpty() ? 0 : 1;
    }
    if (mode == u"check")
        return ArchiveReading::check(archive.handle()).ok ? 0 : 1;
    if (mode == u"model") {
        const qint64 before = peakKilobytes();
        QElapsedTimer timer;
        timer.start();
        TArchiveEntryModel model;
        model.setEntries(ArchiveReading::list(archive.handle()).entries);
        // What a view asks for on showing it and opening every top folder.
        for (int row = 0; row < model.rowCount(); ++row)
            model.rowCount(model.index(row, 0));
        const qint64 elapsed = timer.elapsed();
        std::printf("%lld entries, %d top rows: opened in %lld ms; peak memory %lld kB above the start (%lld kB "
                    "before)\n",
            static_cast<long long>(model.entryCount()), model.rowCount(), static_cast<long long>(elapsed),
            static_cast<long long>(peakKilobytes() - before), static_cast<long long>(before));
        return 0;
    }
    return 2;
}
