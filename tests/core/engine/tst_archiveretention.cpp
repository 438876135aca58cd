// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping the newest archives of a job: whole runs with the real zip, and the name rules.
#include "FakePacker.h"
#include "JobRecord.h"
#include "TestHelpers.h"
#include "core/common/TimeText.h"
#include "core/documents/TJobDocument.h"
#include "core/engine/ArchiveRetention.h"
#include "core/platform/DirectoryHandle.h"
#include "core/queue/TQueueModel.h"

#include <QSignalSpy>
#include <QtTest>

#include <unistd.h>

namespace {

// Milliseconds, the unit that QSignalSpy::wait and QProcess::waitForFinished take. It is an upper
// limit: both return as soon as what they wait for has happened.
constexpr int Timeout = 60000;

// The files (and other entries) in `directory`, sorted.
QStringList entriesOf(const QString &directory)
{
    // QDir::System lists links whose target is missing and QDir::Hidden the dot names, so a
    // comparison with this list also finds leftovers. The name order is case-sensitive, as that of
    // QStringList::sort(), which lets callers compare with a list they sorted themselves.
    return QDir(directory).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Runs every given job of `document` once through a queue whose zip.exe is in `programDir`.
QList<TQueueNodeData> runJobs(
    TJobDocument &document, const QModelIndexList &jobs, const QString &programDir, int keepOverride = -1)
{
    // The queue lives only as long as this call, so the rows are handed back as copies.
    TQueueModel queue;
    queue.setProgramDirectory(programDir);
    TPackingChoices choices;
    // -1 leaves each job's own KeepArchives in force. 0 is a real override: it keeps every
    // archive, even where the job asks for 3.
    choices.keepArchives = keepOverride;
    queue.setPackingChoices(choices);
    // The spy stands before the jobs are added, because AddJob already sets runs going; no
    // separate start follows.
    QSignalSpy ended(&queue, &TQueueModel::EngineEnded);
    for (const QModelIndex &job : jobs)
        queue.AddJob(&document, job, QString());
    // Waiting is skipped when nothing runs, since an end already signalled would not come again. A
    // timeout gives an empty list, so the callers' check of rows.size() fails before they read a
    // row of an unfinished run.
    if (queue.RunningCount() > 0 && !ended.wait(Timeout))
        return {};
    // Rows keep the order in which the jobs were added: rows[0] belongs to the first index in
    // `jobs`.
    QList<TQueueNodeData> rows;
    for (int row = 0; row < queue.rowCount(); ++row)
        rows << *queue.nodeData(row);
    return rows;
}

} // namespace

// Qt Test calls the slots in the order of their declaration and runs a slot once for each row that
// its _data partner adds. The slots share no members: those that touch files make a QTemporaryDir
// of their own. Some go through runJobs() and judge the folder and the status text, others call
// ArchiveRetention directly on an open folder.
class TestArchiveRetention : public QObject
{
    Q_OBJECT

private slots:
    void captionOfAnArchiveName_data();
    void captionOfAnArchiveName();
    void keepsTheNewest_data();
    void keepsTheNewest();
    void failedRunRemovesNothing_data();
    void failedRunRemovesNothing();
    void jobsSharingADestinationKeepTheirOwnCount();
    void anotherUsersFileIsNeverRemoved();
    void surplusAfterOneMoreCountsTheComingArchive();
    void newArchiveIsKeptWhateverTheStamps_data();
    void newArchiveIsKeptWhateverTheStamps();
    void newArchiveOutlivesAStampInTheFuture();
};

// An archive name is a caption, an underscore, a stamp of 25 characters and ".zip". The first two
// rows have that form; the others break it in one place and expect an empty caption. The empty
// string therefore means "not an archive of a job".
void TestArchiveRetention::captionOfAnArchiveName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("plain") << "Docs_09.03.2012-(14-07-05.042).zip"
                           << "Docs";
    // The caption may hold underscores itself, so the cut is at the one before the stamp: "My
    // Docs_2" and not "My Docs".
    QTest::newRow("caption with _ and blanks") << "My Docs_2_09.03.2012-(14-07-05.042).zip"
                                               << "My Docs_2";
    QTest::newRow("no caption") << "_09.03.2012-(14-07-05.042).zip"
                                << "";
    // The digits are in the right places, but the calendar has no such day: the form alone is not
    // enough.
    QTest::newRow("31 February") << "Docs_31.02.2012-(14-07-05.042).zip"
                                 << "";
    QTest::newRow("hour 24") << "Docs_09.03.2012-(24-07-05.042).zip"
                             << "";
    QTest::newRow("two-digit milliseconds") << "Docs_09.03.2012-(14-07-05.04).zip"
                                            << "";
    QTest::newRow("capital suffix") << "Docs_09.03.2012-(14-07-05.042).ZIP"
                                    << "";
    // A number parser that accepts signs would read "+012" as 12, so this row demands plain
    // digits.
    QTest::newRow("sign in the year") << "Docs_09.03.+012-(14-07-05.042).zip"
                                      << "";
    QTest::newRow("no underscore") << "Docs09.03.2012-(14-07-05.042).zip"
                                   << "";
    QTest::newRow("something after") << "Docs_09.03.2012-(14-07-05.042).zip.old"
                                     << "";
}

void TestArchiveRetention::captionOfAnArchiveName()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QCOMPARE(ArchiveRetention::captionOf(name), caption);
}

// `oldKept` says how many of the four old archives stay. The new archive counts towards the limit,
// so a limit of 3 leaves 3 - 1 = 2 old ones and a limit of 1 leaves none; 0 means no limit and
// leaves 4. An `overrideKeep` of -1 stands for no override.
void TestArchiveRetention::keepsTheNewest_data()
{
    QTest::addColumn<int>("keep");
    QTest::addColumn<int>("overrideKeep");
    QTest::addColumn<int>("oldKept");
    QTest::newRow("0 keeps all") << 0 << -1 << 4;
    QTest::newRow("1 keeps only the new one") << 1 << -1 << 0;
    QTest::newRow("3 keeps the new one and the two newest old ones") << 3 << -1 << 2;
    QTest::newRow("the runner's --keep 1 over the job's 0") << 0 << 1 << 0;
    QTest::newRow("the runner's --keep 0 over the job's 3") << 3 << 0 << 4;
}

// Fills a destination with old archives and lookalikes, runs the job once and compares the whole
// listing, so both a file too many and a file too few fail the test.
void TestArchiveRetention::keepsTheNewest()
{
    QFETCH(int, keep);
    QFETCH(int, overrideKeep);
    QFETCH(int, oldKept);

    QTemporaryDir work;
    const QString destination = work.filePath(QStringLiteral("out"));
    writeFile(work.filePath(QStringLiteral("src/a.txt")), "alpha");
    // Four old archives of the job, named out of order so that only their stamps can order them.
    const QStringList old { archiveNameDaysAgo(QStringLiteral("Docs"), 400),
        archiveNameDaysAgo(QStringLiteral("Docs"), 3), archiveNameDaysAgo(QStringLiteral("Docs"), 40),
        archiveNameDaysAgo(QStringLiteral("Docs"), 2) };
    for (const QString &name : old)
        writeFile(destination + u'/' + name, EmptyZipArchive);
    // Near misses, none of which is an archive of "Docs".
    const QString stamp = TimeText::archiveStamp(QDateTime::currentDateTime().addDays(-500));
    // The shared stamp is 500 days old, older than the oldest real archive with its 400. A
    // lookalike wrongly counted as an archive of "Docs" would thus be among the first to go, and
    // the listing would show it.
    const QStringList foreign {
        QStringLiteral("Mail_") + stamp + QStringLiteral(".zip"), // another caption
        QStringLiteral("Doc_") + stamp + QStringLiteral(".zip"), // a caption that is the start of this one
        QStringLiteral("Docs_2_") + stamp + QStringLiteral(".zip"), // one that begins with this one
        QStringLiteral("Docs_31.02.2020-(10-00-00.000).zip"), // a bad stamp
        QStringLiteral("Docs_") + stamp + QStringLiteral(".zip.part"),
        QStringLiteral("docs_") + stamp + QStringLiteral(".zip"), // another case
    };
    for (const QString &name : foreign)
        writeFile(destination + u'/' + name, "foreign");
    // A link and a folder with a right name and an older stamp than any archive.
    writeFile(work.filePath(QStringLiteral("elsewhere.zip")), "target");
    // Both names pass the name rules, so only the kind of the entry can keep them out of the
    // count. As the oldest of all they would be removed first.
    const QString linkName = archiveNameDaysAgo(QStringLiteral("Docs"), 900);
    QVERIFY(QFile::link(work.filePath(QStringLiteral("elsewhere.zip")), destination + u'/' + linkName));
    const QString folderName = archiveNameDaysAgo(QStringLiteral("Docs"), 901);
    QVERIFY(QDir().mkpath(destination + u'/' + folderName + QStringLiteral("/inside")));

    TJobDocument document;
    // The items are one string in which each path stands in quotes and is closed by a bar.
    TJobNodeData record = jobRecord(
        QStringLiteral("Docs"), destination, QStringLiteral("\"%1\"|").arg(work.filePath(QStringLiteral("src"))));
    record.KeepArchives = keep;
    const QModelIndex job = document.AddJob({}, record);
    const QList<TQueueNodeData> rows = runJobs(document, { job }, QStringLiteral(CORVALENT_PROGRAM_DIR), overrideKeep);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].StatusCode, pisFinished);

    // The new archive is there and whole; the old ones go oldest first.
    const QString newName = QFileInfo(rows[0].archive).fileName();
    QVERIFY(QFileInfo(rows[0].archive).isFile());
    // The stamp begins with the day, so sorting by text would put 01.02. before 31.01.; the
    // moments have to be compared. "Docs_" takes 5 characters and the stamp the next 25, hence
    // sliced(5, 25).
    QStringList oldByAge = old;
    std::sort(oldByAge.begin(), oldByAge.end(), [](const QString &a, const QString &b) {
        return TimeText::archiveStampMoment(QStringView(a).sliced(5, 25))
            < TimeText::archiveStampMoment(QStringView(b).sliced(5, 25));
    });
    // With `oldKept` 2, the first 4 - 2 = 2 entries go, those of 400 and 40 days, and the ones of
    // 3 and 2 days stay.
    const QStringList removed = oldByAge.first(old.size() - oldKept);
    QStringList expected = foreign + oldByAge.sliced(old.size() - oldKept);
    expected << newName << linkName << folderName;
    expected.sort();
    QCOMPARE(entriesOf(destination), expected);
    QVERIFY(QFileInfo(destination + u'/' + folderName + QStringLiteral("/inside")).isDir());
    // Six bytes are the text "target": removing archives did not reach through the link to the
    // file behind it.
    QCOMPARE(QFileInfo(work.filePath(QStringLiteral("elsewhere.zip"))).size(), 6);

    // The run says what went.
    if (removed.isEmpty()) {
        QCOMPARE(rows[0].Status, QStringLiteral("Finished: OK"));
    } else {
        // The names are expected oldest first, the order of `removed`, and the plural "s" is left
        // out for a single archive.
        QCOMPARE(rows[0].Status,
            QStringLiteral("Finished: OK; %1 old archive%2 removed: %3")
                .arg(removed.size())
                .arg(removed.size() == 1 ? QStringLiteral("") : QStringLiteral("s"))
                .arg(removed.join(QStringLiteral(", "))));
    }
}

void TestArchiveRetention::failedRunRemovesNothing_data()
{
    // "%1" in `items` is replaced by the temporary folder in the test, since that path is not
    // known here. `exclusions` carries the directives for the fake packer, and `realZip` picks the
    // program folder.
    QTest::addColumn<bool>("realZip");
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("exclusions");
    // zip starts and reads what it can; status 18 still leaves an archive.
    QTest::newRow("a file could not be read (status 18)") << false << "\"%1/src\"|"
                                                          << "status=18";
    QTest::newRow("zip fails (status 15)") << false << "\"%1/src\"|"
                                           << "status=15";
    // The test creates only "src"; "gone" is listed in the job but does not exist.
    QTest::newRow("a source is missing") << true << "\"%1/src\"|\"%1/gone\"|"
                                         << "";
}

void TestArchiveRetention::failedRunRemovesNothing()
{
    QFETCH(bool, realZip);
    QFETCH(QString, items);
    QFETCH(QString, exclusions);

    QTemporaryDir work;
    FakeProgramDir fake;
    const QString destination = work.filePath(QStringLiteral("out"));
    writeFile(work.filePath(QStringLiteral("src/a.txt")), "alpha");
    const QStringList old { archiveNameDaysAgo(QStringLiteral("Docs"), 3),
        archiveNameDaysAgo(QStringLiteral("Docs"), 2) };
    for (const QString &name : old)
        writeFile(destination + u'/' + name, EmptyZipArchive);

    TJobDocument document;
    TJobNodeData record = jobRecord(QStringLiteral("Docs"), destination, items.arg(work.path()), exclusions);
    // With a limit of 1 a successful run would remove both old archives, so finding both
    // afterwards shows that the failure held the removal back.
    record.KeepArchives = 1;
    const QList<TQueueNodeData> rows = runJobs(
        document, { document.AddJob({}, record) }, realZip ? QStringLiteral(CORVALENT_PROGRAM_DIR) : fake.path());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].StatusCode, pisError);
    QVERIFY2(!rows[0].Status.contains(QStringLiteral("removed")), qPrintable(rows[0].Status));
    for (const QString &name : old)
        QVERIFY2(QFileInfo::exists(destination + u'/' + name), qPrintable(name));
}

void TestArchiveRetention::jobsSharingADestinationKeepTheirOwnCount()
{
    QTemporaryDir work;
    const QString destination = work.filePath(QStringLiteral("shared"));
    writeFile(work.filePath(QStringLiteral("src/a.txt")), "alpha");
    // "Doc" is the start of "Docs": neither may count the other's archives.
    QStringList docOld;
    // `docOld` runs from one day old at index 0 to three days old at index 2; the expected list
    // below relies on that order.
    for (int day = 1; day <= 3; ++day) {
        writeFile(destination + u'/' + archiveNameDaysAgo(QStringLiteral("Docs"), day), EmptyZipArchive);
        docOld << archiveNameDaysAgo(QStringLiteral("Doc"), day);
        writeFile(destination + u'/' + docOld.last(), EmptyZipArchive);
    }
    TJobDocument document;
    const QString items = QStringLiteral("\"%1\"|").arg(work.filePath(QStringLiteral("src")));
    TJobNodeData docs = jobRecord(QStringLiteral("Docs"), destination, items);
    docs.KeepArchives = 1;
    TJobNodeData doc = jobRecord(QStringLiteral("Doc"), destination, items);
    // Three old archives and the new one make four, so one goes: docOld[2]. "Docs" with its limit
    // of 1 loses all three old ones in the same folder.
    doc.KeepArchives = 3;
    const QModelIndexList jobs { document.AddJob({}, docs), document.AddJob({}, doc) };
    const QList<TQueueNodeData> rows = runJobs(document, jobs, QStringLiteral(CORVALENT_PROGRAM_DIR));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].StatusCode, pisFinished);
    QCOMPARE(rows[1].StatusCode, pisFinished);

    const QStringList left = entriesOf(destination);
    // The underscore in the pattern matters: "^Doc" alone would match the archives of both jobs.
    QCOMPARE(left.filter(QRegularExpression(QStringLiteral("^Docs_"))),
        QStringList { QFileInfo(rows[0].archive).fileName() });
    // The new one and the two newest old ones (one and two days old).
    QStringList docExpected { QFileInfo(rows[1].archive).fileName(), docOld[0], docOld[1] };
    // The names start with the day of the month, so their text order varies with the date of the
    // test; both sides are compared sorted.
    docExpected.sort();
    QCOMPARE(left.filter(QRegularExpression(QStringLiteral("^Doc_"))), docExpected);
}

void TestArchiveRetention::anotherUsersFileIsNeverRemoved()
{
    // Starting a process as another user takes root's rights; for other users the test is skipped,
    // not failed.
    if (::geteuid() != 0)
        QSKIP("needs root to act as another user");
    QTemporaryDir work;
    const QString destination = work.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(destination));
    // QTemporaryDir makes its folder for the owner alone. These bits let others pass through it,
    // and the ones below let them write into the destination; without both the `touch` further
    // down would be refused.
    QVERIFY(QFile::setPermissions(work.path(), QFile::Permissions(0x7775)));
    QVERIFY(QFile::setPermissions(destination, QFile::Permissions(0x7777)));
    writeFile(work.filePath(QStringLiteral("src/a.txt")), "alpha");
    // Someone else, who may write to the shared folder, plants old-looking archive names.
    const QString planted = archiveNameDaysAgo(QStringLiteral("Docs"), 30);
    QProcess attacker;
    attacker.start(QStringLiteral("setpriv"),
        { QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups"),
            QStringLiteral("touch"), destination + u'/' + planted });
    // The exit code is checked as well, for without the planted file the rest of the test would
    // prove nothing.
    QVERIFY(attacker.waitForFinished(Timeout));
    QCOMPARE(attacker.exitCode(), 0);
    const QString own = archiveNameDaysAgo(QStringLiteral("Docs"), 20);
    writeFile(destination + u'/' + own, EmptyZipArchive);

    TJobDocument document;
    TJobNodeData record = jobRecord(
        QStringLiteral("Docs"), destination, QStringLiteral("\"%1\"|").arg(work.filePath(QStringLiteral("src"))));
    // With a limit of 1 both old names are surplus, and the planted one is the older. The status
    // still has to name only the file of our own, with a count of 1.
    record.KeepArchives = 1;
    const QList<TQueueNodeData> rows
        = runJobs(document, { document.AddJob({}, record) }, QStringLiteral(CORVALENT_PROGRAM_DIR));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].Status, QStringLiteral("Finished: OK; 1 old archive removed: ") + own);
    QVERIFY(QFileInfo::exists(destination + u'/' + planted));
    QVERIFY(!QFileInfo::exists(destination + u'/' + own));
}

void TestArchiveRetention::surplusAfterOneMoreCountsTheComingArchive()
{
    QTemporaryDir work;
    QStringList names;
    // Counts down from three days to one, so `names` runs oldest first, the order in which the
    // surplus is returned.
    for (int day = 3; day >= 1; --day) {
        names << archiveNameDaysAgo(QStringLiteral("Docs"), day);
        writeFile(work.filePath(names.last()), EmptyZipArchive);
    }
    const Platform::DirectoryHandle directory(work.path());
    QVERIFY(directory.isValid());
    // A limit of 0 has no surplus. With 1 the coming archive takes the one place and all three are
    // surplus; with 3 there would be four, so the oldest goes. surplus() counts only what is
    // there: three of three, none to remove.
    QCOMPARE(ArchiveRetention::surplusAfterOneMore(directory.descriptor(), QStringLiteral("Docs"), 0), QStringList());
    QCOMPARE(ArchiveRetention::surplusAfterOneMore(directory.descriptor(), QStringLiteral("Docs"), 1), names);
    QCOMPARE(ArchiveRetention::surplusAfterOneMore(directory.descriptor(), QStringLiteral("Docs"), 3), names.first(1));
    QCOMPARE(ArchiveRetention::surplus(directory.descriptor(), QStringLiteral("Docs"), 3), QStringList());
}

void TestArchiveRetention::newArchiveIsKeptWhateverTheStamps_data()
{
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<int>("keep");
    QTest::addColumn<QStringList>("removed");
    // The new archive is stamped 02:10 in the second pass of an hour that the change from
    // summer time repeats; the first pass's 02:40 looks newer.
    const QString firstPass = QStringLiteral("Docs_25.10.2026-(02-40-00.000).zip");
    const QString before = QStringLiteral("Docs_25.10.2026-(01-50-00.000).zip");
    // Written while the clock was a year ahead.
    const QString future = QStringLiteral("Docs_25.10.2027-(02-10-00.000).zip");
    const QString old = QStringLiteral("Docs_01.09.2026-(12-00-00.000).zip");
    // The written archive holds one place whatever its stamp. With a limit of 1 the future one
    // goes too; with 2 it takes the second place as the newest of the others, and `old` goes.
    // `removed` is in the order of the stamps, earliest first.
    QTest::newRow("a stamp in the future, keep 1") << QStringList { future, old } << 1 << QStringList { old, future };
    QTest::newRow("a stamp in the future, keep 2") << QStringList { future, old } << 2 << QStringList { old };
    QTest::newRow("the repeated hour, keep 1")
        << QStringList { firstPass, before } << 1 << QStringList { before, firstPass };
    QTest::newRow("the repeated hour, keep 2") << QStringList { firstPass, before } << 2 << QStringList { before };
    QTest::newRow("keep 3 of 2") << QStringList { firstPass } << 3 << QStringList();
    QTest::newRow("keep 0 keeps all") << QStringList { future, old } << 0 << QStringList();
}

void TestArchiveRetention::newArchiveIsKeptWhateverTheStamps()
{
    QFETCH(QStringList, others);
    QFETCH(int, keep);
    QFETCH(QStringList, removed);
    const QString written = QStringLiteral("Docs_25.10.2026-(02-10-00.000).zip");
    QTemporaryDir work;
    // The stamps are fixed texts and removeSurplus is told which name was just written, so the
    // result does not depend on the clock of the machine.
    for (const QString &name : others + QStringList { written })
        writeFile(work.filePath(name), "archive");
    const Platform::DirectoryHandle directory(work.path());
    QVERIFY(directory.isValid());
    QString error;
    QCOMPARE(ArchiveRetention::removeSurplus(directory.descriptor(), QStringLiteral("Docs"), written, keep, &error),
        removed);
    // The error text has to stay empty, also in the rows where nothing is removed.
    QCOMPARE(error, QString());
    QStringList left = others;
    for (const QString &name : removed)
        left.removeOne(name);
    left << written;
    left.sort();
    QCOMPARE(entriesOf(work.path()), left);
}

void TestArchiveRetention::newArchiveOutlivesAStampInTheFuture()
{
    // The whole run, with the real zip: "--keep 1" after an archive of tomorrow's stamp.
    QTemporaryDir work;
    const QString destination = work.filePath(QStringLiteral("out"));
    writeFile(work.filePath(QStringLiteral("src/a.txt")), "alpha");
    // A negative number of days lies ahead: -1 is tomorrow, a later stamp than the one the run is
    // about to give.
    const QString tomorrow = archiveNameDaysAgo(QStringLiteral("Docs"), -1);
    const QString yesterday = archiveNameDaysAgo(QStringLiteral("Docs"), 1);
    for (const QString &name : { tomorrow, yesterday })
        writeFile(destination + u'/' + name, "old");
    TJobDocument document;
    TJobNodeData record = jobRecord(
        QStringLiteral("Docs"), destination, QStringLiteral("\"%1\"|").arg(work.filePath(QStringLiteral("src"))));
    record.KeepArchives = 1;
    const QList<TQueueNodeData> rows
        = runJobs(document, { document.AddJob({}, record) }, QStringLiteral(CORVALENT_PROGRAM_DIR));
    QCOMPARE(rows.size(), 1);
    // The order is that of the stamps, yesterday before tomorrow, although tomorrow's file looks
    // newer than the archive just written.
    QCOMPARE(rows[0].Status, QStringLiteral("Finished: OK; 2 old archives removed: %1, %2").arg(yesterday, tomorrow));
    QCOMPARE(entriesOf(destination), QStringList { QFileInfo(rows[0].archive).fileName() });
    QVERIFY(QFileInfo(rows[0].archive).isFile());
}

// Supplies main() with a QCoreApplication, which gives the queue its event loop without needing a
// display. The include below brings in the meta-object code of the class, which moc generates
// because Q_OBJECT stands in a source file.
QTEST_GUILESS_MAIN(TestArchiveRetention)
#include "tst_archiveretention.moc"
