// SPDX-License-Identifier: GPL-3.0-or-later
// Repeat runs with the real Info-ZIP zip: an archive built on the job's previous one holds,
// entry for entry, what a run that reads every file makes of the same tree.
#include "JobRecord.h"
#include "TestHelpers.h"
#include "core/documents/TJobDocument.h"
#include "core/platform/FileSystem.h"
#include "core/queue/TQueueModel.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int Timeout = 60000;
const QString Caption = QStringLiteral("Home");

using Entry = ZipEntry;

// The entries of a small archive sorted by name: a built-on archive keeps the order of its
// base.
QList<Entry> entriesOf(const QString &archive)
{
    QList<Entry> entries = centralDirectoryOf(archive);
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.name < b.name; });
    return entries;
}

// unzip tests every entry's data against its CRC.
bool soundArchive(const QString &archive)
{
    return runProgram(QStringLiteral("unzip"), { QStringLiteral("-tqq"), archive }).exitCode == 0;
}

QStringList archivesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList({ Caption + QStringLiteral("_*.zip") }, QDir::Files | QDir::System);
    names.sort();
    return names;
}

// Runs the job once into `destination` (its own when empty); its queue row once it ended.
TQueueNodeData runJob(const TJobNodeData &job, const TPackingChoices &choices = {}, const QString &destination = {})
{
    TJobDocument document;
    const QModelIndex index = document.AddJob({}, job);
    TQueueModel queue;
    queue.setProgramDirectory(QStringLiteral(CORVALENT_PROGRAM_DIR));
    queue.setPackingChoices(choices);
    QSignalSpy ended(&queue, &TQueueModel::EngineEnded);
    queue.AddJob(&document, index, destination);
    if (ended.isEmpty() && !ended.wait(Timeout))
        return {};
    return *queue.nodeData(0);
}

TPackingChoices readingEveryFile()
{
    TPackingChoices choices;
    choices.readEveryFile = true;
    return choices;
}

void setModified(const QString &path, const QDateTime &moment)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(moment, QFileDevice::FileModificationTime));
}

// Runs `script` with sh as the user nobody; its exit status.
int asNobody(const QString &script)
{
    return runProgram(QStringLiteral("setpriv"),
        { QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups"),
            QStringLiteral("sh"), QStringLiteral("-c"), script })
        .exitCode;
}

} // namespace

class TestRepeatRuns : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void repeatHoldsWhatAFullReadHolds_data();
    void repeatHoldsWhatAFullReadHolds();
    void nothingChangedStillLeavesAnArchiveOfItsOwn();
    void aLinkPickedSinceJoinsTheWholeArchive();
    void buildsOnTheArchiveInTheDestinationItWritesTo();
    void fullReadComesBackAfterItsDays_data();
    void fullReadComesBackAfterItsDays();
    void plantedArchivesAreNeverABase_data();
    void plantedArchivesAreNeverABase();
    void bytesWrittenByAChildAreSeen();

private:
    QString src() const { return m_work->filePath(QStringLiteral("src")); }
    QString out() const { return m_work->filePath(QStringLiteral("out")); }
    TJobNodeData job(const QString &exclusions = {}) const
    {
        return jobRecord(Caption, out(), u'"' + src() + u'"', exclusions);
    }
    // A small home: text, a binary file, a folder, an empty folder and (unless not asked
    // for) a link, which zip always packs anew.
    void makeTree(bool withLink = true);
    // The archive a run reading every file makes of the tree now, in a folder of its own.
    QString fullReadArchive(const QString &exclusions = {});

    std::optional<QTemporaryDir> m_work;
};

void TestRepeatRuns::init()
{
    m_work.emplace();
    QVERIFY(m_work->isValid());
}

void TestRepeatRuns::makeTree(bool withLink)
{
    writeFile(src() + QStringLiteral("/a.txt"), "alpha\n");
    QByteArray binary(40000, Qt::Uninitialized);
    QRandomGenerator generator(27);
    for (char &byte : binary)
        byte = char(generator.bounded(256));
    writeFile(src() + QStringLiteral("/b.bin"), binary);
    writeFile(src() + QStringLiteral("/sub/c.txt"), "gamma\n");
    writeFile(src() + QStringLiteral("/sub/run.log"), "a log\n");
    QVERIFY(QDir().mkpath(src() + QStringLiteral("/empty")));
    QVERIFY(QFile::setPermissions(src() + QStringLiteral("/b.bin"), QFile::ReadOwner | QFile::WriteOwner));
    if (withLink)
        QVERIFY(QFile::link(QStringLiteral("a.txt"), src() + QStringLiteral("/link")));
    // An hour back: a change the test makes later always gets another time.
    for (const char *name : { "/a.txt", "/b.bin", "/sub/c.txt", "/sub/run.log" })
        setModified(src() + QLatin1String(name), QDateTime::currentDateTime().addSecs(-3600));
}

QString TestRepeatRuns::fullReadArchive(const QString &exclusions)
{
    const QString folder = m_work->filePath(QStringLiteral("full"));
    QDir(folder).removeRecursively();
    TJobNodeData full = job(exclusions);
    full.DestinationDirectory = folder;
    const TQueueNodeData row = runJob(full, readingEveryFile());
    if (row.StatusCode != pisFinished || !row.archiveWritten)
        return {};
    return row.archive;
}

void TestRepeatRuns::repeatHoldsWhatAFullReadHolds_data()
{
    QTest::addColumn<QString>("change");
    // Entries zip packs from their files on the repeat; -1: the repeat reads every file.
    QTest::addColumn<int>("packedAnew");
    // Part of the repeat's status.
    QTest::addColumn<QString>("told");

    // The link is packed anew on every run: zip cannot tell whether its target changed.
    QTest::newRow("unchanged") << "unchanged" << 1 << "Finished: OK; 1 entry packed anew, 7 taken from";
    QTest::newRow("changed, same size, new time") << "same size" << 2 << "2 entries packed anew, 6 taken from";
    QTest::newRow("changed size") << "new size" << 2 << "2 entries packed anew, 6 taken from";
    QTest::newRow("new file") << "new file" << 2 << "2 entries packed anew, 7 taken from";
    QTest::newRow("removed file") << "removed file" << 1 << "1 entry packed anew, 6 taken from";
    QTest::newRow("newly excluded file") << "excluded" << 1 << "1 entry packed anew, 6 taken from";
    QTest::newRow("base cut short") << "cut base" << -1 << "is not a whole ZIP archive, so every file was read again";
    QTest::newRow("base not a ZIP archive")
        << "text base" << -1 << "is not a whole ZIP archive, so every file was read again";
    // Its closing record stands, its directory does not: only zip finds out.
    QTest::newRow("base with a damaged directory")
        << "damaged directory" << -1
        << "zip could not build on the previous archive \"%1\" (a generic error in the zipfile format was "
           "detected), so every file was read again";
}

void TestRepeatRuns::repeatHoldsWhatAFullReadHolds()
{
    QFETCH(QString, change);
    QFETCH(int, packedAnew);
    QFETCH(QString, told);
    makeTree();
    const TQueueNodeData first = runJob(job());
    QCOMPARE(first.Status, QStringLiteral("Finished: OK"));
    const QString base = QFileInfo(first.archive).fileName();

    QString exclusions;
    QFile baseFile(first.archive);
    if (change == u"same size") {
        writeFile(src() + QStringLiteral("/a.txt"), "ALPHA\n");
    } else if (change == u"new size") {
        writeFile(src() + QStringLiteral("/a.txt"), "alpha, longer now\n");
    } else if (change == u"new file") {
        writeFile(src() + QStringLiteral("/sub/new.txt"), "new\n");
    } else if (change == u"removed file") {
        QVERIFY(QFile::remove(src() + QStringLiteral("/sub/c.txt")));
    } else if (change == u"excluded") {
        exclusions = QStringLiteral("*.log");
    } else if (change == u"cut base") {
        QVERIFY(baseFile.resize(baseFile.size() / 2));
    } else if (change == u"text base") {
        writeFile(first.archive, "not an archive\n");
    } else if (change == u"damaged directory") {
        QVERIFY(baseFile.open(QIODevice::ReadWrite));
        QByteArray data = baseFile.readAll();
        const qsizetype directory = data.indexOf(QByteArray("PK\x01\x02", 4));
        QVERIFY(directory > 0);
        data[directory + 3] = 9;
        QVERIFY(baseFile.seek(0));
        QCOMPARE(baseFile.write(data), data.size());
        baseFile.close();
    }

    const TQueueNodeData repeat = runJob(job(exclusions));
    QCOMPARE(repeat.StatusCode, pisFinished);
    QVERIFY2(repeat.Status.contains(told.contains(u"%1") ? told.arg(base) : told), qPrintable(repeat.Status));
    QCOMPARE(
        repeat.Status.contains(QStringLiteral(" taken from the previous archive \"%1\"").arg(base)), packedAnew >= 0);
    QVERIFY(repeat.archiveWritten);
    QVERIFY(repeat.archive != first.archive);
    // Entry for entry what a run reading every file makes, and every entry's data sound.
    const QList<Entry> repeated = entriesOf(repeat.archive);
    QVERIFY(!repeated.isEmpty());
    QCOMPARE(repeated, entriesOf(fullReadArchive(exclusions)));
    QVERIFY(soundArchive(repeat.archive));
    // Only the new archive and its base: no link or copy is left behind.
    QCOMPARE(archivesIn(out()), QStringList({ base, QFileInfo(repeat.archive).fileName() }));
    QCOMPARE(QDir(out()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
}

void TestRepeatRuns::nothingChangedStillLeavesAnArchiveOfItsOwn()
{
    makeTree(false);
    const TQueueNodeData first = runJob(job());
    QCOMPARE(first.Status, QStringLiteral("Finished: OK"));
    const TQueueNodeData repeat = runJob(job());
    QCOMPARE(repeat.Status,
        QStringLiteral("Finished: OK; 0 entries packed anew, 7 taken from the previous archive \"%1\"")
            .arg(QFileInfo(first.archive).fileName()));
    // zip wrote nothing ("Archive is current"): the run's archive is a whole copy of its base,
    // a file of its own, owner-only as every archive.
    QVERIFY(repeat.archiveWritten);
    QVERIFY(repeat.archive != first.archive);
    QFile copy(repeat.archive);
    QFile original(first.archive);
    QVERIFY(copy.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), original.readAll());
    QCOMPARE(copy.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    struct stat copyInfo = {};
    struct stat originalInfo = {};
    QVERIFY(::stat(QFile::encodeName(repeat.archive).constData(), &copyInfo) == 0);
    QVERIFY(::stat(QFile::encodeName(first.archive).constData(), &originalInfo) == 0);
    QVERIFY(copyInfo.st_ino != originalInfo.st_ino);
    QCOMPARE(entriesOf(repeat.archive), entriesOf(fullReadArchive()));
    // A third run builds on the copy, the newest.
    const TQueueNodeData third = runJob(job());
    QVERIFY2(third.Status.endsWith(
                 QStringLiteral("taken from the previous archive \"%1\"").arg(QFileInfo(repeat.archive).fileName())),
        qPrintable(third.Status));
}

void TestRepeatRuns::aLinkPickedSinceJoinsTheWholeArchive()
{
    makeTree(false);
    const TQueueNodeData first = runJob(job());
    QCOMPARE(first.Status, QStringLiteral("Finished: OK"));
    // A link to a file, picked since: zip packs it in a pass of its own after the one that
    // builds on the previous archive, which finds every entry current and writes nothing.
    const QString picked = m_work->filePath(QStringLiteral("picked-link"));
    QVERIFY(QFile::link(src() + QStringLiteral("/a.txt"), picked));
    const TQueueNodeData repeat
        = runJob(jobRecord(Caption, out(), QStringLiteral("\"%1\"|\"%2\"|").arg(src(), picked)));
    QCOMPARE(repeat.StatusCode, pisFinished);
    // Everything of the previous archive, and the link under its own name with the file's
    // contents.
    QList<Entry> entries = entriesOf(repeat.archive);
    const auto link = std::find_if(
        entries.begin(), entries.end(), [](const Entry &entry) { return entry.name.endsWith("/picked-link"); });
    QVERIFY2(link != entries.end(), qPrintable(repeat.Status));
    QCOMPARE(link->size, quint32(6));
    entries.erase(link);
    QCOMPARE(entries, entriesOf(first.archive));
}

void TestRepeatRuns::buildsOnTheArchiveInTheDestinationItWritesTo()
{
    makeTree();
    const QString usb = m_work->filePath(QStringLiteral("usb"));
    QVERIFY(QDir().mkpath(usb));
    QCOMPARE(runJob(job()).Status, QStringLiteral("Finished: OK"));
    // The drive holds none of the job's archives yet: the first run there reads every file.
    const TQueueNodeData firstOnDrive = runJob(job(), {}, usb);
    QCOMPARE(firstOnDrive.Status, QStringLiteral("Finished: OK"));
    QVERIFY(firstOnDrive.archive.startsWith(usb));
    QCOMPARE(runJob(job()).StatusCode, pisFinished);
    writeFile(src() + QStringLiteral("/sub/new.txt"), "new\n");
    // The newest archive of the job is in its own destination; the drive's run builds on
    // the drive's.
    const TQueueNodeData onDrive = runJob(job(), {}, usb);
    QVERIFY2(
        onDrive.Status.endsWith(
            QStringLiteral("taken from the previous archive \"%1\"").arg(QFileInfo(firstOnDrive.archive).fileName())),
        qPrintable(onDrive.Status));
    QCOMPARE(entriesOf(onDrive.archive), entriesOf(fullReadArchive()));
    // Every run reads every file when told to, and a job can say so itself.
    QCOMPARE(runJob(job(), readingEveryFile(), usb).Status, QStringLiteral("Finished: OK"));
    TJobNodeData alwaysFull = job();
    alwaysFull.BuildOnPrevious = false;
    QCOMPARE(runJob(alwaysFull, {}, usb).Status, QStringLiteral("Finished: OK"));
}

void TestRepeatRuns::fullReadComesBackAfterItsDays_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("daysSinceFullRead");
    QTest::addColumn<bool>("builtOn");
    QTest::newRow("within the days") << 30 << 29 << true;
    QTest::newRow("the days are over") << 30 << 30 << false;
    QTest::newRow("0: always builds on it") << 0 << 400 << true;
}

void TestRepeatRuns::fullReadComesBackAfterItsDays()
{
    QFETCH(int, days);
    QFETCH(int, daysSinceFullRead);
    QFETCH(bool, builtOn);
    makeTree();
    TPackingChoices choices;
    choices.fullReadAfterDays = days;
    const TQueueNodeData first = runJob(job(), choices);
    QCOMPARE(first.Status, QStringLiteral("Finished: OK"));
    // The full read's moment, as its archive tells it, moved back; repeats keep it.
    QFile archive(first.archive);
    QVERIFY(archive.open(QIODevice::ReadWrite));
    QByteArray data = archive.readAll();
    const QByteArray told = QByteArrayLiteral("Corvalent: every file read ");
    const qsizetype at = data.lastIndexOf(told);
    QVERIFY(at > 0);
    const QDateTime readAt = QDateTime::fromString(QString::fromLatin1(data.sliced(at + told.size())), Qt::ISODate);
    QVERIFY2(
        readAt.isValid() && qAbs(readAt.secsTo(QDateTime::currentDateTimeUtc())) < 3600, data.sliced(at).constData());
    const QByteArray moved = readAt.addDays(-daysSinceFullRead).addSecs(-60).toString(Qt::ISODate).toLatin1();
    QCOMPARE(moved.size(), data.size() - at - told.size());
    data.replace(data.size() - moved.size(), moved.size(), moved);
    QVERIFY(archive.seek(0));
    QCOMPARE(archive.write(data), data.size());
    archive.close();
    const TQueueNodeData second = runJob(job(), choices);
    QCOMPARE(second.StatusCode, pisFinished);
    QCOMPARE(second.Status.contains(QStringLiteral("taken from the previous archive")), builtOn);
    QFile secondArchive(second.archive);
    QVERIFY(secondArchive.open(QIODevice::ReadOnly));
    const QByteArray secondData = secondArchive.readAll();
    // A built-on archive carries its base's moment on; a full read its own.
    QCOMPARE(secondData.endsWith(moved), builtOn);
    QVERIFY(secondData.contains(told));
    // The next run after a full read builds on it again.
    if (!builtOn)
        QVERIFY(runJob(job(), choices).Status.contains(QStringLiteral("taken from the previous archive")));
}

void TestRepeatRuns::plantedArchivesAreNeverABase_data()
{
    QTest::addColumn<QString>("planted");
    QTest::newRow("another user's file") << "file";
    QTest::newRow("a link to another user's file") << "link";
}

void TestRepeatRuns::plantedArchivesAreNeverABase()
{
    QFETCH(QString, planted);
    if (::geteuid() != 0)
        QSKIP("needs root, to act as nobody through setpriv");
    // A destination everybody may write to, as a shared folder is; the attacker's archive
    // is stamped later than the job's own, so it would be the newest.
    QVERIFY(QFile::setPermissions(m_work->path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup
            | QFile::ExeGroup));
    QVERIFY(QDir().mkpath(out()));
    QVERIFY(::chmod(QFile::encodeName(out()).constData(), 01777) == 0);
    makeTree();
    const TQueueNodeData first = runJob(job());
    QCOMPARE(first.Status, QStringLiteral("Finished: OK"));
    // The attacker's copy of the job's archive with other bytes in a.txt's entry (stored as
    // it is): a run building on it would carry them on as unchanged.
    QFile own(first.archive);
    QVERIFY(own.open(QIODevice::ReadOnly));
    QByteArray poisoned = own.readAll();
    const qsizetype at = poisoned.indexOf("alpha\n");
    QVERIFY(at > 0);
    poisoned.replace(at, 6, "ALPHA\n");
    const QString attackerFile = m_work->filePath(QStringLiteral("poisoned.zip"));
    writeFile(attackerFile, poisoned);
    QVERIFY(QFile::setPermissions(attackerFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    const QString newest = out() + u'/' + archiveNameDaysAgo(Caption, -1);
    const QString plant = planted == u"file" ? QStringLiteral("cp '%1' '%2'").arg(attackerFile, newest)
                                             : QStringLiteral("ln -s '%1' '%2'").arg(attackerFile, newest);
    QCOMPARE(asNobody(plant), 0);

    const TQueueNodeData repeat = runJob(job());
    QVERIFY2(repeat.Status.endsWith(
                 QStringLiteral("taken from the previous archive \"%1\"").arg(QFileInfo(first.archive).fileName())),
        qPrintable(repeat.Status));
    QCOMPARE(entriesOf(repeat.archive), entriesOf(fullReadArchive()));
    QVERIFY(soundArchive(repeat.archive));
}

void TestRepeatRuns::bytesWrittenByAChildAreSeen()
{
    // How far zip has got while it copies is read from what it wrote: a child that wrote 3 MB
    // and waits for its input to close.
    QProcess child;
    child.start(QStringLiteral("sh"),
        { QStringLiteral("-c"), QStringLiteral("printf '%3000000s' x > \"$0\"; echo written; read line"),
            m_work->filePath(QStringLiteral("written")) });
    QVERIFY(child.waitForStarted(Timeout));
    while (!child.canReadLine())
        QVERIFY(child.waitForReadyRead(Timeout));
    QCOMPARE(child.readLine(), QByteArray("written\n"));
    QVERIFY(Platform::bytesWrittenBy(child.processId()) >= 3000000);
    child.closeWriteChannel();
    QVERIFY(child.waitForFinished(Timeout));
    QCOMPARE(Platform::bytesWrittenBy(0), -1);
}

QTEST_GUILESS_MAIN(TestRepeatRuns)
#include "tst_repeatruns.moc"
