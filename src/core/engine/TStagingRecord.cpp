// SPDX-License-Identifier: GPL-3.0-or-later
#include "TStagingRecord.h"
#include "StatusTexts.h"

#include "core/common/StateFolder.h"
#include "core/platform/FileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// Joins a record's name to its file: fileOf() appends it, all() lists by it and compares with it,
// so the three must agree.
const QString suffix = QStringLiteral(".json");
// A record is a few hundred bytes; anything much larger is not one.
constexpr qint64 largestRecord = 4096;

// The record's file, or "" for a name that could lead out of the folder.
QString fileOf(const QString &name)
{
    if (name.isEmpty() || name.contains(u'/') || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return {};
    return StagingRecords::folder() + name + suffix;
}

// Numbers as text: a JSON number loses the upper bits of a 64-bit inode.
quint64 numberOf(const QJsonObject &object, const QString &key, bool *ok)
{
    // `ok` is only ever lowered, so one flag can gather the result of many calls; the caller sets
    // it to true before the first.
    bool valid = false;
    // A missing key, or a value stored as a JSON number, reads as an empty string here, and that
    // fails the conversion.
    const quint64 value = object.value(key).toString().toULongLong(&valid);
    *ok = *ok && valid;
    return value;
}

} // namespace

TStagingRecord TStagingRecord::ofThisProcess(
    const QString &name, const Platform::FileId &folder, quint64 destinationInode)
{
    TStagingRecord record;
    record.folder = folder;
    record.destinationInode = destinationInode;
    record.name = name;
    record.machine = Platform::machineId();
    record.pidNamespace = Platform::pidNamespaceId();
    record.pid = QCoreApplication::applicationPid();
    record.started = Platform::processStartMark(record.pid);
    return record;
}

// A pid means something only on its own machine and in its own pid namespace, so ask this before
// trusting processEnded().
bool TStagingRecord::isLocal() const
{
    return machine == Platform::machineId() && pidNamespace == Platform::pidNamespaceId();
}

// Compares start marks rather than looking for the pid alone: when a later process has been given
// the same pid, its mark differs and the recorded one counts as ended. add() and all() refuse
// records with an empty mark, which could not tell processes apart.
bool TStagingRecord::processEnded() const
{
    return Platform::processStartMark(pid) != started;
}

namespace StagingRecords {

QString folder()
{
    // The closing slash is needed: fileOf() appends the file's name directly.
    return StateFolder::path() + QStringLiteral("staging/");
}

bool add(const TStagingRecord &record, QString *error)
{
    const QString fileName = fileOf(record.name);
    if (fileName.isEmpty() || record.started.isEmpty()) {
        *error = StatusTexts::text(StatusTexts::StagingNotRecorded).arg(record.name);
        return false;
    }
    if (!StateFolder::make(error))
        return false;
    // mkpath() also succeeds for a folder that exists already, so the permissions are set on each
    // call and an older folder is narrowed to its owner too.
    if (!QDir().mkpath(folder())
        || !QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        *error = StatusTexts::text(StatusTexts::FolderNotMade).arg(folder());
        return false;
    }
    const QJsonObject object {
        { QStringLiteral("device"), QString::number(record.folder.device) },
        { QStringLiteral("inode"), QString::number(record.folder.inode) },
        { QStringLiteral("birth"), QString::number(record.folder.birth) },
        { QStringLiteral("destinationInode"), QString::number(record.destinationInode) },
        { QStringLiteral("name"), record.name },
        { QStringLiteral("machine"), record.machine },
        { QStringLiteral("pidNamespace"), QString::number(record.pidNamespace) },
        { QStringLiteral("pid"), QString::number(record.pid) },
        { QStringLiteral("started"), record.started },
    };
    // QSaveFile writes to a temporary file and puts it in place only on commit(), so a failed
    // write leaves no half-written record under the final name.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(object).toJson(QJsonDocument::Compact)) < 0
        || !file.commit()) {
        *error = QStringLiteral("\"%1\": %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}

// Removing a record that does not exist does nothing, and a failed removal is not reported.
void drop(const QString &name)
{
    if (const QString fileName = fileOf(name); !fileName.isEmpty())
        QFile::remove(fileName);
}

// Files that do not hold a full record are passed over and left on disk; a missing folder gives an
// empty list.
QList<TStagingRecord> all()
{
    QList<TStagingRecord> records;
    const QDir dir(folder());
    // Hidden is needed because staging folders' names start with a dot, and so do the files named
    // after them.
    for (const QString &entry : dir.entryList({ QStringLiteral("*") + suffix }, QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(entry));
        // The size is looked at before anything is read: 4096 bytes still pass, 4097 do not.
        if (file.size() > largestRecord || !file.open(QIODevice::ReadOnly))
            continue;
        // Text that is not valid JSON gives an empty object; every number is then missing, `ok`
        // turns false and the file is skipped.
        const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
        TStagingRecord record;
        bool ok = true;
        record.folder.device = numberOf(object, QStringLiteral("device"), &ok);
        record.folder.inode = numberOf(object, QStringLiteral("inode"), &ok);
        record.folder.birth = qint64(numberOf(object, QStringLiteral("birth"), &ok));
        record.destinationInode = numberOf(object, QStringLiteral("destinationInode"), &ok);
        record.pidNamespace = numberOf(object, QStringLiteral("pidNamespace"), &ok);
        record.pid = qint64(numberOf(object, QStringLiteral("pid"), &ok));
        record.name = object.value(QStringLiteral("name")).toString();
        record.machine = object.value(QStringLiteral("machine")).toString();
        record.started = object.value(QStringLiteral("started")).toString();
        // A record names its own file: one that names another is not one.
        if (ok && record.pid > 0 && !record.started.isEmpty() && record.name + suffix == entry)
            records << record;
    }
    return records;
}

} // namespace StagingRecords
