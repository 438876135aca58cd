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
