// SPDX-License-Identifier: GPL-3.0-or-later
// The run history file: its records, its bound, its tolerance of damage, and programs
// appending to it at once (processes of their own, see historyappender.cpp).
#include "core/history/TRunHistory.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

TRunRecord sampleRecord(const QString &caption, RunOutcome outcome, const QString &status)
{
    TRunRecord record;
    record.jobFile = QStringLiteral("/home/anna/daily.zal");
    record.caption = caption;
    record.start = QDateTime::currentDateTime().addSecs(-5);
    record.end = QDateTime::currentDateTime();
    record.outcome = outcome;
    record.status = status;
    record.program = QStringLiteral("tst_runhistory");
    return record;
}

QStringList captionsIn(const TRunHistory &history, TRunHistory::ReadCount *count = nullptr)
{
    QStringList captions;
    const TRunHistory::ReadCount read
        = history.read([&captions](const TRunRecord &record) { captions << record.caption; });
    if (count)
        *count = read;
    return captions;
}

void appendOrFail(const TRunHistory &history, const TRunRecord &record)
{
    QString error;
    QVERIFY2(history.append(record, &error), qPrintable(error));
}

// The most memory this process has held at once, in kilobytes.
int modeOf(const QString &fileName)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(fileName).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

} // namespace

class TestRunHistory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void recordsComeBackAsWritten();
    void overlongRecordsAreCutToALine();
    void filesAreOwnerOnlyAndNeedTheirFolder();
    void damageIsSkipped_data();
    void damageIsSkipped();
    void aHundredMegabyteLineIsPassedOver();
    void anAppendAfterACutLineStaysWhole();
    void theBoundKeepsTheNewestWholeLines();
    void programsAppendingAtOnce_data();
    void programsAppendingAtOnce();

private:
    QString historyFile() const { return m_dir->filePath(QStringLiteral("history.jsonl")); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRunHistory::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestRunHistory::recordsComeBackAsWritten()
{
    TRunRecord ok = sampleRecord(QStringLiteral("Docs"), RunOutcome::Ok, QStringLiteral("Finished: OK"));
    ok.archive = QStringLiteral("/backup/Docs_17.12.2026-(02-00-00.118).zip");
    ok.archiveSize = 4096;
    ok.removed = QStringList { QStringLiteral("Docs_10.12.2026-(02-00-00.100).zip") };
    // Never started: no start time, no archive.
    TRunRecord refused = sampleRecord(QStringLiteral("Photos \"raw\""), RunOutcome::NotStarted,
        QStringLiteral("Not started: destination not usable: \"/media/usb/\" does not exist.\nSecond line"));
    refused.start = QDateTime();
    const TRunHistory history(historyFile());
    appendOrFail(history, ok);
    appendOrFail(history, refused);

    QList<TRunRecord> read;
    const TRunHistory::ReadCount count = history.read([&read](const TRunRecord &record) { read << record; });
    QCOMPARE(count.records, 2);
    QCOMPARE(count.skipped, 0);
    for (const auto &[written, back] : { std::pair { ok, read.value(0) }, std::pair { refused, read.value(1) } }) {
        QCOMPARE(back.jobFile, written.jobFile);
        QCOMPARE(back.caption, written.caption);
        QCOMPARE(back.start, written.start);
        QCOMPARE(back.end, written.end);
        QCOMPARE(back.outcome, written.outcome);
        QCOMPARE(back.status, written.status);
        QCOMPARE(back.archive, written.archive);
        QCOMPARE(back.archiveSize, written.archiveSize);
        QCOMPARE(back.removed, written.removed);
        QCOMPARE(back.program, written.program);
    }
    // One line per record, the line break inside the status escaped.
    QFile file(historyFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().count('\n'), 2);
}

void TestRunHistory::overlongRecordsAreCutToALine()
{
    TRunRecord record = sampleRecord(QStringLiteral("Huge"), RunOutcome::Ok, QString(100000, u's'));
    for (int i = 0; i < 5000; ++i)
        record.removed << QStringLiteral("Huge_%1.zip").arg(i);
    const QByteArray line = record.toLine();
    QVERIFY(line.size() <= TRunRecord::MaxLineBytes);
    QVERIFY(line.endsWith('\n'));
    const std::optional<TRunRecord> back = TRunRecord::fromLine(line.chopped(1));
    QVERIFY(back);
    QCOMPARE(back->caption, QStringLiteral("Huge"));
    QVERIFY(back->status.startsWith(QStringLiteral("sss")));
    QVERIFY(back->removed.isEmpty());
}

void TestRunHistory::filesAreOwnerOnlyAndNeedTheirFolder()
{
    const TRunRecord record = sampleRecord(QStringLiteral("Docs"), RunOutcome::Ok, QStringLiteral("Finished: OK"));
    QString error;
    QVERIFY(!TRunHistory(m_dir->filePath(QStringLiteral("missing/history.jsonl"))).append(record, &error));
    QVERIFY(error.contains(QStringLiteral("missing")));
    appendOrFail(TRunHistory(historyFile()), record);
    QCOMPARE(modeOf(historyFile()), 0600);
    QCOMPARE(modeOf(historyFile() + QStringLiteral(".lock")), 0600);
}

void TestRunHistory::damageIsSkipped_data()
{
    QTest::addColumn<QByteArray>("damage");
    QTest::addColumn<int>("skipped");
    const QByteArray good
        = sampleRecord(QStringLiteral("Good"), RunOutcome::Ok, QStringLiteral("Finished: OK")).toLine();
    QByteArray binary(3000, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 37) % 256 == '\n' ? 1 : (i * 37) % 256);
    QTest::newRow("a cut line") << good.first(good.size() / 2) + '\n' << 1;
    QTest::newRow("binary junk") << binary + '\n' << 1;
    QTest::newRow("a line too long for a record") << QByteArray(TRunRecord::MaxLineBytes + 10, 'x') + '\n' << 1;
    QTest::newRow("empty lines") << QByteArray("\n\n\n") << 0;
    QTest::newRow("another version") << QByteArray(good).replace("\"v\":1", "\"v\":9") << 1;
    QTest::newRow("an unknown outcome") << QByteArray(good).replace("\"ok\"", "\"fine\"") << 1;
    QTest::newRow("no end") << QByteArray(good).replace("\"end\"", "\"stop\"") << 1;
    QTest::newRow("JSON that is no object") << QByteArray("[1,2,3]\n") << 1;
}

void TestRunHistory::damageIsSkipped()
{
    QFETCH(QByteArray, damage);
    QFETCH(int, skipped);
    const QByteArray before = sampleRecord(QStringLiteral("Before"), RunOutcome::Ok, QString()).toLine();
    const QByteArray after = sampleRecord(QStringLiteral("After"), RunOutcome::Failed, QString()).toLine();
    // A last line without its end: an append going on, or one cut short.
    const QByteArray unfinished = after.first(20);
    QFile file(historyFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(before + damage + after + unfinished);
    file.close();
    TRunHistory::ReadCount count;
    QCOMPARE(captionsIn(TRunHistory(historyFile()), &count),
        (QStringList { QStringLiteral("Before"), QStringLiteral("After") }));
    QCOMPARE(count.skipped, skipped + 1);
}

void TestRunHistory::aHundredMegabyteLineIsPassedOver()
{
    QFile file(historyFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(sampleRecord(QStringLiteral("Before"), RunOutcome::Ok, QString()).toLine());
    // A record's beginning that never ends, written a megabyte at a time.
    file.write("{\"v\":1,\"caption\":\"");
    const QByteArray megabyte(1024 * 1024, 'y');
    for (int i = 0; i < 100; ++i)
        QCOMPARE(file.write(megabyte), megabyte.size());
    file.write("\"}\n");
    file.write(sampleRecord(QStringLiteral("After"), RunOutcome::Ok, QString()).toLine());
    file.close();

    // Reading through all of it: the long line is passed over (the benchmark measures that it
    // is not held in memory).
    TRunHistory::Limits everything;
    everything.readBytes = qint64(200) * 1024 * 1024;
    TRunHistory::ReadCount count;
    QCOMPARE(captionsIn(TRunHistory(historyFile(), everything), &count),
        (QStringList { QStringLiteral("Before"), QStringLiteral("After") }));
    QCOMPARE(count.skipped, 1);
    // With the usual limits only the file's end is read: what lies before the long line is
    // out of reach, what follows it is read.
    QCOMPARE(captionsIn(TRunHistory(historyFile()), &count), QStringList { QStringLiteral("After") });
}

void TestRunHistory::anAppendAfterACutLineStaysWhole()
{
    const TRunHistory history(historyFile());
    appendOrFail(history, sampleRecord(QStringLiteral("First"), RunOutcome::Ok, QString()));
    // A write cut short left half a record without its end.
    QFile file(historyFile());
    QVERIFY(file.open(QIODevice::Append));
    file.write(sampleRecord(QStringLiteral("Cut"), RunOutcome::Ok, QString()).toLine().first(30));
    file.close();
    appendOrFail(history, sampleRecord(QStringLiteral("Next"), RunOutcome::Ok, QString()));
    TRunHistory::ReadCount count;
    QCOMPARE(captionsIn(history, &count), (QStringList { QStringLiteral("First"), QStringLiteral("Next") }));
    QCOMPARE(count.skipped, 1);
}

void TestRunHistory::theBoundKeepsTheNewestWholeLines()
{
    TRunHistory::Limits limits;
    limits.maxBytes = 8 * 1024;
    limits.keepBytes = 4 * 1024;
    const TRunHistory history(historyFile(), limits);
    const int count = 200;
    qint64 lineSize = 0;
    for (int i = 0; i < count; ++i) {
        const TRunRecord record
            = sampleRecord(QStringLiteral("Run%1").arg(i), RunOutcome::Ok, QStringLiteral("Finished: OK"));
        lineSize = std::max(lineSize, qint64(record.toLine().size()));
        appendOrFail(history, record);
        QVERIFY(QFileInfo(historyFile()).size() <= limits.maxBytes);
    }
    TRunHistory::ReadCount read;
    const QStringList captions = captionsIn(history, &read);
    QCOMPARE(read.skipped, 0);
    // The newest, in order, without a gap, down to what fits in keepBytes.
    QCOMPARE(captions.constLast(), QStringLiteral("Run%1").arg(count - 1));
    const int first = captions.constFirst().mid(3).toInt();
    QVERIFY(first > 0);
    for (int i = 0; i < captions.size(); ++i)
        QCOMPARE(captions[i], QStringLiteral("Run%1").arg(first + i));
    QVERIFY(captions.size() * lineSize >= limits.keepBytes - 2 * lineSize);
    // The file that replaced the old one is as private as that was.
    QCOMPARE(modeOf(historyFile()), 0600);
}

void TestRunHistory::programsAppendingAtOnce_data()
{
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<qint64>("keepBytes");
    // Older records in the file before the programs start.
    QTest::addColumn<qint64>("filled");
    QTest::newRow("within the bound") << qint64(64) * 1024 * 1024 << qint64(32) * 1024 * 1024 << qint64(0);
    // Past it over and over: the file is replaced while the other program appends.
    QTest::newRow("cut down all the time") << qint64(48) * 1024 << qint64(24) * 1024 << qint64(0);
    // A long copy every few records, from a file full to its bound at the start: the widest
    // window for an append to go to a file that is being replaced.
    QTest::newRow("cut down every few records") << qint64(1026) * 1024 << qint64(1024) * 1024 << qint64(1024) * 1024;
}

void TestRunHistory::programsAppendingAtOnce()
{
    QFETCH(qint64, maxBytes);
    QFETCH(qint64, keepBytes);
    QFETCH(qint64, filled);
    const int count = 1000;
    const QStringList writers { QStringLiteral("A"), QStringLiteral("B") };
    int fillers = 0;
    {
        QFile file(historyFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray filler = sampleRecord(QStringLiteral("Filler"), RunOutcome::Ok, QString()).toLine();
        for (; file.size() + filler.size() <= filled; ++fillers)
            file.write(filler);
    }
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QString &writer : writers) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(CORVALENT_HISTORYAPPENDER),
            { historyFile(), writer, QString::number(count), QString::number(maxBytes), QString::number(keepBytes) });
        QVERIFY(process->waitForStarted());
        processes.push_back(std::move(process));
    }
    for (const auto &process : processes) {
        QVERIFY(process->waitForFinished(300000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
    }

    QHash<QString, QList<int>> numbers;
    TRunHistory::Limits limits;
    limits.maxBytes = maxBytes;
    limits.keepBytes = keepBytes;
    const TRunHistory::ReadCount read = TRunHistory(historyFile(), limits).read([&numbers](const TRunRecord &record) {
        numbers[record.caption] << record.status.toInt();
    });
    // Every line is a whole record: none was written into another.
    QCOMPARE(read.skipped, 0);
    QVERIFY(QFileInfo(historyFile()).size() <= maxBytes + 4096);
    int kept = 0;
    for (const QString &writer : writers) {
        const QList<int> &mine = numbers.value(writer);
        kept += int(mine.size());
        if (mine.isEmpty())
            continue;
        // Cutting down takes the oldest lines only, and no append went astray: what is left
        // of each program's records runs without a gap up to its last one.
        QCOMPARE(mine.constLast(), count - 1);
        for (qsizetype i = 1; i < mine.size(); ++i)
            QCOMPARE(mine[i], mine[i - 1] + 1);
    }
    if (maxBytes > qint64(4) * 1024 * 1024) {
        QCOMPARE(kept, 2 * count);
    } else {
        // The oldest went: the records there before, or the programs' first ones.
        QVERIFY(kept > 0);
        QVERIFY(numbers.value(QStringLiteral("Filler")).size() < fillers || kept < 2 * count);
    }
}

QTEST_GUILESS_MAIN(TestRunHistory)
#include "tst_runhistory.moc"
