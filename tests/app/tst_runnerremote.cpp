// SPDX-License-Identifier: GPL-3.0-or-later
// corvalent-run and a remote: --copy-to, --no-copy, the remote's archives in --archives and a
// restore of one by its remote path, against a real rclone WebDAV server on 127.0.0.1.
#include "JobRecord.h"
#include "RcloneServer.h"
#include "TestHelpers.h"
#include "core/documents/TJobDocument.h"

#include <QtTest>

namespace {

// A job that names a remote is run against a local server whose storage is a plain folder, so the
// tests can look at the copies directly as files. init() starts a server, writes an rclone
// configuration with two remotes and saves the job file; cleanup() takes these down again. The
// tests then compare the archives in the local destination, the files in the server's folder and
// the runner's output.
const QString runner = QStringLiteral(CORVALENT_PROGRAM_DIR "corvalent-run");

} // namespace

class TestRunnerRemote : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void copyToAndNoCopy_data();
    void copyToAndNoCopy();
    void remoteArchivesAreListedAndRestored();
    void badCopyToIsAUsageError();

private:
    // Runs the runner on the job file with `arguments` before it.
    ProgramResult run(const QStringList &arguments) const;

    std::unique_ptr<QTemporaryDir> m_work;
    // Its storage lies inside m_work, so it has to go before that folder does; declared later, it
    // is also destroyed first.
    std::unique_ptr<RcloneServer> m_server;
    QString m_jobFile;
    QString m_destination;
};

void TestRunnerRemote::initTestCase()
{
    // Without this check a missing program would show up in every test as a puzzling exit code.
    QVERIFY(QFileInfo::exists(runner));
}

void TestRunnerRemote::init()
{
    m_work = std::make_unique<QTemporaryDir>();
    m_server = std::make_unique<RcloneServer>(RcloneServer::WebDav, m_work->filePath(QStringLiteral("server")));
    QVERIFY(m_server->start());
    // Both remotes lead to the same server and differ by name alone, so offsite:job and
    // other:given end up as neighbouring folders, "job" and "given".
    useRcloneConfig(m_work->filePath(QStringLiteral("rclone.conf")),
        m_server->remoteSection(QStringLiteral("offsite")) + m_server->remoteSection(QStringLiteral("other")));
    m_destination = m_work->filePath(QStringLiteral("out"));
    writeFile(m_work->filePath(QStringLiteral("src/a.txt")), "alpha\n");
    writeFile(m_work->filePath(QStringLiteral("src/sub/b.txt")), "beta\n");
    TJobDocument document;
    TJobNodeData record = jobRecord(
        QStringLiteral("Docs"), m_destination, QStringLiteral("\"%1\"|").arg(m_work->filePath(QStringLiteral("src"))));
    // What the job itself asks for; --copy-to replaces it for one run and --no-copy drops it.
    record.CopyTo = QStringLiteral("offsite:job");
    document.AddJob({}, record);
    m_jobFile = m_work->filePath(QStringLiteral("jobs.zal"));
    QVERIFY(document.SaveToFile(m_jobFile));
}

void TestRunnerRemote::cleanup()
{
    // The server is stopped before the folder it serves is deleted, and the variable is cleared so
    // that nothing points at a configuration file that is gone.
    m_server.reset();
    qunsetenv("RCLONE_CONFIG");
    m_work.reset();
}

ProgramResult TestRunnerRemote::run(const QStringList &arguments) const
{
    return runProgram(runner, arguments + QStringList { m_jobFile });
}

void TestRunnerRemote::copyToAndNoCopy_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The folder on the server that should receive the copy; empty means that no copy is made.
    QTest::addColumn<QString>("copiedTo");
    QTest::newRow("the job's remote") << QStringList() << "job";
    QTest::newRow("--copy-to") << QStringList { QStringLiteral("--copy-to"), QStringLiteral("other:given") } << "given";
    QTest::newRow("--no-copy") << QStringList { QStringLiteral("--no-copy") } << "";
}

void TestRunnerRemote::copyToAndNoCopy()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, copiedTo);
    const ProgramResult result = run(arguments);
    QCOMPARE(result.exitCode, 0);
    // The archive's name is not known beforehand, so it is read from the destination, which must
    // hold exactly one file.
    const QStringList archives = QDir(m_destination).entryList(QDir::Files);
    QCOMPARE(archives.size(), 1);
    // Both folders are checked for every row, so a copy to the wrong remote, or to both, is
    // noticed. A folder that was never created simply lists as empty.
    for (const QString &folder : { QStringLiteral("job"), QStringLiteral("given") }) {
        const QStringList there = QDir(m_server->folder() + u'/' + folder).entryList(QDir::Files);
        QCOMPARE(there, folder == copiedTo ? archives : QStringList());
    }
    if (copiedTo.isEmpty()) {
        QVERIFY(!result.out.contains(QStringLiteral("Copying to")));
    } else {
        // Puts the remote's name back: "job" becomes offsite:job, "given" becomes other:given.
        const QString remote = (copiedTo == u"job" ? QStringLiteral("offsite:") : QStringLiteral("other:")) + copiedTo;
        QVERIFY2(result.out.contains(QStringLiteral("Docs: Copying to %1...").arg(remote)), qPrintable(result.out));
        QVERIFY2(result.out.contains(
                     QStringLiteral("Docs\tFinished: OK, copied to %1/%2\t").arg(remote, archives.constFirst())),
            qPrintable(result.out));
    }
}

void TestRunnerRemote::remoteArchivesAreListedAndRestored()
{
    QCOMPARE(run({}).exitCode, 0);
    const QString name = QDir(m_destination).entryList(QDir::Files).constFirst();
    // The local copy goes: what is listed and restored next is the remote's alone.
    QVERIFY(QFile::remove(m_destination + u'/' + name));
    const ProgramResult listed = runProgram(runner, { QStringLiteral("--archives"), m_jobFile });
    QCOMPARE(listed.exitCode, 0);
    // Six fields also mean a single line: two lines of six, joined by their line break, would
    // split into eleven.
    const QStringList fields = listed.out.trimmed().split(u'\t');
    QCOMPARE(fields.size(), 6);
    QCOMPARE(fields.at(0), QStringLiteral("Docs"));
    QCOMPARE(fields.at(3), QStringLiteral("-"));
    QCOMPARE(fields.at(5), QStringLiteral("offsite:job/") + name);

    const QString target = m_work->filePath(QStringLiteral("back"));
    // Called directly and not through run(), since a restore takes the archive and the target
    // folder, and no job file.
    const ProgramResult restored
        = runProgram(runner, { QStringLiteral("--restore"), QStringLiteral("offsite:job/") + name, target });
    QVERIFY2(restored.exitCode == 0, qPrintable(restored.err + restored.out));
    // The archive keeps full paths without the leading slash, so /tmp/x/src comes back as
    // back/tmp/x/src; mid(1) drops that slash.
    const QString from = m_work->filePath(QStringLiteral("src")).mid(1);
    QCOMPARE(QFile(target + u'/' + from + QStringLiteral("/sub/b.txt")).exists(), true);
    QFile b(target + u'/' + from + QStringLiteral("/sub/b.txt"));
    QVERIFY(b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll(), QByteArray("beta\n"));

    // A remote that cannot be listed is told, and fails the listing.
    m_server->stop();
    const ProgramResult unreachable = runProgram(runner, { QStringLiteral("--archives"), m_jobFile });
    QCOMPARE(unreachable.exitCode, 1);
    QVERIFY2(unreachable.err.startsWith(QStringLiteral("offsite:job: ")), qPrintable(unreachable.err));
}

void TestRunnerRemote::badCopyToIsAUsageError()
{
    // The first has no remote name at all; the second is rclone's form for a remote described on
    // the spot, with its options in the text.
    for (const QString &bad : { QStringLiteral("/mnt/backups"), QStringLiteral(":sftp,pass=x:b") }) {
        const ProgramResult result = run({ QStringLiteral("--copy-to"), bad });
        QCOMPARE(result.exitCode, 2);
        QVERIFY(result.err.contains(QStringLiteral("--copy-to needs a remote's path")));
    }
    // Each option is fine by itself, but together they contradict each other, so the runner
    // refuses instead of picking one.
    const ProgramResult both
        = run({ QStringLiteral("--copy-to"), QStringLiteral("offsite:x"), QStringLiteral("--no-copy") });
    QCOMPARE(both.exitCode, 2);
    // None of the refused calls may have packed anything, so the check comes after all three.
    QVERIFY(QDir(m_destination).entryList(QDir::Files).isEmpty());
}

QTEST_GUILESS_MAIN(TestRunnerRemote)
#include "tst_runnerremote.moc"
