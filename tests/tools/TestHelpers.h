// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/TimeText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

// What a whole program run by a test left: its exit status (-1 when it did not end normally
// within a minute) and its two outputs.
struct ProgramResult
{
    int exitCode = -1;
    QString out;
    QString err;
};

inline ProgramResult runProgram(const QString &program, const QStringList &arguments,
    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProgramResult result;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// Writes `content` to `fileName`, making its folders first.
inline void writeFile(const QString &fileName, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(fileName).path());
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A whole ZIP archive of no entries (its end record alone): what stands for an old archive of a
// job, which a run may build on.
inline const QByteArray EmptyZipArchive = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');

// The name a job of `caption` gives an archive queued `daysAgo` days before now.
inline QString archiveNameDaysAgo(const QString &caption, int daysAgo)
{
    return caption + u'_' + TimeText::archiveStamp(QDateTime::currentDateTime().addDays(-daysAgo))
        + QStringLiteral(".zip");
}

// Packs the folder `source` (its contents, by relative names) into `archive` with the real zip.
inline bool zipFolder(const QString &source, const QString &archive)
{
    QProcess zip;
    zip.setWorkingDirectory(source);
    zip.start(QStringLiteral("zip"), { QStringLiteral("-rqy"), archive, QStringLiteral(".") });
    return zip.waitForFinished() && zip.exitStatus() == QProcess::NormalExit && zip.exitCode() == 0;
}

// What a reader sees of one stored entry: its name (bytes as stored), CRC, size and Unix mode.
struct ZipEntry
{
    QByteArray name;
    quint32 crc = 0;
    quint32 size = 0;
    quint32 mode = 0;
    bool operator==(const ZipEntry &) const = default;
};

inline QDebug operator<<(QDebug debug, const ZipEntry &entry)
{
    return debug << entry.name << Qt::hex << entry.crc << Qt::dec << entry.size << Qt::oct << entry.mode << Qt::dec;
}

// The entries of a small archive in the order its central directory lists them; none when
// that cannot be read.
inline QList<ZipEntry> centralDirectoryOf(const QString &archive)
{
    const auto le16
        = [](const QByteArray &data, qsizetype at) { return quint16(quint8(data[at]) | quint8(data[at + 1]) << 8); };
    const auto le32 = [&le16](const QByteArray &data, qsizetype at) {
        return quint32(le16(data, at)) | quint32(le16(data, at + 2)) << 16;
    };
    QFile file(archive);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    const qsizetype end = data.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > data.size())
        return {};
    QList<ZipEntry> entries;
    qsizetype at = le32(data, end + 16);
    for (int count = le16(data, end + 10); count > 0 && at + 46 <= data.size(); --count) {
        if (le32(data, at) != 0x02014b50u)
            return {};
        const int nameLength = le16(data, at + 28);
        entries.append(
            { data.mid(at + 46, nameLength), le32(data, at + 16), le32(data, at + 24), le32(data, at + 38) >> 16 });
        at += 46 + nameLength + le16(data, at + 30) + le16(data, at + 32);
    }
    return entries;
}
