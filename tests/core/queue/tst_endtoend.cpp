// Whole runs through the queue with the real Info-ZIP zip of the build's program directory.
#include "JobRecord.h"
#include "core/common/TimeText.h"
#include "core/documents/TJobDocument.h"
#include "core/queue/TQueueModel.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <optional>

#include <unistd.h>

namespace {

constexpr int Timeout = 60000;

void writeFile(const QString &fileName, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(fileName).path());
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Runs unzip; its output, or nothing when it failed.
std::optional<QByteArray> unzip(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("unzip"), arguments);
    if (!process.waitForFinished(Timeout) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// True once a temporary file of zip ("zi" and six more characters) stands anywhere below
// `directory`: zip has looked at every name it was given and begun to write.
bool zipIsWriting(const QString &directory)
{
    QDirIterator files(
        directory, { QStringLiteral("zi??????") }, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    return files.hasNext();
}

// The queue with the build's program directory, whose zip.exe is the real zip.
struct RealQueue
{
    RealQueue() { queue.setProgramDirectory(QStringLiteral(CORVALENT_PROGRAM_DIR)); }
    TQueueModel queue;
    QSignalSpy ended { &queue, &TQueueModel::EngineEnded };
};

// zip stores absolute paths without their leading "/".
QString stored(const QString &path)
{
    return path.mid(1);
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void archiveHoldsExactlyTheItems_data();
    void archiveHoldsExactlyTheItems();
    void hostileJobTextCannotHarmTheSources();
    void sourceOutcomes_data();
    void sourceOutcomes();
    void testedArchives_data();
    void testedArchives();
    void linksAreStoredAsLinks();
    void plantedLinksTakeNothingOver();
};

void TestEndToEnd::archiveHoldsExactlyTheItems_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("exclusions");
    QTest::addColumn<bool>("override");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("plain") << QStringLiteral("Docs") << QString() << false << QStringLiteral("out")
                           << QStringList { QStringLiteral("src/"), QStringLiteral("src/a.txt"),
                                  QStringLiteral("src/b.tmp"), QStringLiteral("src/sub/"),
                                  QStringLiteral("src/sub/c.txt"), QStringLiteral("other file ä.txt") };
    QTest::newRow("exclusions") << QStringLiteral("Docs") << QStringLiteral("*.tmp \"*/sub/*\"") << false
                                << QStringLiteral("out")
                                << QStringList { QStringLiteral("src/"), QStringLiteral("src/a.txt"),
                                       QStringLiteral("other file ä.txt") };
    QTest::newRow("missing destination with blanks and letters beyond ASCII, as override")
        << QStringLiteral("Mein Büro") << QStringLiteral("*.txt") << true << QStringLiteral("drive/neu ö/tief")
        << QStringList { QStringLiteral("src/"), QStringLiteral("src/b.tmp"), QStringLiteral("src/sub/") };
}

void TestEndToEnd::archiveHoldsExactlyTheItems()
{
    QFETCH(QString, caption);
    QFETCH(QString, exclusions);
    QFETCH(bool, override);
    QFETCH(QString, destination);
    QFETCH(QStringList, expected);

    QTemporaryDir work;
    const QString base = work.filePath(QStringLiteral("data dir"));
    writeFile(base + QStringLiteral("/src/a.txt"), "alpha");
    writeFile(base + QStringLiteral("/src/b.tmp"), "beta");
    writeFile(base + QStringLiteral("/src/sub/c.txt"), "gamma");
    writeFile(base + QStringLiteral("/other file ä.txt"), "delta");
    const QString destinationPath = work.filePath(destination);

    TJobDocument document;
    const QModelIndex job = document.AddJob({},
        jobRecord(caption, override ? work.filePath(QStringLiteral("unused")) : destinationPath,
            QStringLiteral("\"%1/src\"|\"%1/other file ä.txt\"|").arg(base), exclusions));

    RealQueue real;
    const QDateTime before = QDateTime::currentDateTime();
    const QString key = real.queue.AddJob(&document, job, override ? destinationPath : QString());
    const QDateTime after = QDateTime::currentDateTime();
    QVERIFY(!key.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(real.ended.size(), 1, Timeout);
    QCOMPARE(real.queue.nodeData(0)->Status, QStringLiteral("Finished: OK"));
    QCOMPARE(real.queue.nodeData(0)->StatusCode, pisFinished);
    QVERIFY(!QFileInfo::exists(work.filePath(QStringLiteral("unused"))));

    const QStringList archives = QDir(destinationPath).entryList(QDir::Files);
    QCOMPARE(archives.size(), 1);
    const QRegularExpressionMatch match = QRegularExpression(
        QStringLiteral("^(.*)_(\\d\\d\\.\\d\\d\\.\\d{4}-\\(\\d\\d-\\d\\d-\\d\\d\\.\\d{3}\\))\\.zip$"))
                                              .match(archives.first());
    QVERIFY2(match.hasMatch(), qPrintable(archives.first()));
    QCOMPARE(match.captured(1), caption);
    const QDateTime stamp = QDateTime::fromString(match.captured(2), QStringLiteral("dd.MM.yyyy-(HH-mm-ss.zzz)"));
    QVERIFY(before <= stamp && stamp <= after);

    const QString archive = destinationPath + u'/' + archives.first();
    QVERIFY(unzip({ QStringLiteral("-tq"), archive }).has_value());
    QStringList entries = QString::fromUtf8(unzip({ QStringLiteral("-Z1"), archive }).value_or(QByteArray()))
                              .split(u'\n', Qt::SkipEmptyParts);
    QStringList wanted;
    for (const QString &entry : expected)
        wanted << stored(base + u'/' + entry);
    entries.sort();
    wanted.sort();
    QCOMPARE(entries, wanted);
}

void TestEndToEnd::hostileJobTextCannotHarmTheSources()
{
    QTemporaryDir work;
    QVERIFY(QDir::setCurrent(work.path()));
    writeFile(work.filePath(QStringLiteral("-m")), "a file named like the move option");
    writeFile(work.filePath(QStringLiteral("keep.txt")), "keep");
    const QString witness = work.filePath(QStringLiteral("witness"));

    TJobDocument document;
    const QString out = work.filePath(QStringLiteral("out"));
    // In the plain command line these would move the sources away and run a command.
    const QModelIndex hostileItems = document.AddJob({},
        jobRecord(QStringLiteral("Hostile"), out,
            QStringLiteral("\"%1\" -m -T -TT=\"touch %2\"|").arg(work.filePath(QStringLiteral("keep.txt")), witness)));
    const QModelIndex hostilePattern = document.AddJob(
        {}, jobRecord(QStringLiteral("HostilePattern"), out, QStringLiteral("keep.txt|"), QStringLiteral("*.o -m")));

    RealQueue real;
    real.queue.AddJob(&document, hostileItems, QString());
    real.queue.AddJob(&document, hostilePattern, QString());
    QTRY_COMPARE_WITH_TIMEOUT(real.ended.size(), 1, Timeout);

    // Items are literal names: "-m" is the file of that name, "-T" is missing, so nothing runs.
    QCOMPARE(real.queue.nodeData(0)->Status, QStringLiteral("Not started: \"-T\" does not exist"));
    QCOMPARE(real.queue.nodeData(1)->Status, QStringLiteral("Not started: \"-m\" would be read by zip as an option"));
    QCOMPARE(real.queue.nodeData(1)->StatusCode, pisError);
    QVERIFY(QFile::exists(work.filePath(QStringLiteral("-m"))));
    QVERIFY(QFile::exists(work.filePath(QStringLiteral("keep.txt"))));
    QVERIFY(!QFile::exists(witness));
    QCOMPARE(QDir(out).entryList(QDir::Files), QStringList());
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
}

void TestEndToEnd::sourceOutcomes_data()
{
    QTest::addColumn<bool>("vanishes");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("archived");
    // A missing item is found before zip starts: nothing is written.
    QTest::newRow("missing item") << false << QStringLiteral("Not started: \"%1/later.txt\" does not exist")
                                  << QStringList();
    // A file gone after zip looked at the names: the archive keeps everything readable.
    QTest::newRow("vanished file") << true << QStringLiteral("Finished: zip could not open a specified file to read")
                                   << QStringList { QStringLiteral("big.bin") };
}

void TestEndToEnd::sourceOutcomes()
{
    QFETCH(bool, vanishes);
    QFETCH(QString, status);
    QFETCH(QStringList, archived);
    QTemporaryDir work;
    // Big enough that zip is still packing it when the second file goes.
    QFile big(work.filePath(QStringLiteral("big.bin")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QRandomGenerator random(7);
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (int i = 0; i < 64; ++i) {
        random.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        big.write(block);
    }
    big.close();
    const QString later = work.filePath(QStringLiteral("later.txt"));
    if (vanishes)
        writeFile(later, "gone soon");
    TJobDocument document;
    const QString out = work.filePath(QStringLiteral("out"));
    const QModelIndex job = document.AddJob(
        {}, jobRecord(QStringLiteral("Partly"), out, QStringLiteral("\"%1\"|\"%2\"|").arg(big.fileName(), later)));

    RealQueue real;
    real.queue.AddJob(&document, job, QString());
    if (vanishes) {
        QTRY_VERIFY_WITH_TIMEOUT(zipIsWriting(out), Timeout);
        QVERIFY(QFile::remove(later));
    }
    QTRY_COMPARE_WITH_TIMEOUT(real.ended.size(), 1, Timeout);
    QCOMPARE(real.queue.nodeData(0)->StatusCode, pisError);
    QCOMPARE(real.queue.nodeData(0)->Status, status.arg(work.path()));
    const QStringList archives = QDir(out).entryList(QDir::Files);
    QCOMPARE(archives.size(), archived.isEmpty() ? 0 : 1);
    if (archived.isEmpty())
        return;
    const QString archive = out + u'/' + archives.first();
    QVERIFY(unzip({ QStringLiteral("-tq"), archive }).has_value());
    QStringList wanted;
    for (const QString &name : archived)
        wanted << stored(work.filePath(name));
    QCOMPARE(QString::fromUtf8(unzip({ QStringLiteral("-Z1"), archive }).value_or(QByteArray()))
                 .split(u'\n', Qt::SkipEmptyParts),
        wanted);
}

void TestEndToEnd::testedArchives_data()
{
    QTest::addColumn<bool>("testFails");
    QTest::addColumn<QString>("status");
    QTest::newRow("test passes") << false << QStringLiteral("Finished: OK");
    // zip 3.0 ends with status 5 when unzip finds fault with the new archive and keeps only
    // its temporary file, which goes with the staging folder: no damaged archive is left.
    QTest::newRow("test fails") << true
                                << QStringLiteral("Finished: a severe error in the zipfile format was detected");
}

void TestEndToEnd::testedArchives()
{
    QFETCH(bool, testFails);
    QFETCH(QString, status);
    QTemporaryDir work;
    writeFile(work.filePath(QStringLiteral("data/a.txt")), "alpha");
    const QString calls = work.filePath(QStringLiteral("unzip-calls"));
    // An unzip first on the packer's PATH that notes its calls and fails every test.
    const QString bin = work.filePath(QStringLiteral("bin"));
    writeFile(bin + QStringLiteral("/unzip"),
        QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\n%2exec /usr/bin/unzip \"$@\"\n")
            .arg(calls, testFails ? QStringLiteral("case \"$1\" in -t*|-T*) exit 2;; esac\n") : QString())
            .toUtf8());
    QVERIFY(QFile::setPermissions(bin + QStringLiteral("/unzip"), QFile::ReadOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ':' + path);

    TJobDocument document;
    const QString out = work.filePath(QStringLiteral("out"));
    const QModelIndex job = document.AddJob({},
        jobRecord(QStringLiteral("Tested"), out, QStringLiteral("\"%1\"|").arg(work.filePath(QStringLiteral("data")))));
    RealQueue real;
    real.queue.setTestArchives(true);
    real.queue.AddJob(&document, job, QString());
    QTRY_COMPARE_WITH_TIMEOUT(real.ended.size(), 1, Timeout);
    qputenv("PATH", path);

    QCOMPARE(real.queue.nodeData(0)->Status, status);
    QCOMPARE(real.queue.nodeData(0)->StatusCode, testFails ? pisError : pisFinished);
    // zip really asked unzip to test the archive.
    QFile log(calls);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("-t"));
    const QStringList files = QDir(out).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    if (testFails) {
        QCOMPARE(files, QStringList());
    } else {
        QCOMPARE(files.size(), 1);
        QVERIFY(unzip({ QStringLiteral("-tq"), out + u'/' + files.first() }).has_value());
    }
}

void TestEndToEnd::linksAreStoredAsLinks()
{
    QTemporaryDir work;
    const QString base = work.filePath(QStringLiteral("home"));
    writeFile(base + QStringLiteral("/real/sub/f.txt"), "inside");
    writeFile(work.filePath(QStringLiteral("outside.txt")), "outside");
    // A loop, a link out of the source, and an item that is itself a link to a folder.
    QVERIFY(QDir().mkpath(base + QStringLiteral("/loop")));
    QVERIFY(::symlink(".", QFile::encodeName(base + QStringLiteral("/loop/a")).constData()) == 0);
    QVERIFY(::symlink("..", QFile::encodeName(base + QStringLiteral("/loop/b")).constData()) == 0);
    QVERIFY(QFile::link(work.filePath(QStringLiteral("outside.txt")), base + QStringLiteral("/loop/out")));
    QVERIFY(QFile::link(base + QStringLiteral("/real"), work.filePath(QStringLiteral("picked"))));
    TJobDocument document;
    const QString out = work.filePath(QStringLiteral("out"));
    const QModelIndex job = document.AddJob({},
        jobRecord(QStringLiteral("Links"), out,
            QStringLiteral("\"%1/loop\"|\"%2\"|").arg(base, work.filePath(QStringLiteral("picked")))));
    RealQueue real;
    QElapsedTimer timer;
    timer.start();
    real.queue.AddJob(&document, job, QString());
    QTRY_COMPARE_WITH_TIMEOUT(real.ended.size(), 1, Timeout);
    QVERIFY2(timer.elapsed() < 10000, "the loop made the run go on");
    QCOMPARE(real.queue.nodeData(0)->Status, QStringLiteral("Finished: OK"));
    const QString archive = real.queue.nodeData(0)->Archive;
    QVERIFY(unzip({ QStringLiteral("-tq"), archive }).has_value());
    QStringList entries = QString::fromUtf8(unzip({ QStringLiteral("-Z1"), archive }).value_or(QByteArray()))
                              .split(u'\n', Qt::SkipEmptyParts);
    entries.sort();
    // The links are entries of their own; the picked link brought the folder's contents.
    QStringList wanted { stored(base + QStringLiteral("/loop/")), stored(base + QStringLiteral("/loop/a")),
        stored(base + QStringLiteral("/loop/b")), stored(base + QStringLiteral("/loop/out")),
        stored(base + QStringLiteral("/real/")), stored(base + QStringLiteral("/real/sub/")),
        stored(base + QStringLiteral("/real/sub/f.txt")) };
    wanted.sort();
    QCOMPARE(entries, wanted);
}

void TestEndToEnd::plantedLinksTakeNothingOver()
{
    QTemporaryDir work;
    writeFile(work.filePath(QStringLiteral("data/a.txt")), "alpha");
    // What another user would like a privileged backup to write over, or to create.
    const QString guarded = work.filePath(QStringLiteral("guarded"));
    writeFile(guarded + QStringLiteral("/precious.zip"), "precious");
    const QString missing = guarded + QStringLiteral("/created.zip");
    const QString out = work.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    // Links at the archive names of every millisecond of the next few seconds, half to an
    // existing file and half to a missing one.
    const QDateTime from = QDateTime::currentDateTime();
    for (int ms = 0; ms < 4000; ++ms) {
        const QString name = QStringLiteral("%1/Job_%2.zip").arg(out, TimeText::archiveStamp(from.addMSecs(ms)));
        QVERIFY(QFile::link(ms % 2 == 0 ? guarded + QStringLiteral("/precious.zip") : missing, name));
    }
    TJobDocument document;
    const QModelIndex job = document.AddJob({},
        jobRecord(QStringLiteral("Job"), out, QStringLiteral("\"%1\"|").arg(work.filePath(QStringLiteral("data")))));
    RealQueue real;
    for (int i = 0; i < 6; ++i)
        real.queue.AddJob(&document, job, QString());
    QTRY_COMPARE_WITH_TIMEOUT(real.ended.size(), 1, Timeout);
    int refused = 0;
    for (int row = 0; row < real.queue.rowCount(); ++row) {
        const TQueueNodeData *data = real.queue.nodeData(row);
        refused += data->StatusCode == pisError ? 1 : 0;
        const QFileInfo archive(data->Archive);
        if (data->StatusCode == pisFinished) {
            // Never "OK" without a real archive of its own.
            QVERIFY(archive.isFile() && !archive.isSymLink());
            QVERIFY(unzip({ QStringLiteral("-tq"), data->Archive }).has_value());
        } else {
            QCOMPARE(data->StatusCode, pisError);
            QCOMPARE(data->Status,
                QStringLiteral("Failed: \"%1\" already exists, so the archive was not put there").arg(data->Archive));
            QVERIFY(archive.isSymLink());
        }
    }
    // Queued within the planted seconds, every run met a link at its name.
    QCOMPARE(refused, 6);
    QFile precious(guarded + QStringLiteral("/precious.zip"));
    QVERIFY(precious.open(QIODevice::ReadOnly));
    QCOMPARE(precious.readAll(), QByteArray("precious"));
    QVERIFY(!QFileInfo::exists(missing));
    QCOMPARE(QDir(out).entryList({ QStringLiteral(".corvalent-staging-*") }, QDir::Dirs | QDir::Hidden), QStringList());
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
