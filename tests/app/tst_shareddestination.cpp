// SPDX-License-Identifier: GPL-3.0-or-later
// A destination that another local user may write to, attacked by that user while our runs
// go. Runs as root, with the attacker as "nobody" through setpriv; the runner is a copy of
// corvalent-run beside the real zip held at a gate the test opens.
#include "JobRecord.h"
#include "core/common/TimeText.h"
#include "core/documents/TJobDocument.h"
#include "core/engine/ArchiveRetention.h"
#include "core/engine/TStagingRecord.h"
#include "core/platform/FileSystem.h"

#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int Timeout = 60000;
const QByteArray VictimData = "the victim's own data\n";

// Runs `script` with sh as the user nobody; its exit status.
int asAttacker(const QString &script)
{
    QProcess process;
    process.start(QStringLiteral("setpriv"),
        { QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups"),
            QStringLiteral("sh"), QStringLiteral("-c"), script });
    if (!process.waitForFinished(Timeout) || process.exitStatus() != QProcess::NormalExit) {
        qWarning() << "attacker script did not end:" << script;
        return -1;
    }
    return process.exitCode();
}

void writeFile(const QString &fileName, const QByteArray &content, QFile::Permissions permissions)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

// The folder's entries, hidden ones too, sorted.
QStringList entriesOf(const QString &folder)
{
    QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    entries.sort();
    return entries;
}

QByteArray unzipOut(const QStringList &arguments)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), arguments);
    unzip.waitForFinished(Timeout);
    return unzip.exitCode() == 0 ? unzip.readAllStandardOutput() : QByteArray("unzip failed");
}

} // namespace

class TestSharedDestination : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void liveFolderReplacedWhileZipRuns_data();
    void liveFolderReplacedWhileZipRuns();
    void sweepTakesOnlyOurOwnEndedFolders();
    void liveRunsFolderRenamedIsNotTouched();
    void plantedNamesCostNoBackup_data();
    void plantedNamesCostNoBackup();
    void archivesAreOwnerOnly_data();
    void archivesAreOwnerOnly();
    void runInAnotherPidNamespaceKeepsItsBackup();
    void mountWhereNewFilesGetAnotherOwner();

private:
    // A job file of `count` jobs "JobN" packing the victim's file into `destination`.
    QString jobFile(const QString &name, const QString &destination, int count = 1);
    // Starts the runner on `jobs`; its zips wait at `gate` when one is given.
    // `wrapper` (a program and its options) starts the runner when given.
    void startRunner(QProcess &process, const QStringList &arguments, const QString &gate = QString(),
        const QStringList &wrapper = QStringList());
    void openGateOnceStarted(const QString &gate, int runs);
    // The archives of `destination` whose names begin with "Job".
    QStringList archivesIn(const QString &destination) const;
    void checkArchiveHoldsTheVictimsData(const QString &archive) const;
    // The files of the victim's own folder, outside the destination, are all still there.
    void checkVictimFolderUntouched() const;

    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<QTemporaryDir> m_programDir;
    QString m_source;
    QString m_victimFolder;
    QString m_destination;
};

void TestSharedDestination::initTestCase()
{
    if (::geteuid() != 0)
        QSKIP("another user's attacks need root to act as that user");
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty());
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty());
}

void TestSharedDestination::init()
{
    QDir(StagingRecords::folder()).removeRecursively();
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
    // Others may pass through to the destination, nothing more.
    QVERIFY(::chmod(QFile::encodeName(m_work->path()).constData(), 0711) == 0);
    m_source = m_work->filePath(QStringLiteral("secret.txt"));
    writeFile(m_source, VictimData, QFile::ReadOwner | QFile::WriteOwner);
    m_victimFolder = m_work->filePath(QStringLiteral("victim"));
    QVERIFY(QDir().mkpath(m_victimFolder + QStringLiteral("/sub")));
    for (const char *name : { "a.conf", "sub/b.conf" })
        writeFile(m_victimFolder + u'/' + QLatin1String(name), "keep me", QFile::ReadOwner | QFile::WriteOwner);
    m_destination = m_work->filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(m_destination));
    QVERIFY(::chmod(QFile::encodeName(m_destination).constData(), 0777) == 0);

    m_programDir = std::make_unique<QTemporaryDir>();
    const QString dir = m_programDir->path() + u'/';
    QVERIFY(QFile::copy(QStringLiteral(CORVALENT_PROGRAM_DIR "corvalent-run"), dir + QStringLiteral("corvalent-run")));
    QVERIFY(QFile::link(QStringLiteral(CORVALENT_GATEDZIP), dir + QStringLiteral("zip.exe")));
}

void TestSharedDestination::cleanup()
{
    // Whatever the attacker left, root removes.
    m_work.reset();
    m_programDir.reset();
}

QString TestSharedDestination::jobFile(const QString &name, const QString &destination, int count)
{
    TJobDocument document;
    for (int i = 0; i < count; ++i)
        document.AddJob(
            {}, jobRecord(QStringLiteral("Job%1").arg(i), destination, QStringLiteral("\"%1\"|").arg(m_source)));
    const QString fileName = m_work->filePath(name);
    QString error;
    if (!document.SaveToFile(fileName, &error))
        qWarning() << error;
    return fileName;
}

void TestSharedDestination::startRunner(
    QProcess &process, const QStringList &arguments, const QString &gate, const QStringList &wrapper)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!gate.isEmpty())
        environment.insert(QStringLiteral("CORVALENT_GATE"), gate);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString runner = m_programDir->path() + QStringLiteral("/corvalent-run");
    if (wrapper.isEmpty())
        process.start(runner, arguments);
    else
        process.start(wrapper.first(), wrapper.mid(1) + QStringList { runner } + arguments);
    QVERIFY(process.waitForStarted(Timeout));
}

void TestSharedDestination::openGateOnceStarted(const QString &gate, int runs)
{
    const QFileInfo gateFile(gate);
    QTRY_COMPARE_WITH_TIMEOUT(
        QDir(gateFile.path()).entryList({ gateFile.fileName() + QStringLiteral(".started.*") }).size(), runs, Timeout);
}

QStringList TestSharedDestination::archivesIn(const QString &destination) const
{
    return QDir(destination).entryList({ QStringLiteral("Job*.zip") }, QDir::Files);
}

void TestSharedDestination::checkArchiveHoldsTheVictimsData(const QString &archive) const
{
    const QStringList entries
        = QString::fromUtf8(unzipOut({ QStringLiteral("-Z1"), archive })).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(entries.size(), 1);
    QVERIFY2(m_source.endsWith(entries.first()), qPrintable(entries.first()));
    QCOMPARE(unzipOut({ QStringLiteral("-p"), archive }), VictimData);
    struct stat info = {};
    QVERIFY(::stat(QFile::encodeName(archive).constData(), &info) == 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0600));
}

void TestSharedDestination::checkVictimFolderUntouched() const
{
    QCOMPARE(entriesOf(m_victimFolder), QStringList({ QStringLiteral("a.conf"), QStringLiteral("sub") }));
    QCOMPARE(entriesOf(m_victimFolder + QStringLiteral("/sub")), QStringList { QStringLiteral("b.conf") });
}

void TestSharedDestination::liveFolderReplacedWhileZipRuns_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QStringList>("leftByTheAttacker");
    // A link to a folder full of files where the staging folder stood: emptying it would
    // empty that folder.
    QTest::newRow("link to a full folder") << QStringLiteral("ln -s '%1' \"$s\"") << QStringList();
    // The attacker's own folder with a forged archive under the run's name: zip would add
    // to it, or the forged one would be moved to the final name.
    QTest::newRow("folder with a forged archive") << QStringLiteral(
        "mkdir own && cd own && echo forged > forged.txt && zip -q 1.zip forged.txt && rm forged.txt "
        "&& cd .. && mv own \"$s\"") << QStringList { QStringLiteral("1.zip") };
}

void TestSharedDestination::liveFolderReplacedWhileZipRuns()
{
    QFETCH(QString, replacement);
    QFETCH(QStringList, leftByTheAttacker);
    const QString gate = m_work->filePath(QStringLiteral("gate"));
    QProcess runner;
    startRunner(runner, { jobFile(QStringLiteral("jobs.zal"), m_destination) }, gate);
    openGateOnceStarted(gate, 1);
    // The staging folder is renamed away and something of the attacker's takes its name.
    QCOMPARE(
        asAttacker(QStringLiteral("cd '%1' && s=$(ls -d .corvalent-staging-*) && mv \"$s\" away && ").arg(m_destination)
            + QString(replacement).replace(QStringLiteral("%1"), m_victimFolder)),
        0);
    writeFile(gate, {}, QFile::ReadOwner);
    QVERIFY(runner.waitForFinished(Timeout));
    const QString output = QString::fromUtf8(runner.readAll());
    QVERIFY2(runner.exitCode() == 0 && output.contains(QStringLiteral("Job0: Finished: OK")), qPrintable(output));

    checkVictimFolderUntouched();
    const QStringList archives = archivesIn(m_destination);
    QCOMPARE(archives.size(), 1);
    checkArchiveHoldsTheVictimsData(m_destination + u'/' + archives.first());
    // Our folder went though it was renamed; what the attacker put at its name stays theirs.
    QVERIFY(!QFileInfo::exists(m_destination + QStringLiteral("/away")));
    const QStringList left
        = QDir(m_destination)
              .entryList({ QStringLiteral(".corvalent-staging-*") }, QDir::AllEntries | QDir::Hidden | QDir::System);
    QCOMPARE(left.size(), 1);
    const QFileInfo planted(m_destination + u'/' + left.first());
    QVERIFY(planted.isSymLink() || planted.ownerId() == 65534);
    if (!planted.isSymLink())
        QCOMPARE(entriesOf(planted.filePath()), leftByTheAttacker);
}

void TestSharedDestination::sweepTakesOnlyOurOwnEndedFolders()
{
    // A run of ours ends abruptly and leaves its staging folder behind.
    const QString gate = m_work->filePath(QStringLiteral("gate"));
    QProcess crashed;
    startRunner(crashed, { jobFile(QStringLiteral("crashed.zal"), m_destination) }, gate);
    openGateOnceStarted(gate, 1);
    const QFileInfo started = QDir(m_work->path()).entryInfoList({ QStringLiteral("gate.started.*") }).first();
    crashed.kill();
    QVERIFY(crashed.waitForFinished(Timeout));
    QCOMPARE(::kill(pid_t(started.suffix().toLongLong()), SIGKILL), 0);
    QVERIFY(QFile::remove(started.filePath()));
    QStringList left
        = QDir(m_destination)
              .entryList({ QStringLiteral(".corvalent-staging-*") }, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(left.size(), 1);
    writeFile(m_destination + u'/' + left.first() + QStringLiteral("/1.zip"), "part", QFile::ReadOwner);

    // Named as folders of an ended process of this machine and namespace would be.
    const QString ended
        = QStringLiteral(".corvalent-staging-") + Platform::localInstancePrefix() + QStringLiteral("2147483647-");
    // Root's own folder in the destination, whose files nobody else may remove.
    const QString rootsFolder = m_destination + QStringLiteral("/kept");
    QVERIFY(QDir().mkpath(rootsFolder + QStringLiteral("/inner")));
    writeFile(rootsFolder + QStringLiteral("/inner/1.zip"), "root's", QFile::ReadOwner | QFile::WriteOwner);
    // The attacker gives root's folder a staging name, moves the left folder to another
    // staging name, and plants a link and a folder of theirs under such names.
    QCOMPARE(asAttacker(QStringLiteral("cd '%1' && mv kept '%2kept' && mv '%3' '%2moved' && ln -s '%4' '%2link' "
                                       "&& mkdir '%2theirs' && echo x > '%2theirs/f'")
                            .arg(m_destination, ended, left.first(), m_victimFolder)),
        0);
    QProcess runner;
    startRunner(runner, { jobFile(QStringLiteral("jobs.zal"), m_destination) });
    QVERIFY(runner.waitForFinished(Timeout));
    QCOMPARE(runner.exitCode(), 0);

    checkVictimFolderUntouched();
    const QStringList archives = archivesIn(m_destination);
    QCOMPARE(archives.size(), 1);
    // Root's folder is whole under the name it was given; the left folder went, renamed or not.
    QCOMPARE(entriesOf(m_destination),
        QStringList({ ended + QStringLiteral("kept"), ended + QStringLiteral("link"), ended + QStringLiteral("theirs"),
            archives.first() }));
    QCOMPARE(entriesOf(m_destination + u'/' + ended + QStringLiteral("kept/inner")),
        QStringList { QStringLiteral("1.zip") });
    QCOMPARE(entriesOf(m_destination + u'/' + ended + QStringLiteral("theirs")), QStringList { QStringLiteral("f") });
    // The left folder's record went with it, and each run's with its own folder.
    QCOMPARE(entriesOf(StagingRecords::folder()), QStringList());
}

void TestSharedDestination::liveRunsFolderRenamedIsNotTouched()
{
    const QString gate = m_work->filePath(QStringLiteral("gate"));
    QProcess first;
    startRunner(first, { jobFile(QStringLiteral("first.zal"), m_destination) }, gate);
    openGateOnceStarted(gate, 1);
    // The running folder renamed to the name of an ended process's folder.
    const QString ended
        = QStringLiteral(".corvalent-staging-") + Platform::localInstancePrefix() + QStringLiteral("2147483647-x");
    QCOMPARE(asAttacker(QStringLiteral("cd '%1' && mv .corvalent-staging-* '%2'").arg(m_destination, ended)), 0);
    // A second run in the destination looks for ended processes' folders meanwhile.
    QProcess second;
    startRunner(second, { jobFile(QStringLiteral("second.zal"), m_destination) });
    QVERIFY(second.waitForFinished(Timeout));
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(QFileInfo(m_destination + u'/' + ended).isDir());
    writeFile(gate, {}, QFile::ReadOwner);
    QVERIFY(first.waitForFinished(Timeout));
    const QString output = QString::fromUtf8(first.readAll());
    QVERIFY2(first.exitCode() == 0 && output.contains(QStringLiteral("Job0: Finished: OK")), qPrintable(output));
    const QStringList archives = archivesIn(m_destination);
    QCOMPARE(archives.size(), 2);
    for (const QString &archive : archives)
        checkArchiveHoldsTheVictimsData(m_destination + u'/' + archive);
}

void TestSharedDestination::plantedNamesCostNoBackup_data()
{
    QTest::addColumn<int>("plantedAhead");
    QTest::newRow("the job's name") << 0;
    // Every millisecond of the coming six seconds.
    QTest::newRow("the coming seconds") << 6000;
}

void TestSharedDestination::plantedNamesCostNoBackup()
{
    QFETCH(int, plantedAhead);
    const QString gate = m_work->filePath(QStringLiteral("gate"));
    const QDateTime before = QDateTime::currentDateTime();
    QProcess runner;
    startRunner(runner, { jobFile(QStringLiteral("jobs.zal"), m_destination) }, gate);
    openGateOnceStarted(gate, 1);
    // The job was queued in between: every name it can have had is taken by the attacker,
    // and those of the coming seconds.
    const QDateTime until = QDateTime::currentDateTime().addMSecs(plantedAhead);
    QStringList planted;
    for (QDateTime moment = before; moment <= until; moment = moment.addMSecs(1))
        planted << QStringLiteral("Job0_") + TimeText::archiveStamp(moment) + QStringLiteral(".zip");
    const QString list = m_work->filePath(QStringLiteral("names"));
    writeFile(list, planted.join(u'\n').toUtf8() + '\n', QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    QCOMPARE(asAttacker(QStringLiteral("cd '%1' && xargs -d '\\n' touch < '%2'").arg(m_destination, list)), 0);
    QCOMPARE(archivesIn(m_destination).size(), planted.size());
    writeFile(gate, {}, QFile::ReadOwner);
    QVERIFY(runner.waitForFinished(Timeout));
    const QString output = QString::fromUtf8(runner.readAll());
    QVERIFY2(
        runner.exitCode() == 0 && output.contains(QStringLiteral("was taken, so the archive is")), qPrintable(output));
    QStringList archives = archivesIn(m_destination);
    for (const QString &name : std::as_const(planted)) {
        QVERIFY(archives.removeOne(name));
        QCOMPARE(QFileInfo(m_destination + u'/' + name).ownerId(), uint(65534));
    }
    QCOMPARE(archives.size(), 1);
    checkArchiveHoldsTheVictimsData(m_destination + u'/' + archives.first());
    QVERIFY(ArchiveRetention::stampMomentOf(archives.first()) > ArchiveRetention::stampMomentOf(planted.last()));
}

void TestSharedDestination::archivesAreOwnerOnly_data()
{
    QTest::addColumn<int>("umask");
    QTest::newRow("umask 022") << 022;
    QTest::newRow("umask 000") << 0;
}

void TestSharedDestination::archivesAreOwnerOnly()
{
    QFETCH(int, umask);
    const mode_t previous = ::umask(mode_t(umask));
    QProcess runner;
    startRunner(runner, { jobFile(QStringLiteral("jobs.zal"), m_destination) });
    const bool finished = runner.waitForFinished(Timeout);
    ::umask(previous);
    QVERIFY(finished);
    QCOMPARE(runner.exitCode(), 0);
    const QStringList archives = archivesIn(m_destination);
    QCOMPARE(archives.size(), 1);
    const QString archive = m_destination + u'/' + archives.first();
    checkArchiveHoldsTheVictimsData(archive);
    QVERIFY(asAttacker(QStringLiteral("unzip -p '%1'").arg(archive)) != 0);
}

void TestSharedDestination::runInAnotherPidNamespaceKeepsItsBackup()
{
    const QString gate = m_work->filePath(QStringLiteral("gate"));
    QProcess other;
    startRunner(other, { jobFile(QStringLiteral("other.zal"), m_destination) }, gate,
        { QStringLiteral("unshare"), QStringLiteral("--pid"), QStringLiteral("--fork") });
    openGateOnceStarted(gate, 1);
    // Our run in the same destination looks for ended processes' folders meanwhile.
    QProcess ours;
    startRunner(ours, { jobFile(QStringLiteral("jobs.zal"), m_destination) });
    QVERIFY(ours.waitForFinished(Timeout));
    QCOMPARE(ours.exitCode(), 0);
    QCOMPARE(archivesIn(m_destination).size(), 1);
    writeFile(gate, {}, QFile::ReadOwner);
    QVERIFY(other.waitForFinished(Timeout));
    const QString output = QString::fromUtf8(other.readAll());
    QVERIFY2(other.exitCode() == 0, qPrintable(output));
    QCOMPARE(archivesIn(m_destination).size(), 2);
    QCOMPARE(QDir(m_destination).entryList({ QStringLiteral(".corvalent-staging-*") }, QDir::AllEntries | QDir::Hidden),
        QStringList());
}

void TestSharedDestination::mountWhereNewFilesGetAnotherOwner()
{
    if (QStandardPaths::findExecutable(QStringLiteral("bindfs")).isEmpty())
        QSKIP("bindfs is not installed");
    const QString backing = m_work->filePath(QStringLiteral("backing"));
    const QString mounted = m_work->filePath(QStringLiteral("mounted"));
    QVERIFY(QDir().mkpath(backing));
    QVERIFY(QDir().mkpath(mounted));
    // As on a root-squashed share: everything, new files too, belongs to nobody.
    QCOMPARE(QProcess::execute(QStringLiteral("bindfs"),
                 { QStringLiteral("--force-user=nobody"), QStringLiteral("--force-group=nogroup"), backing, mounted }),
        0);
    const auto unmount = qScopeGuard([&] {
        QProcess::execute(QStringLiteral("fusermount"), { QStringLiteral("-u"), mounted });
    });
    QProcess runner;
    startRunner(
        runner, { QStringLiteral("--jobs"), QStringLiteral("3"), jobFile(QStringLiteral("jobs.zal"), mounted, 3) });
    QVERIFY(runner.waitForFinished(Timeout));
    const QString output = QString::fromUtf8(runner.readAll());
    QVERIFY2(runner.exitCode() == 0, qPrintable(output));
    QCOMPARE(archivesIn(mounted).size(), 3);
    QCOMPARE(entriesOf(backing).size(), 3);
    for (const QString &archive : archivesIn(mounted))
        QCOMPARE(unzipOut({ QStringLiteral("-p"), mounted + u'/' + archive }), VictimData);
}

QTEST_GUILESS_MAIN(TestSharedDestination)
#include "tst_shareddestination.moc"
