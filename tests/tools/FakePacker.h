// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>

// What each run of the fake packer given running=`directory` recorded at its start: the
// number of runs it saw going, itself included.
inline QList<int> startRecords(const QString &directory)
{
    QFile file(directory + QStringLiteral("/concurrency"));
    QList<int> records;
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                records.append(line.toInt());
        }
    }
    return records;
}

// The most runs of the fake packer that `directory` saw going at once.
inline int highestConcurrency(const QString &directory)
{
    const QList<int> records = startRecords(directory);
    return records.isEmpty() ? 0 : *std::max_element(records.cbegin(), records.cend());
}

// The runs of the fake packer going now in `directory` (their running= markers).
inline int runningNow(const QString &directory)
{
    return int(QDir(directory).entryList({ QStringLiteral("running.*") }, QDir::Files).size());
}

// What the fake packer's wait= directive blocks on: runs given directive() go on past it
// once the test opens the gate, so a test decides when they end instead of guessing a time.
class PackerGate
{
public:
    explicit PackerGate(const QString &directory)
        : m_file(directory + QStringLiteral("/gate"))
    {
    }
    QString directive() const { return QStringLiteral("wait=") + m_file; }
    void open() const { QFile(m_file).open(QIODevice::WriteOnly); }
    // Holds the runs that start from now on again.
    void close() const { QFile::remove(m_file); }

private:
    QString m_file;
};

// A program directory of its own for a test, with the fake packer as zip.exe.
class FakeProgramDir
{
public:
    enum class Packer { Fake, Missing, NotExecutable };

    explicit FakeProgramDir(Packer packer = Packer::Fake)
    {
        const QString zip = path() + QStringLiteral("zip.exe");
        if (packer == Packer::Fake)
            QFile::link(QStringLiteral(CORVALENT_FAKEZIP), zip);
        else if (packer == Packer::NotExecutable)
            copyWithoutExecuteBits(zip);
    }
    // Ends with "/".
    QString path() const { return m_dir.path() + u'/'; }
    bool isValid() const { return m_dir.isValid(); }

private:
    // No execute bit at all: even root cannot start it.
    static void copyWithoutExecuteBits(const QString &zip)
    {
        QFile::copy(QStringLiteral(CORVALENT_FAKEZIP), zip);
        QFile::setPermissions(zip, QFile::ReadOwner | QFile::WriteOwner);
    }

    QTemporaryDir m_dir;
};
