// SPDX-License-Identifier: GPL-3.0-or-later
// Copies of a run's archive to a remote through rclone: whole runs with the real zip against
// real rclone servers started here on 127.0.0.1 (SFTP, WebDAV, and a crypt remote over SFTP).
#include "JobRecord.h"
#include "RcloneServer.h"
#include "TestHelpers.h"
#include "core/archives/JobArchives.h"
#include "core/documents/TJobDocument.h"
#include "core/engine/ArchiveRetention.h"
#include "core/platform/DirectoryHandle.h"
#include "core/queue/TQueueModel.h"
#include "core/remote/RcloneProgram.h"
#include "core/remote/RemoteArchives.h"
#include "core/remote/TRcloneStep.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <unistd.h>

namespace {

// In milliseconds, and a ceiling rather than a delay: the waits that use it return as soon as
// their signal or condition arrives.
constexpr int Timeout = 120000;

// The file names in `folder` (without its subfolders), sorted.
QStringList filesIn(const QString &folder)
{
    // Hidden and System are asked for too, so that a stray dot file or a dangling link would show
    // up in the comparisons. A folder that does not exist gives an empty list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A file that is missing or unreadable gives the same empty array as an empty file, so a caller
// that compares two results should first check that one of them holds something.
QByteArray contentOf(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray contentOfDescriptor(int fd)
{
    QFile file;
    // AutoCloseHandle hands the descriptor to the QFile, which closes it on return; the caller
    // must not use it again. Reading begins at the descriptor's current position.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return {};
    return file.readAll();
}

// An rclone configuration that asks for its own password before it can be read (made with
// "rclone config", password "pw123", holding one sftp remote "x").
const QByteArray EncryptedConfig = "# Encrypted rclone configuration File\n\nRCLONE_ENCRYPT_V0:\n"
                                   "b2hU5dCbtGInyp33bZGG1GiYKDCsM7XBYBlIuxRCIH3q8Mo2/tpFetKy3mCxaIx+g5UtaRKbX464pPwT/"
                                   "w2bhRI8UvlUn5AObVnmsLqSLg3OdlzF/JKPpGKyXQ1ZnqtfQJ6lzZLL5Hv5Iw6RJ7U84A==";

// One queue run of a job, as the program runs it; the queue's output is kept.
struct RunResult
{
    // A copy of the queue's row, so a test can go on reading it after the queue has moved on.
    TQueueNodeData row;
    QByteArray output;
};

// Holds a queue with a single job. The constructor connects the listeners and starts the job, and
// result() runs the event loop until the queue ends, so a test can watch the two lists below while
// the run is still going.
class JobRun
{
public:
    explicit JobRun(TJobDocument &document, const QModelIndex &job)
    {
        m_queue.setProgramDirectory(QStringLiteral(CORVALENT_PROGRAM_DIR));
        m_queue.setCountOfProcessesAtOnce(1);
        // Keeps the texts reported under this one action code. The copy's message arrives that
        // way, while the first "processing..." report does not, as archiveArrivesWhole shows by
        // expecting a single entry.
        QObject::connect(&m_queue, &TQueueModel::runReported, &m_queue,
            [this](int, const QString &, TActionCode action, const QString &status) {
                if (action == accCommonProcessing)
                    copyingStatuses << status;
            });
        // Percentages that come before the first copying status belong to the packing and are
        // dropped. This relies on the copy's status being reported before its first percentage.
        QObject::connect(&m_queue, &TQueueModel::progressChanged, &m_queue, [this](int, const QString &, int percent) {
            if (!copyingStatuses.isEmpty())
                copyProgress << percent;
        });
        // The spy has to exist before AddJob starts the run, or an end signalled early would be
        // missed.
        m_ended = std::make_unique<QSignalSpy>(&m_queue, &TQueueModel::EngineEnded);
        m_queue.AddJob(&document, job, QString());
    }

    // Waits for the run's end.
    RunResult result()
    {
        // QSignalSpy::wait reacts to signals that arrive after it is called, so a queue that is
        // already idle must skip it or the full timeout would pass. Running out of time gives a
        // default RunResult.
        if (m_queue.RunningCount() > 0 && !m_ended->wait(Timeout))
            return {};
        // Row 0 is the one job the constructor added.
        return { *m_queue.nodeData(0), m_queue.nodeData(0)->output.text() };
    }

    // Filled from the event loop while the run goes on, so the lists grow while a test waits.
    QStringList copyingStatuses;
    // The progress told while the archive is copied.
    QList<int> copyProgress;

private:
    // Members are destroyed in reverse order: the spy goes before the queue it watches, and the
    // two lists above outlive the queue, whose connected lambdas write to them.
    TQueueModel m_queue;
    std::unique_ptr<QSignalSpy> m_ended;
};

} // namespace

// Qt Test calls init() and cleanup() around each test function and each row of its data, so every
// row starts with an empty work folder and the original environment.
class TestRemoteCopy : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void remotePathForms_data();
    void remotePathForms();
    void archiveArrivesWhole_data();
    void archiveArrivesWhole();
    void keepsTheNewestAtTheRemoteToo();
    void serverStoppedBeforeTheRun();
    void serverStoppedInTheMiddleOfACopy();
    void copyCountsTowardsTheRunsAtOnce();
    void rcloneThatWouldWaitIsEnded_data();
    void rcloneThatWouldWaitIsEnded();
    void clearFailuresWithoutWaiting_data();
    void clearFailuresWithoutWaiting();

private:
    // A job "Docs" packing a small folder into `destination`, also copied to `copyTo`.
    QModelIndex addJob(TJobDocument &document, const QString &copyTo, int keep = 0, const QByteArray &payload = {});

    // Holds the sources, archives, server folders and configuration of one test; resetting it
    // deletes them all.
    std::unique_ptr<QTemporaryDir> m_work;
    QString m_destination;
    // PATH as it was before the test, kept as raw bytes so that it can be put back unchanged.
    QByteArray m_path;
};

void TestRemoteCopy::init()
{
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
    m_destination = m_work->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(m_destination));
    m_path = qgetenv("PATH");
}

// Runs after a failed check too. The environment belongs to the whole process, so a replaced PATH,
// a configuration or a speed limit left behind would change the rclone of the next test.
void TestRemoteCopy::cleanup()
{
    qputenv("PATH", m_path);
    qunsetenv("RCLONE_CONFIG");
    qunsetenv("RCLONE_BWLIMIT");
    // The servers and queues are locals of the test function, so they are gone by the time their
    // folder is deleted.
    m_work.reset();
}

// The source is two files in two folders, src and src/sub, which is where the 4 archive entries
// expected by the tests come from. Calling it again rewrites the same source files.
QModelIndex TestRemoteCopy::addJob(TJobDocument &document, const QString &copyTo, int keep, const QByteArray &payload)
{
    const QString source = m_work->filePath(QStringLiteral("src"));
    writeFile(source + QStringLiteral("/a.txt"), "alpha\n");
    // Without a payload the file is 5000 equal bytes, which pack small and copy quickly.
    writeFile(source + QStringLiteral("/sub/b.bin"), payload.isEmpty() ? QByteArray(5000, 'b') : payload);
    TJobNodeData record = jobRecord(QStringLiteral("Docs"), m_destination, QStringLiteral("\"%1\"|").arg(source));
    record.KeepArchives = keep;
    record.CopyTo = copyTo;
    // The empty parent index puts the job at the top level of the document.
    return document.AddJob({}, record);
}

// A remote path is a plain configured name, a colon and an optional folder. The refused rows each
// have something else before the first colon, or no colon at all.
void TestRemoteCopy::remotePathForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("remote");
    QTest::newRow("remote and folder") << "offsite:backups/laptop" << true;
    QTest::newRow("remote's root") << "offsite:" << true;
    QTest::newRow("name with blanks, dots and dashes") << "my cloud.2-x:b" << true;
    QTest::newRow("local path") << "/mnt/backups" << false;
    // A colon alone is not enough: here a slash comes before it, so it is part of a local file
    // name.
    QTest::newRow("relative path") << "backups/x:y" << false;
    // Text with a leading dash would be read by rclone as a switch instead of a path, in this row
    // and the next.
    QTest::newRow("option") << "--config=/tmp/x:y" << false;
    QTest::newRow("option in the name") << "-x:y" << false;
    // Connection strings carry their settings inline. Since the run's status quotes the remote, a
    // password written here would be shown with it.
    QTest::newRow("connection string with a password") << ":sftp,host=h,pass=secret:b" << false;
    QTest::newRow("name with parameters") << "offsite,pass=secret:b" << false;
    QTest::newRow("empty") << "" << false;
}

void TestRemoteCopy::remotePathForms()
{
    QFETCH(QString, text);
    QFETCH(bool, remote);
    QCOMPARE(RcloneProgram::isRemotePath(text), remote);
}

void TestRemoteCopy::archiveArrivesWhole_data()
{
    // The enum travels as an int and is cast back in the test, so it needs no registration as a
    // metatype.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("encrypted");
    QTest::newRow("sftp") << int(RcloneServer::Sftp) << false;
    QTest::newRow("webdav") << int(RcloneServer::WebDav) << false;
    QTest::newRow("crypt over sftp") << int(RcloneServer::Sftp) << true;
}

// Checks the copy from both ends: first the bytes lying in the server's own folder, then the
// archive as fetched and listed through the remote.
void TestRemoteCopy::archiveArrivesWhole()
{
    QFETCH(int, kind);
    QFETCH(bool, encrypted);
    RcloneServer server(RcloneServer::Kind(kind), m_work->filePath(QStringLiteral("server")));
    QVERIFY(server.start());
    QString config = server.remoteSection(QStringLiteral("offsite"));
    // A crypt remote names the remote it wraps, so both sections have to be in the same
    // configuration: "safe" encrypts into the folder "sealed" of "offsite".
    if (encrypted)
        config += RcloneServer::cryptSection(QStringLiteral("safe"), QStringLiteral("offsite:sealed"));
    useRcloneConfig(m_work->filePath(QStringLiteral("rclone.conf")), config);
    const QString remote = encrypted ? QStringLiteral("safe:backups/laptop") : QStringLiteral("offsite:backups/laptop");

    TJobDocument document;
    JobRun run(document, addJob(document, remote));
    const RunResult result = run.result();
    QCOMPARE(result.row.StatusCode, pisFinished);
    const QString name = QFileInfo(result.row.archive).fileName();
    // The archive keeps its local file name at the remote, and the status gives the full path
    // there.
    QCOMPARE(result.row.Status, QStringLiteral("Finished: OK, copied to %1/%2").arg(remote, name));
    QCOMPARE(run.copyingStatuses, QStringList { QStringLiteral("Copying to %1...").arg(remote) });
    const QByteArray local = contentOf(result.row.archive);
    // Proves that the local archive was really read. contentOf gives an empty array on failure,
    // and two empty arrays would pass the comparisons below.
    QVERIFY(local.startsWith("PK"));

    if (encrypted) {
        // Nothing readable on the server: not the folders' names, the name or the contents.
        QStringList sealed;
        // crypt encrypts the folder names as well, so the path cannot be predicted and the tree
        // has to be walked. A single file found also means that no partial upload was left.
        QDirIterator walk(server.folder() + QStringLiteral("/sealed"), QDir::Files, QDirIterator::Subdirectories);
        while (walk.hasNext())
            sealed << walk.next();
        QCOMPARE(sealed.size(), 1);
        QVERIFY2(!sealed.constFirst().contains(QStringLiteral("Docs")) && !sealed.constFirst().contains(u"laptop"),
            qPrintable(sealed.constFirst()));
        const QByteArray stored = contentOf(sealed.constFirst());
        // crypt adds a header and a tag for each block, so the stored file is larger than the zip.
        QVERIFY(!stored.contains("PK") && stored.size() > local.size());
    } else {
        // Comparing the whole list, not just looking for the name, also rules out a leftover
        // partial file.
        QCOMPARE(filesIn(server.folder() + QStringLiteral("/backups/laptop")), QStringList { name });
        QCOMPARE(contentOf(server.folder() + QStringLiteral("/backups/laptop/") + name), local);
    }
    // Fetched back through the remote (decrypted by crypt), as restore and check do.
    QString error;
    // A negative descriptor means failure, with the reason in error. A good one is closed by
    // contentOfDescriptor.
    const int fd = RemoteArchives::fetch(remote + u'/' + name, &error);
    QVERIFY2(fd >= 0, qPrintable(error));
    QCOMPARE(contentOfDescriptor(fd), local);
    QList<TJobArchive> listed;
    QVERIFY2(JobArchives::findAtRemote(QStringLiteral("Docs"), remote, &listed, &error), qPrintable(error));
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed[0].name, name);
    // For the crypt row this is the size of the zip itself, not that of the larger encrypted file
    // on the server.
    QCOMPARE(listed[0].size, qint64(local.size()));
    QVERIFY(listed[0].remote);
}

// Runs a job that keeps 2 archives four times and checks that the local folder and the remote are
// thinned alike.
void TestRemoteCopy::keepsTheNewestAtTheRemoteToo()
{
    RcloneServer server(RcloneServer::Sftp, m_work->filePath(QStringLiteral("server")));
    QVERIFY(server.start());
    useRcloneConfig(m_work->filePath(QStringLiteral("rclone.conf")), server.remoteSection(QStringLiteral("offsite")));
    // Names that look like the job's archives and are not: never counted, never removed.
    const QString remoteFolder = server.folder() + QStringLiteral("/kept");
    // Dated 30 days back, so if one of these files were taken for an archive of the job, it would
    // be the oldest and the first to be removed.
    const QString stamp = TimeText::archiveStamp(QDateTime::currentDateTime().addDays(-30));
    // Each name misses in one way: a longer job name, a shorter one, another case, a suffix after
    // .zip, an unfinished upload, and a date that does not exist (31 February).
    const QStringList nearMisses { QStringLiteral("Docs_2_") + stamp + QStringLiteral(".zip"),
        QStringLiteral("Doc_") + stamp + QStringLiteral(".zip"),
        QStringLiteral("docs_") + stamp + QStringLiteral(".zip"),
        QStringLiteral("Docs_") + stamp + QStringLiteral(".zip.old"),
        QStringLiteral("Docs_") + stamp + QStringLiteral(".zip.partial"),
        QStringLiteral("Docs_31.02.2020-(10-00-00.000).zip") };
    for (const QString &name : nearMisses)
        writeFile(remoteFolder + u'/' + name, "not an archive of the job");

    TJobDocument document;
    const QModelIndex job = addJob(document, QStringLiteral("offsite:kept"), 2);
    QStringList written;
    // The same job is run each time with a queue of its own, so what a run knows of earlier
    // archives has to come from the document and the folders.
    for (int i = 0; i < 4; ++i) {
        JobRun run(document, job);
        const RunResult result = run.result();
        QCOMPARE(result.row.StatusCode, pisFinished);
        written << QFileInfo(result.row.archive).fileName();
        // With 2 kept, runs 0 and 1 have nothing to remove. Run 2 writes the third archive and
        // drops written[0]; run 3 drops written[1]. The source does not change, so all 4 entries
        // are taken from the archive before.
        if (i >= 2) {
            const QString gone = written.at(i - 2);
            // What the copy tells comes right after the outcome, the run's other notes after it.
            QCOMPARE(result.row.Status,
                QStringLiteral("Finished: OK, copied to offsite:kept/%1; 0 entries packed anew, 4 taken from the "
                               "previous archive \"%2\"; 1 old archive removed: %3; "
                               "1 old archive removed at offsite:kept: %3")
                    .arg(written.at(i), written.at(i - 1), gone));
        }
    }
    const QStringList newest = written.sliced(2);
    QCOMPARE(filesIn(m_destination), newest);
    QStringList expected = nearMisses + newest;
    // filesIn sorts by name, so the joined list needs the same order.
    expected.sort();
    QCOMPARE(filesIn(remoteFolder), expected);
}

void TestRemoteCopy::serverStoppedBeforeTheRun()
{
    RcloneServer server(RcloneServer::Sftp, m_work->filePath(QStringLiteral("server")));
    QVERIFY(server.start());
    useRcloneConfig(m_work->filePath(QStringLiteral("rclone.conf")), server.remoteSection(QStringLiteral("offsite")));
    // Started first so that the configuration describes a real server, then stopped so that
    // nothing answers there. The connection is refused at once instead of timing out.
    server.stop();

    TJobDocument document;
    JobRun run(document, addJob(document, QStringLiteral("offsite:backups")));
    const RunResult result = run.result();
    // A failed copy makes the whole run an error, even though packing succeeded.
    QCOMPARE(result.row.StatusCode, pisError);
    QVERIFY2(result.row.Status.startsWith(QStringLiteral("Failed: copy failed: ")), qPrintable(result.row.Status));
    QVERIFY2(result.row.Status.contains(QStringLiteral("connection refused")), qPrintable(result.row.Status));
    // The status is built in three parts: the fixed prefix, rclone's own reason, and where the
    // local archive can still be found.
    QVERIFY(result.row.Status.endsWith(QStringLiteral("; the archive stays at \"%1\"").arg(result.row.archive)));
    // Tried once more, and said so.
    QCOMPARE(result.output.count("failed, trying once more"), 1);
    // The archive stays whole where it was written.
    QVERIFY(result.row.archiveWritten);
    // A zip's central directory is written at its end, so reading all 4 entries from it shows that
    // the archive was finished.
    QCOMPARE(centralDirectoryOf(result.row.archive).size(), 4);
    QVERIFY(
        !QFileInfo::exists(server.folder() + QStringLiteral("/backups/") + QFileInfo(result.row.archive).fileName()));
}

void TestRemoteCopy::serverStoppedInTheMiddleOfACopy()
{
    RcloneServer server(RcloneServer::Sftp, m_work->filePath(QStringLiteral("server")));
    QVERIFY(server.start());
    useRcloneConfig(m_work->filePath(QStringLiteral("rclone.conf")), server.remoteSection(QStringLiteral("offsite")));
    // A slow link (rclone takes its switches from RCLONE_ variables too), so that the copy is
    // still going when the server goes.
    qputenv("RCLONE_BWLIMIT", "1M");
    QByteArray payload(12 * 1024 * 1024, '\0');
    // Random bytes do not compress; the zeros alone would shrink to almost nothing and the copy
    // would be over at once. The seed is fixed, so each run packs the same data. fillRange counts
    // 32-bit values, hence 12582912 / 4 = 3145728.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(payload.data()), payload.size() / 4);

    TJobDocument document;
    JobRun run(document, addJob(document, QStringLiteral("offsite:big"), 0, payload));
    const QString partialFolder = server.folder() + QStringLiteral("/big");
    // The server goes once rclone's statistics tell that part of the copy has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(!run.copyProgress.isEmpty() && run.copyProgress.constLast() > 0, Timeout);
    // Confirms that the copy is unfinished at this point, as otherwise stopping the server would
    // test nothing.
    QVERIFY(run.copyProgress.constLast() < 100);
    QCOMPARE(run.copyProgress.constFirst(), 0);
    // constFirst needs a non-empty list, which the progress above 0 gives: some bytes have already
    // arrived.
    const QString arrived = QDir(partialFolder).entryList(QDir::Files).constFirst();
    // The upload runs under the archive's name with .partial added, so a copy that is cut off
    // cannot be mistaken for a whole archive.
    QVERIFY2(arrived.endsWith(QStringLiteral(".zip.partial")), qPrintable(arrived));
    server.stop();

    const RunResult result = run.result();
    QCOMPARE(result.row.StatusCode, pisError);
    QVERIFY2(result.row.Status.startsWith(QStringLiteral("Failed: copy failed: ")), qPrintable(result.row.Status));
    // The server stays down, so the second attempt fails as well, and the run then ends instead of
    // trying on.
    QCOMPARE(result.output.count("failed, trying once more"), 1);
    const QList<ZipEntry> entries = centralDirectoryOf(result.row.archive);
    QCOMPARE(entries.size(), 4);
    // No file of the archive's final name on the server: only what the cut-off copy left.
    const QString name = QFileInfo(result.row.archive).fileName();
    for (const QString &left : filesIn(partialFolder))
        QVERIFY2(left != name, qPrintable(left));
    // More than 6 MiB, which shows that the random payload went into the archive nearly unshrunk.
    QVERIFY(QFileInfo(result.row.archive).size() > payload.size() / 2);
}

void TestRemoteCopy::copyCountsTowardsTheRunsAtOnce()
{
    RcloneServer server(RcloneServer::WebDav, m_work->filePath(QStringLiteral("server")));
    QVERIFY(server.start());
    useRcloneConfig(m_work->filePath(QStringLiteral("rclone.conf")), server.remoteSection(QStringLiteral("offsite")));
    TJobDocument document;
    const QModelIndex docs = addJob(document, QStringLiteral("offsite:docs"));
    // Copies the first job's record, so both jobs pack the same source into the same folder; the
    // caption and the remote folder tell them apart.
    TJobNodeData mail = *document.nodeData(docs);
    mail.Caption = QStringLiteral("Mail");
    mail.CopyTo = QStringLiteral("offsite:mail");
    const QModelIndex second = document.AddJob({}, mail);

    TQueueModel queue;
    queue.setProgramDirectory(QStringLiteral(CORVALENT_PROGRAM_DIR));
    // The limit under test: were the copy not counted as part of the run, "Mail: processing..."
    // could come before "Docs: Finished: OK,".
    queue.setCountOfProcessesAtOnce(1);
    QStringList reports;
    connect(
        &queue, &TQueueModel::runReported, &queue, [&](int row, const QString &, TActionCode, const QString &status) {
            // Keeps the first two words of each status: "Copying to offsite:docs..." becomes
            // "Copying to", and the single word "processing..." stays as it is.
            reports << queue.nodeData(row)->Caption + QStringLiteral(": ") + status.section(u' ', 0, 1);
        });
    QSignalSpy ended(&queue, &TQueueModel::EngineEnded);
    queue.AddJob(&document, docs, QString());
    queue.AddJob(&document, second, QString());
    // The second job is added while the first is under way, so one EngineEnded covers both.
    QVERIFY(ended.wait(Timeout));
    // With one run at a time, the second starts only once the first has copied its archive.
    QCOMPARE(reports,
        QStringList({ QStringLiteral("Docs: processing..."), QStringLiteral("Docs: Copying to"),
            QStringLiteral("Docs: Finished: OK,"), QStringLiteral("Mail: processing..."),
            QStringLiteral("Mail: Copying to"), QStringLiteral("Mail: Finished: OK,") }));
}

void TestRemoteCopy::rcloneThatWouldWaitIsEnded_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("reason");
    // An rclone that hangs silently (a dead mount, a stuck connection).
    QTest::newRow("silent") << QByteArray("exec sleep 300\n") << "rclone said nothing for 1 s and was stopped";
    // One that waits for an answer on its standard input gets none: it is closed.
    QTest::newRow("asking") << QByteArray("echo 'Enter password:' >&2\nif read -r answer; then exit 0; fi\n"
                                          "echo 'no answer' >&2\nexit 3\n")
                            << "no answer";
}

void TestRemoteCopy::rcloneThatWouldWaitIsEnded()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, reason);
    const QString bin = m_work->filePath(QStringLiteral("bin"));
    writeFile(bin + QStringLiteral("/rclone"), "#!/bin/sh\n" + script);
    QVERIFY(QFile::setPermissions(bin + QStringLiteral("/rclone"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // The folder with the script comes first, so it hides an installed rclone; the system folders
    // stay for the script's own sleep.
    qputenv("PATH", QFile::encodeName(bin) + ":/usr/bin:/bin");
    TRcloneStep step;
    // A limit of 1 second keeps the test short. The script sleeps for 300 seconds and the wait
    // below gives up after 120, so a step that failed to stop it would fail the test.
    step.setIdleSeconds(1);
    QSignalSpy finished(&step, &TRcloneStep::finished);
    step.start({ QStringLiteral("lsjson"), QStringLiteral("offsite:") });
    QVERIFY(finished.wait(Timeout));
    // A stopped process must be reported once, not once for the stop and again for its exit.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QCOMPARE(finished.at(0).at(1).toString(), reason);
}

void TestRemoteCopy::clearFailuresWithoutWaiting_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("remote");
    QTest::addColumn<bool>("withoutRclone");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a remote that does not exist")
        << QByteArray("[other]\ntype = local\n") << "nothere:backups" << false << "didn't find section in config file";
    // The configuration is empty because it does not matter here: the program is not found in the
    // first place.
    QTest::newRow("rclone not installed") << QByteArray() << "offsite:backups" << true << "rclone is missing";
    QTest::newRow("a configuration that asks for its password")
        << EncryptedConfig << "x:backups" << false
        << "unable to decrypt configuration and not allowed to ask for password";
    // Handed to rclone, this text would be a switch naming another configuration file; it has to
    // be refused as a path instead.
    QTest::newRow("not a remote's path (a hand-edited job file)")
        << QByteArray() << "--config=/etc/passwd" << false << "is not a remote's path";
}

// Each row must end as a failed copy with a reason the user can act on, while the archive itself
// is still written.
void TestRemoteCopy::clearFailuresWithoutWaiting()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, remote);
    QFETCH(bool, withoutRclone);
    QFETCH(QString, reason);
    useRcloneConfig(m_work->filePath(QStringLiteral("rclone.conf")), QString::fromUtf8(config));
    if (withoutRclone) {
        // zip is started from the program folder; nothing is found on this PATH.
        const QString bin = m_work->filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        // PATH is this one empty folder, so even an installed rclone cannot be found; the next
        // line makes sure of it.
        qputenv("PATH", QFile::encodeName(bin));
        QVERIFY(RcloneProgram::program().isEmpty());
    }
    TJobDocument document;
    JobRun run(document, addJob(document, remote));
    const RunResult result = run.result();
    QCOMPARE(result.row.StatusCode, pisError);
    QVERIFY2(result.row.Status.startsWith(QStringLiteral("Failed: copy failed: ")), qPrintable(result.row.Status));
    QVERIFY2(result.row.Status.contains(reason), qPrintable(result.row.Status));
    QVERIFY(QFileInfo(result.row.archive).isFile());
    // Nothing of a configuration's secrets reaches the output.
    QVERIFY(!result.output.contains(RcloneServer::password().toUtf8()));
}

// Uses a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestRemoteCopy)
#include "tst_remotecopy.moc"
