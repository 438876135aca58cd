// SPDX-License-Identifier: GPL-3.0-or-later
// Peak memory of loading hostile job files, against their size. Each load runs in a child
// process of this program that reports its own peak resident set; a load of an empty file
// gives the baseline that is subtracted. The project holds itself to 20 times the file size,
// and to 1 GB for any file within the reader's limits (pass 64 to try the largest).
#include "core/documents/TJobDocument.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

constexpr double allowedFactor = 20.0;

// The high-water mark of this process's own memory map: unlike getrusage(), it does not
// carry over the parent's resident set through fork and exec.
long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Repeats `line(i)` until the text reaches `size` bytes.
QByteArray filled(qint64 size, const QByteArray &head, const std::function<QByteArray(int)> &line)
{
    QByteArray text = head;
    text.reserve(size + 64);
    for (int i = 1; text.size() < size; ++i)
        text += line(i);
    return text;
}

// 15 characters that are "a" or U+8061 by the bits of `i`: names that differ only in the
// high bits of their characters.
QByteArray highBitName(int i)
{
    QString name;
    for (int bit = 0; bit < 15; ++bit)
        name += QChar(char16_t((i >> bit) & 1 ? 0x8061 : 0x61));
    return name.toUtf8();
}

struct Shape
{
    const char *name;
    std::function<QByteArray(qint64)> make;
};

const Shape shapes[] = {
    { "repeated \"[1]\" lines", [](qint64 size) { return filled(size, {}, [](int) { return "[1]\r\n"; }); } },
    { "repeated \"[1]\", LF only", [](qint64 size) { return filled(size, {}, [](int) { return "[1]\n"; }); } },
    { "repeated \"[1]\" in one group",
        [](qint64 size) { return filled(size, "[1]\nCaption=G\nGroupName=G\n", [](int) { return "[1]\n"; }); } },
    { "repeated job section",
        [](qint64 size) {
            return filled(size,
                "[1]\nCaption=J\nNodeType=1\nItemsToPack=\"/a\"|\nDestinationDirectory=/b\nExcludeFileList=*.c\n",
                [](int) { return "[1]\n"; });
        } },
    { "repeated long caption",
        [](qint64 size) {
            return filled(size, "[1]\nCaption=" + QByteArray(1000, 'c') + "\n", [](int) { return "[1]\n"; });
        } },
    { "groups nested in each other",
        [](qint64 size) {
            return filled(size, {}, [](int i) {
                return "[" + QByteArray::number(i) + "]\nCaption=" + QByteArray::number(i)
                    + "\nGroupName=" + QByteArray::number(i - 1) + "\n";
            });
        } },
    { "numbered empty sections",
        [](qint64 size) { return filled(size, {}, [](int i) { return "[" + QByteArray::number(i) + "]\r\n"; }); } },
    { "one long line", [](qint64 size) { return "[1]\r\nCaption=" + QByteArray(size, 'x') + "\r\nNodeType=1\r\n"; } },
    { "many keys in one section",
        [](qint64 size) {
            return filled(size, "[1]\r\n", [](int i) { return "k" + QByteArray::number(i) + "=v\r\n"; });
        } },
    { "namesakes of a long section",
        [](qint64 size) {
            QByteArray head = "[1]\n";
            for (int i = 0; head.size() < size / 2; ++i)
                head += "junk" + QByteArray::number(i) + "=x\n";
            return filled(size, head + "Caption=A\nNodeType=1\n", [](int) { return "[1]\n"; });
        } },
    { "names differing in high bits",
        [](qint64 size) { return filled(size, {}, [](int i) { return "[" + highBitName(i) + "]\nk=v\n"; }); } },
    { "captions differing in high bits",
        [](qint64 size) {
            return filled(
                size, {}, [](int i) { return "[" + QByteArray::number(i) + "]\nCaption=" + highBitName(i) + "\n"; });
        } },
    { "numbered captions reversed",
        [](qint64 size) {
            // "A<n>" down to "A1" for about half the file, then "A" again and again.
            const int count = int(size / 2 / 24);
            QByteArray text;
            for (int i = count; i >= 1; --i)
                text += "[" + QByteArray::number(count - i + 1) + "]\nCaption=A" + QByteArray::number(i) + "\n";
            for (int i = count + 1; text.size() < size; ++i)
                text += "[" + QByteArray::number(i) + "]\nCaption=A\n";
            return text;
        } },
};

// The child's peak, or -1 with the reason in `refused` when it does not load the file.
long childPeak(const QString &file, QByteArray *refused = nullptr)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--load"), file });
    if (!child.waitForFinished(-1))
        return -1;
    if (child.exitCode() == 3 && refused)
        *refused = child.readAllStandardOutput().trimmed();
    if (child.exitCode() != 0)
        return -1;
    return child.readAllStandardOutput().trimmed().toLong();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--load")) {
        TJobDocument doc;
        QString error;
        if (!doc.LoadFromFile(args[2], &error)) {
            // Refused at a limit: the part after the file name says which.
            std::printf("%s\n", qPrintable(error.section(QStringLiteral("\": "), 1)));
            return 3;
        }
        std::printf("%ld\n", peakKilobytes());
        return 0;
    }

    QList<int> sizesMb;
    for (int i = 1; i < args.size(); ++i)
        sizesMb.append(args[i].toInt());
    if (sizesMb.isEmpty())
        sizesMb = { 1, 5, 20 };

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shape.zal"));
    const auto write = [&](const QByteArray &bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    if (!write({}))
        return 2;
    const long baseline = childPeak(path);
    if (baseline < 0)
        return 2;
    std::printf("peak resident memory of a load minus that of an empty load (%ld KB)\n", baseline);
    std::printf("%-28s %10s %12s %8s\n", "shape", "file MB", "peak MB", "factor");
    bool within = true;
    for (const Shape &shape : shapes) {
        for (const int mb : sizesMb) {
            const QByteArray bytes = shape.make(qint64(mb) * 1024 * 1024);
            if (!write(bytes))
                return 2;
            QByteArray refused;
            const long peak = childPeak(path, &refused);
            if (peak < 0 && !refused.isEmpty()) {
                std::printf(
                    "%-28s %10.2f   refused: %s\n", shape.name, bytes.size() / (1024.0 * 1024.0), refused.constData());
                continue;
            }
            if (peak < 0)
                return 2;
            within = within && peak - baseline <= 1024 * 1024;
            const double fileMb = bytes.size() / (1024.0 * 1024.0);
            const double usedMb = (peak - baseline) / 1024.0;
            const double factor = usedMb / fileMb;
            within = within && factor <= allowedFactor;
            std::printf("%-28s %10.2f %12.1f %7.1fx%s\n", shape.name, fileMb, usedMb, factor,
                factor <= allowedFactor ? "" : "  over");
        }
    }
    std::printf(
        "%s\n", within ? "all within 20 times the file size and 1 GB" : "SOME OVER 20 TIMES THE FILE SIZE OR 1 GB");
    return within ? 0 : 1;
}
