// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentShape.h"

#include "core/common/IniFile.h"
#include "core/documents/TJobDocument.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const QByteArray workedExample = "[WARNING]\r\n"
                                 "IMPORTANT=This is automatically generated file, do not edit\r\n"
                                 "\r\n"
                                 "[General]\r\n"
                                 "FileVersion=1.00\r\n"
                                 "DetailTabInPerc=30\r\n"
                                 "CaptionWidth=120\r\n"
                                 "ItemsToPackWidth=200\r\n"
                                 "DestArchiveWidth=100\r\n"
                                 "ExcludeExtWidth=300\r\n"
                                 "\r\n"
                                 "[1]\r\n"
                                 "Caption=Home\r\n"
                                 "Checked=0\r\n"
                                 "DestinationDirectory=\r\n"
                                 "ItemsToPack=\r\n"
                                 "ExcludeFileList=\r\n"
                                 "NodeType=0\r\n"
                                 "Expanded=1\r\n"
                                 "\r\n"
                                 "[2]\r\n"
                                 "Caption=Docs\r\n"
                                 "Checked=1\r\n"
                                 "DestinationDirectory=\"D:\\Backup\"\r\n"
                                 "ItemsToPack=\"C:\\Data\\Letters\"|\"C:\\Data\\notes.txt\"|\r\n"
                                 "ExcludeFileList=*.tmp\r\n"
                                 "NodeType=1\r\n"
                                 "GroupName=Home\r\n"
                                 "\r\n"
                                 "[3]\r\n"
                                 "Caption=Mail\r\n"
                                 "Checked=0\r\n"
                                 "DestinationDirectory=D:\\Backup\r\n"
                                 "ItemsToPack=\"C:\\Mail\"|\r\n"
                                 "ExcludeFileList=\r\n"
                                 "NodeType=1\r\n"
                                 "GroupName=Home\r\n";

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString shapeWithGroupsMarked(const TJobDocument &doc)
{
    QStringList parts;
    for (const QModelIndex &index : doc.preOrder()) {
        int depth = 0;
        for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
            ++depth;
        const std::optional<TJobNodeData> data = doc.nodeData(index);
        QString part = QString(depth, u'.') + data->Caption;
        if (doc.hasCheckBox(index))
            part += doc.isChecked(index) ? QStringLiteral("[x]") : QStringLiteral("[ ]");
        if (data->NodeType == ntGroup)
            part += doc.isExpanded(index) ? QStringLiteral("+") : QStringLiteral("-");
        else if (data->NodeType != ntJob)
            part += QStringLiteral("#%1").arg(data->NodeType);
        parts.append(part);
    }
    return parts.join(u' ');
}

} // namespace

class TestJobFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void writesWorkedExampleByteForByte();
    void readsWorkedExampleWithQuoteRules();
    void roundTripKeepsEverything();
    void optionalJobKeysAreWrittenOnlyWhenSet_data();
    void optionalJobKeysAreWrittenOnlyWhenSet();
    void readsEdgeCases_data();
    void readsEdgeCases();
    void namesakesKeepTheFieldsOfTheFirstSection();
    void layoutValues_data();
    void layoutValues();
    void saveKeepsOnlyLeadingComments();
    void failedSaveKeepsOldBytes();
    void unreadableFileIsReported();
    void hostileFilesLoad_data();
    void hostileFilesLoad();
    void endlessDeviceIsRefused();
    void pipesAreReadUpToTheLimit_data();
    void pipesAreReadUpToTheLimit();
    void latin1FileKeepsItsText();
    void mixedEncodingKeepsEveryUtf8Text();
    void limitsAreRefusedByName_data();
    void limitsAreRefusedByName();
    void craftedShapesLoadLikePlainFiles_data();
    void craftedShapesLoadLikePlainFiles();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestJobFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestJobFile::writesWorkedExampleByteForByte()
{
    TJobDocument doc;
    const QModelIndex home = doc.AddGroup(QStringLiteral("Home"));
    TJobNodeData docs;
    docs.Caption = QStringLiteral("Docs");
    docs.DestinationDirectory = QStringLiteral("\"D:\\Backup\"");
    docs.ItemsToPack = QStringLiteral("\"C:\\Data\\Letters\"|\"C:\\Data\\notes.txt\"|");
    docs.ExcludeFileList = QStringLiteral("*.tmp");
    doc.AddJob(home, docs);
    TJobNodeData mail;
    mail.Caption = QStringLiteral("Mail");
    mail.DestinationDirectory = QStringLiteral("D:\\Backup");
    mail.ItemsToPack = QStringLiteral("\"C:\\Mail\"|");
    doc.setChecked(doc.AddJob(home, mail), false);
    QVERIFY(doc.isExpanded(home));

    const QString path = m_dir->filePath(QStringLiteral("example.zal"));
    QString error;
    QVERIFY2(doc.SaveToFile(path, &error), qPrintable(error));
    QCOMPARE(readAll(path), workedExample);
    // Saving reports success but leaves the flags to the caller.
    QVERIFY(doc.Changed());
}

void TestJobFile::readsWorkedExampleWithQuoteRules()
{
    const QString path = m_dir->filePath(QStringLiteral("example.zal"));
    QVERIFY(writeAll(path, workedExample));
    TJobDocument doc;
    QAbstractItemModelTester tester(&doc, QAbstractItemModelTester::FailureReportingMode::QtTest);
    doc.SetChanged(true);
    QString error;
    QVERIFY2(doc.LoadFromFile(path, &error), qPrintable(error));
    QVERIFY(!doc.Changed());
    QCOMPARE(shapeWithGroupsMarked(doc), QStringLiteral("Home+ .Docs[x] .Mail[ ]"));
    const std::optional<TJobNodeData> docs = doc.nodeData(doc.FindNodeByCaption(QStringLiteral("Docs")));
    QCOMPARE(docs->DestinationDirectory, QStringLiteral("D:\\Backup"));
    QCOMPARE(docs->ItemsToPack, QStringLiteral("\"C:\\Data\\Letters\"|\"C:\\Data\\notes.txt\"|"));
    QCOMPARE(docs->ExcludeFileList, QStringLiteral("*.tmp"));
    QCOMPARE(docs->NodeType, std::uint8_t(ntJob));
    QVERIFY(!docs->DestinationError);
}

void TestJobFile::roundTripKeepsEverything()
{
    TJobDocument doc;
    buildDocument(doc,
        { QStringLiteral("G:Home"), QStringLiteral("J:Docs>Home"), QStringLiteral("J:Mail>Home"),
            QStringLiteral("G:Inner>Home"), QStringLiteral("J:Deep>Inner"), QStringLiteral("G:Closed"),
            u"J:Fotky á č>Closed"_qs, QStringLiteral("J:Solo") });
    const QModelIndex inner = doc.FindNodeByCaption(QStringLiteral("Inner"));
    doc.setExpanded(doc.FindNodeByCaption(QStringLiteral("Home")), true);
    doc.setExpanded(inner, true);
    doc.setExpanded(doc.FindNodeByCaption(QStringLiteral("Closed")), false);
    doc.setChecked(doc.FindNodeByCaption(QStringLiteral("Mail")), false);
    TJobNodeData record = *doc.nodeData(doc.FindNodeByCaption(QStringLiteral("Solo")));
    record.DestinationDirectory = QStringLiteral("/mnt/backup dir/");
    record.ExcludeFileList = QStringLiteral("*.tmp *.o \"with quote");
    doc.editJob(doc.FindNodeByCaption(QStringLiteral("Solo")), record);
    doc.setDestinationError(doc.FindNodeByCaption(QStringLiteral("Solo")), true);
    doc.setDetailPercent(5);
    for (int column = 0; column < TJobDocument::ColumnCount; ++column)
        doc.setColumnWidth(column, 50 + column);

    const QString path = m_dir->filePath(QStringLiteral("round.zal"));
    QVERIFY(doc.SaveToFile(path));
    const QByteArray firstBytes = readAll(path);
    TJobDocument back;
    QVERIFY(back.LoadFromFile(path));
    QCOMPARE(shapeWithGroupsMarked(back), shapeWithGroupsMarked(doc));
    QCOMPARE(documentShape(back), QStringLiteral(u"Home(Inner(Deep*),Docs*,Mail),Closed(Fotky á č*),Solo*"));
    const std::optional<TJobNodeData> solo = back.nodeData(back.FindNodeByCaption(QStringLiteral("Solo")));
    QCOMPARE(solo->DestinationDirectory, record.DestinationDirectory);
    QCOMPARE(solo->ExcludeFileList, record.ExcludeFileList);
    QVERIFY(!solo->DestinationError);
    // A panel dragged below the reading bound is written as it is and clamped on reading.
    QVERIFY(firstBytes.contains("DetailTabInPerc=5\r\n"));
    QCOMPARE(back.detailPercent(), TJobDocument::MinDetailPercent);
    for (int column = 0; column < TJobDocument::ColumnCount; ++column)
        QCOMPARE(back.columnWidth(column), 50 + column);

    back.setDetailPercent(5);
    QVERIFY(back.SaveToFile(path));
    QCOMPARE(readAll(path), firstBytes);
}

void TestJobFile::optionalJobKeysAreWrittenOnlyWhenSet_data()
{
    QTest::addColumn<QByteArray>("docsLine");
    QTest::addColumn<int>("read");
    QTest::addColumn<bool>("buildOnPrevious");
    QTest::addColumn<QString>("copyTo");
    QTest::addColumn<QByteArray>("written");
    // The worked example's bytes with lines put after Docs' last key.
    QTest::newRow("none") << QByteArray() << 0 << true << QString() << QByteArray();
    QTest::newRow("3") << QByteArray("KeepArchives=3\r\n") << 3 << true << QString()
                       << QByteArray("KeepArchives=3\r\n");
    QTest::newRow("0 by hand") << QByteArray("KeepArchives=0\r\n") << 0 << true << QString() << QByteArray();
    QTest::newRow("negative by hand") << QByteArray("KeepArchives=-2\r\n") << 0 << true << QString() << QByteArray();
    QTest::newRow("not a number") << QByteArray("KeepArchives=many\r\n") << 0 << true << QString() << QByteArray();
    QTest::newRow("not building on the previous archive")
        << QByteArray("BuildOnPrevious=0\r\n") << 0 << false << QString() << QByteArray("BuildOnPrevious=0\r\n");
    QTest::newRow("building on it by hand")
        << QByteArray("BuildOnPrevious=1\r\n") << 0 << true << QString() << QByteArray();
    QTest::newRow("both, in the other order") << QByteArray("BuildOnPrevious=0\r\nKeepArchives=2\r\n") << 2 << false
                                              << QString() << QByteArray("KeepArchives=2\r\nBuildOnPrevious=0\r\n");
    QTest::newRow("a remote") << QByteArray("CopyTo=offsite:backups/laptop\r\n") << 0 << true
                              << "offsite:backups/laptop" << QByteArray("CopyTo=offsite:backups/laptop\r\n");
    QTest::newRow("no remote by hand") << QByteArray("CopyTo=\r\n") << 0 << true << QString() << QByteArray();
    QTest::newRow("all three, in another order")
        << QByteArray("CopyTo=my cloud:b\r\nBuildOnPrevious=0\r\nKeepArchives=2\r\n") << 2 << false << "my cloud:b"
        << QByteArray("KeepArchives=2\r\nBuildOnPrevious=0\r\nCopyTo=my cloud:b\r\n");
}

void TestJobFile::optionalJobKeysAreWrittenOnlyWhenSet()
{
    QFETCH(QByteArray, docsLine);
    QFETCH(int, read);
    QFETCH(bool, buildOnPrevious);
    QFETCH(QString, copyTo);
    QFETCH(QByteArray, written);
    const QByteArray docsEnd = "GroupName=Home\r\n\r\n[3]";
    const auto withLine = [&docsEnd](QByteArray bytes, const QByteArray &line) {
        return bytes.replace(docsEnd, QByteArray("GroupName=Home\r\n" + line + "\r\n[3]"));
    };
    const QString path = m_dir->filePath(QStringLiteral("keep.zal"));
    // What the example becomes once read and written (reading drops the destination's quotes).
    QVERIFY(writeAll(path, workedExample));
    TJobDocument plain;
    QVERIFY(plain.LoadFromFile(path));
    QVERIFY(plain.SaveToFile(path));
    const QByteArray baseline = readAll(path);
    QVERIFY(baseline.contains(docsEnd));

    QVERIFY(writeAll(path, withLine(workedExample, docsLine)));
    TJobDocument doc;
    QVERIFY(doc.LoadFromFile(path));
    QCOMPARE(doc.nodeData(doc.FindNodeByCaption(QStringLiteral("Docs")))->KeepArchives, read);
    QCOMPARE(doc.nodeData(doc.FindNodeByCaption(QStringLiteral("Docs")))->BuildOnPrevious, buildOnPrevious);
    QCOMPARE(doc.nodeData(doc.FindNodeByCaption(QStringLiteral("Docs")))->CopyTo, copyTo);
    QCOMPARE(doc.nodeData(doc.FindNodeByCaption(QStringLiteral("Mail")))->CopyTo, QString());
    QCOMPARE(doc.nodeData(doc.FindNodeByCaption(QStringLiteral("Mail")))->KeepArchives, 0);
    QVERIFY(doc.nodeData(doc.FindNodeByCaption(QStringLiteral("Mail")))->BuildOnPrevious);
    QVERIFY(doc.SaveToFile(path));
    QCOMPARE(readAll(path), withLine(baseline, written));

    // Set in the editor on a top-level job: written after its last key, and read back.
    TJobDocument top;
    TJobNodeData solo;
    solo.Caption = QStringLiteral("Solo");
    solo.KeepArchives = 7;
    top.AddJob({}, solo);
    // Turned off on a job without any other field: still kept.
    TJobNodeData full;
    full.Caption = QStringLiteral("Full");
    full.BuildOnPrevious = false;
    top.AddJob({}, full);
    // A remote alone on a job without any other field: kept too.
    TJobNodeData copied;
    copied.Caption = QStringLiteral("Copied");
    copied.CopyTo = QStringLiteral("offsite:");
    top.AddJob({}, copied);
    QVERIFY(top.SaveToFile(path));
    QVERIFY(readAll(path).contains("NodeType=1\r\nKeepArchives=7\r\n"));
    QVERIFY(readAll(path).contains("NodeType=1\r\nBuildOnPrevious=0\r\n"));
    QVERIFY(readAll(path).endsWith("NodeType=1\r\nCopyTo=offsite:\r\n"));
    TJobDocument back;
    QVERIFY(back.LoadFromFile(path));
    QCOMPARE(back.nodeData(back.FindNodeByCaption(QStringLiteral("Solo")))->KeepArchives, 7);
    QVERIFY(back.nodeData(back.FindNodeByCaption(QStringLiteral("Solo")))->BuildOnPrevious);
    QVERIFY(!back.nodeData(back.FindNodeByCaption(QStringLiteral("Full")))->BuildOnPrevious);
    QCOMPARE(back.nodeData(back.FindNodeByCaption(QStringLiteral("Copied")))->CopyTo, QStringLiteral("offsite:"));
}

void TestJobFile::readsEdgeCases_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("shape");

    QTest::newRow("job before its group goes to the top level")
        << QByteArray("[1]\nCaption=Docs\nNodeType=1\nGroupName=Home\n[2]\nCaption=Home\n") << "Docs[x] Home-";
    QTest::newRow("defaults: checked job, group without type")
        << QByteArray("[1]\nCaption=G\n[2]\nNodeType=1\nGroupName=g\n") << "G- .Caption[x]";
    QTest::newRow("empty captions are numbered")
        << QByteArray("[1]\nCaption=\nNodeType=1\n[2]\nCaption=\nNodeType=1\n[3]\nCaption=1\nNodeType=1\n")
        << "1[x] 2[x] 11[x]";
    QTest::newRow("duplicate sections read the first twice")
        << QByteArray("[1]\nCaption=A\nNodeType=1\nChecked=0\n[1]\nCaption=B\nNodeType=1\n") << "A[ ] A1[ ]";
    QTest::newRow("only non-zero numbers are nodes")
        << QByteArray("[0]\nCaption=Zero\n[x1]\nCaption=X\n[-3]\nCaption=Neg\nNodeType=1\n[General]\nCaption=G\n")
        << "Neg[x]";
    QTest::newRow("section numbers are not used, file order is")
        << QByteArray("[9]\nCaption=First\nNodeType=1\n[2]\nCaption=Second\nNodeType=1\n") << "First[x] Second[x]";
    QTest::newRow("expanding a group opens everything below")
        << QByteArray("[1]\nCaption=Out\nExpanded=1\n[2]\nCaption=In\nExpanded=0\nGroupName=Out\n[3]\nCaption=J\n"
                      "NodeType=1\nGroupName=In\n[4]\nCaption=Shut\nExpanded=0\n")
        << "Out+ .In+ ..J[x] Shut-";
    QTest::newRow("other node types get a check box")
        << QByteArray("[1]\nCaption=Odd\nNodeType=7\nChecked=0\n[2]\nCaption=Neg\nNodeType=-1\n")
        << "Odd[ ]#7 Neg[x]#255";
    QTest::newRow("parent found ignoring A to Z case")
        << QByteArray("[1]\nCaption=Home\n[2]\nCaption=J\nNodeType=1\nGroupName=HOME\n") << "Home- .J[x]";
    QTest::newRow("not a job file") << QByteArray("just some text\nwithout=sections\n") << "";
    QTest::newRow("version 9.99 and no layout")
        << QByteArray("[General]\nFileVersion=9.99\n[1]\nCaption=A\nNodeType=1\n") << "A[x]";
    QTest::newRow("checked greater than zero")
        << QByteArray("[1]\nCaption=A\nNodeType=1\nChecked=5\n[2]\nCaption=B\nNodeType=1\nChecked=abc\n")
        << "A[x] B[x]";
}

void TestJobFile::readsEdgeCases()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, shape);
    const QString path = m_dir->filePath(QStringLiteral("edge.zal"));
    QVERIFY(writeAll(path, file));
    TJobDocument doc;
    QAbstractItemModelTester tester(&doc, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(doc.LoadFromFile(path));
    QCOMPARE(shapeWithGroupsMarked(doc), shape);
}

void TestJobFile::namesakesKeepTheFieldsOfTheFirstSection()
{
    const QString path = m_dir->filePath(QStringLiteral("namesakes.zal"));
    QVERIFY(writeAll(path,
        "[1]\nCaption=A\nNodeType=1\nItemsToPack=\"/x\"|\n[2]\nCaption=B\nNodeType=1\nDestinationDirectory=/d\n"
        "[1]\nItemsToPack=/other\n[2]\n[1]\n"));
    TJobDocument doc;
    QVERIFY(doc.LoadFromFile(path));
    QCOMPARE(doc.rowCount(), 5);
    const auto items = [&doc](const char *caption) {
        return doc.nodeData(doc.FindNodeByCaption(QString::fromLatin1(caption)))->ItemsToPack;
    };
    const auto destination = [&doc](const char *caption) {
        return doc.nodeData(doc.FindNodeByCaption(QString::fromLatin1(caption)))->DestinationDirectory;
    };
    QCOMPARE(items("A1"), QStringLiteral("\"/x\"|"));
    QCOMPARE(items("A2"), QStringLiteral("\"/x\"|"));
    QCOMPARE(destination("B1"), QStringLiteral("/d"));
    QCOMPARE(items("B1"), QString());
    // Editing one of them leaves the others as they were.
    TJobNodeData edited = *doc.nodeData(doc.FindNodeByCaption(QStringLiteral("A1")));
    edited.ItemsToPack = QStringLiteral("\"/y\"|");
    doc.editJob(doc.FindNodeByCaption(QStringLiteral("A1")), edited);
    QCOMPARE(items("A1"), QStringLiteral("\"/y\"|"));
    QCOMPARE(items("A"), QStringLiteral("\"/x\"|"));
    QCOMPARE(items("A2"), QStringLiteral("\"/x\"|"));
}

void TestJobFile::layoutValues_data()
{
    QTest::addColumn<QByteArray>("general");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("captionWidth");
    QTest::newRow("clamped high") << QByteArray("DetailTabInPerc=95\nCaptionWidth=77") << 80 << 77;
    QTest::newRow("clamped low") << QByteArray("DetailTabInPerc=3") << 10 << 120;
    QTest::newRow("not a number") << QByteArray("DetailTabInPerc=x\nCaptionWidth=wide") << 30 << 120;
    QTest::newRow("missing") << QByteArray() << 30 << 120;
    QTest::newRow("keys ignore case") << QByteArray("detailtabinperc=45\ncaptionwidth=90") << 45 << 90;
}

void TestJobFile::layoutValues()
{
    QFETCH(QByteArray, general);
    QFETCH(int, percent);
    QFETCH(int, captionWidth);
    const QString path = m_dir->filePath(QStringLiteral("layout.zal"));
    QVERIFY(writeAll(path, "[General]\n" + general + "\n"));
    TJobDocument doc;
    QVERIFY(doc.LoadFromFile(path));
    QCOMPARE(doc.detailPercent(), percent);
    QCOMPARE(doc.columnWidth(TJobDocument::ColCaption), captionWidth);
    QCOMPARE(doc.columnWidth(TJobDocument::ColExclude), 300);
}

void TestJobFile::saveKeepsOnlyLeadingComments()
{
    const QString path = m_dir->filePath(QStringLiteral("comments.zal"));
    QVERIFY(writeAll(path, "; my backups\n;second\n[1]\n; gone\nCaption=Old\n[Extra]\nkey=gone\n"));
    TJobDocument doc;
    buildDocument(doc, { QStringLiteral("J:New") });
    QVERIFY(doc.SaveToFile(path));
    const QByteArray bytes = readAll(path);
    QVERIFY(bytes.startsWith("; my backups\r\n;second\r\n[WARNING]\r\n"));
    QVERIFY(!bytes.contains("gone"));
    QVERIFY(!bytes.contains("Old"));
    QVERIFY(bytes.endsWith("[1]\r\nCaption=New\r\nChecked=1\r\nDestinationDirectory=\r\nItemsToPack=\"/data/New\"|\r\n"
                           "ExcludeFileList=\r\nNodeType=1\r\n"));
}

void TestJobFile::failedSaveKeepsOldBytes()
{
    const QString path = m_dir->filePath(QStringLiteral("keep.zal"));
    QVERIFY(writeAll(path, workedExample));

    TJobDocument doc;
    QStringList many;
    for (int i = 0; i < 200; ++i)
        many.append(QStringLiteral("J:Job%1").arg(i));
    buildDocument(doc, many);
    doc.SetChanged(true);

    // A file size limit makes the write fail part-way, for root too.
    struct rlimit old
    {
    };
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool saved = doc.SaveToFile(path, &error);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!saved);
    QVERIFY(error.contains(QStringLiteral("keep.zal")));
    QCOMPARE(readAll(path), workedExample);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList { QStringLiteral("keep.zal") });
    QVERIFY(doc.Changed());

    // The same save without the limit goes through.
    QVERIFY(doc.SaveToFile(path, &error));
    QVERIFY(readAll(path).contains("Caption=Job199"));
}

void TestJobFile::unreadableFileIsReported()
{
    TJobDocument doc;
    QString error;
    QVERIFY(!doc.LoadFromFile(m_dir->filePath(QStringLiteral("missing.zal")), &error));
    QVERIFY(error.contains(QStringLiteral("missing.zal")));
    QVERIFY(!doc.LoadFromFile(m_dir->path(), &error));
    QVERIFY(!doc.SaveToFile(m_dir->filePath(QStringLiteral("missing/below.zal")), &error));
    QVERIFY(!error.isEmpty());
}

void TestJobFile::hostileFilesLoad_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("nodes");

    QTest::newRow("truncated") << workedExample.left(workedExample.indexOf("Caption=Docs") + 9) << 2;
    QTest::newRow("huge line") << QByteArray("[1]\nCaption=") + QByteArray(8 * 1024 * 1024, 'x') + "\nNodeType=1\n"
                               << 1;
    QByteArray random(256 * 1024, '\0');
    QRandomGenerator generator(42);
    for (char &c : random)
        c = char(generator.bounded(256));
    QTest::newRow("random bytes") << random << -1;
    QByteArray brackets;
    for (int i = 1; i <= 3000; ++i)
        brackets += "[" + QByteArray::number(i) + "]\r\n[\r\n]\r\n=\r\n";
    QTest::newRow("bare brackets") << brackets << 3000;
    // Every node inside the one before it: deeper than any stack would allow recursion.
    QByteArray chain;
    for (int i = 1; i <= 20000; ++i)
        chain += "[" + QByteArray::number(i) + "]\nCaption=n" + QByteArray::number(i) + "\nExpanded=1\nGroupName=n"
            + QByteArray::number(i - 1) + "\n";
    QTest::newRow("nesting 20000 deep") << chain << 20000;
    QByteArray same;
    for (int i = 1; i <= 5000; ++i)
        same += "[" + QByteArray::number(i) + "]\nCaption=\nNodeType=1\n";
    QTest::newRow("5000 equal captions") << same << 5000;
}

void TestJobFile::hostileFilesLoad()
{
    QFETCH(QByteArray, file);
    QFETCH(int, nodes);
    const QString path = m_dir->filePath(QStringLiteral("hostile.zal"));
    QVERIFY(writeAll(path, file));
    TJobDocument doc;
    QVERIFY(doc.LoadFromFile(path));
    if (nodes >= 0)
        QCOMPARE(doc.preOrder().size(), nodes);
    // Whatever was read saves and reads back to the same tree.
    QVERIFY(doc.SaveToFile(path));
    TJobDocument back;
    QVERIFY(back.LoadFromFile(path));
    QCOMPARE(back.preOrder().size(), doc.preOrder().size());
    if (nodes == 5000)
        QCOMPARE(doc.nodeData(doc.preOrder().last())->Caption, QStringLiteral("5000"));
}

void TestJobFile::endlessDeviceIsRefused()
{
    // /dev/zero reports a size of 0 and never ends.
    TJobDocument doc;
    QString error;
    QVERIFY(!doc.LoadFromFile(QStringLiteral("/dev/zero"), &error));
    QCOMPARE(error, QStringLiteral("Cannot read \"/dev/zero\": larger than 64 MB"));
    QCOMPARE(doc.rowCount(), 0);
}

void TestJobFile::pipesAreReadUpToTheLimit_data()
{
    QTest::addColumn<qint64>("written");
    QTest::addColumn<bool>("loads");
    QTest::newRow("a job file through a pipe") << qint64(0) << true;
    QTest::newRow("one byte over the limit") << IniFile::Limits().bytes + 1 << false;
}

void TestJobFile::pipesAreReadUpToTheLimit()
{
    QFETCH(qint64, written);
    QFETCH(bool, loads);
    const QString path = m_dir->filePath(QStringLiteral("pipe.zal"));
    QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // The writer sends a bounded amount and closes, so neither side can wait forever: opening
    // either end waits only for the other, which the test always opens.
    const auto oldHandler = std::signal(SIGPIPE, SIG_IGN);
    std::thread writer([path, written] {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
        if (fd < 0)
            return;
        if (written == 0) {
            (void)!::write(fd, workedExample.constData(), size_t(workedExample.size()));
        } else {
            const QByteArray block(1 << 16, '\n');
            for (qint64 left = written; left > 0;) {
                const ssize_t put = ::write(fd, block.constData(), size_t(std::min<qint64>(left, block.size())));
                if (put <= 0)
                    break; // the reader has closed its end
                left -= put;
            }
        }
        ::close(fd);
    });
    TJobDocument doc;
    QString error;
    const bool loaded = doc.LoadFromFile(path, &error);
    writer.join();
    std::signal(SIGPIPE, oldHandler);
    QCOMPARE(loaded, loads);
    if (loads) {
        QCOMPARE(shapeWithGroupsMarked(doc), QStringLiteral("Home+ .Docs[x] .Mail[ ]"));
    } else {
        QVERIFY(error.contains(QStringLiteral("larger than 64 MB")));
        QCOMPARE(doc.rowCount(), 0);
    }
}

void TestJobFile::latin1FileKeepsItsText()
{
    // "Müller" and "Zürich" as Latin-1 bytes: not valid UTF-8.
    const QString path = m_dir->filePath(QStringLiteral("latin1.zal"));
    QVERIFY(writeAll(
        path, "; von M\xfcller\r\n[1]\r\nCaption=M\xfcller\r\nNodeType=1\r\nDestinationDirectory=/b/Z\xfcrich\r\n"));
    TJobDocument doc;
    QVERIFY(doc.LoadFromFile(path));
    const std::optional<TJobNodeData> data = doc.nodeData(doc.index(0, 0));
    QCOMPARE(data->Caption, QStringLiteral(u"Müller"));
    QCOMPARE(data->DestinationDirectory, QStringLiteral(u"/b/Zürich"));
    QVERIFY(doc.SaveToFile(path));
    const QByteArray saved = readAll(path);
    QVERIFY(saved.startsWith("; von M\xc3\xbcller\r\n[WARNING]"));
    QVERIFY(saved.contains("\r\nCaption=M\xc3\xbcller\r\n"));
    QVERIFY(saved.contains("\r\nDestinationDirectory=/b/Z\xc3\xbcrich\r\n"));
    QVERIFY(QByteArrayView(saved).isValidUtf8());
    TJobDocument back;
    QVERIFY(back.LoadFromFile(path));
    QCOMPARE(back.nodeData(back.index(0, 0))->Caption, QStringLiteral(u"Müller"));
}

void TestJobFile::mixedEncodingKeepsEveryUtf8Text()
{
    // UTF-8 texts with one Latin-1 "\xfc" among them, and a lone UTF-8 tail byte.
    const QString path = m_dir->filePath(QStringLiteral("mixed.zal"));
    QVERIFY(writeAll(path,
        "[1]\r\nCaption=\xc3\xa9t\xc3\xa9\r\nNodeType=0\r\nExpanded=1\r\n"
        "[2]\r\nCaption=Z\xfcrich\r\nNodeType=1\r\nGroupName=\xc3\xa9t\xc3\xa9\r\n"
        "DestinationDirectory=/b/\xe6\x97\xa5\xe6\x9c\xac\r\nItemsToPack=\"/a/\x80\xf0\x9f\x98\x80\"|\r\n"));
    TJobDocument doc;
    QVERIFY(doc.LoadFromFile(path));
    QCOMPARE(shapeWithGroupsMarked(doc), QStringLiteral(u"été+ .Zürich[x]"));
    const std::optional<TJobNodeData> job = doc.nodeData(doc.FindNodeByCaption(QStringLiteral(u"Zürich")));
    QCOMPARE(job->DestinationDirectory, QStringLiteral(u"/b/日本"));
    QCOMPARE(job->ItemsToPack, QStringLiteral(u"\"/a/\u0080😀\"|"));
    QVERIFY(doc.SaveToFile(path));
    const QByteArray saved = readAll(path);
    QVERIFY(saved.contains("\r\nCaption=\xc3\xa9t\xc3\xa9\r\n"));
    QVERIFY(saved.contains("\r\nGroupName=\xc3\xa9t\xc3\xa9\r\n"));
    QVERIFY(saved.contains("\r\nCaption=Z\xc3\xbcrich\r\n"));
    QVERIFY(saved.contains("\r\nDestinationDirectory=/b/\xe6\x97\xa5\xe6\x9c\xac\r\n"));
    QVERIFY(saved.contains("\r\nItemsToPack=\"/a/\xc2\x80\xf0\x9f\x98\x80\"|\r\n"));
    TJobDocument back;
    QVERIFY(back.LoadFromFile(path));
    QCOMPARE(shapeWithGroupsMarked(back), QStringLiteral(u"été+ .Zürich[x]"));
}

void TestJobFile::limitsAreRefusedByName_data()
{
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<qsizetype>("maxSections");
    QTest::addColumn<QString>("error");
    const qint64 size = workedExample.size();
    // The worked example has five sections.
    QTest::newRow("at both limits") << size << qsizetype(5) << QString();
    QTest::newRow("one byte over") << size - 1 << qsizetype(5) << QStringLiteral("larger than %1 bytes").arg(size - 1);
    QTest::newRow("one section over") << size << qsizetype(4) << QStringLiteral("more than 4 sections");
    QTest::newRow("megabytes named as such") << qint64(0) << qsizetype(5) << QStringLiteral("larger than 0 MB");
}

void TestJobFile::limitsAreRefusedByName()
{
    QFETCH(qint64, maxBytes);
    QFETCH(qsizetype, maxSections);
    QFETCH(QString, error);
    const QString path = m_dir->filePath(QStringLiteral("limits.zal"));
    QVERIFY(writeAll(path, workedExample));
    TJobDocument doc;
    QVERIFY(doc.LoadFromFile(path));
    QString message;
    const bool loaded = doc.LoadFromFile(path, &message, IniFile::Limits { maxBytes, maxSections });
    QCOMPARE(loaded, error.isEmpty());
    if (loaded) {
        QCOMPARE(shapeWithGroupsMarked(doc), QStringLiteral("Home+ .Docs[x] .Mail[ ]"));
    } else {
        QCOMPARE(message, QStringLiteral("Cannot read \"%1\": %2").arg(path, error));
        // A refused file leaves the document as it was.
        QCOMPARE(shapeWithGroupsMarked(doc), QStringLiteral("Home+ .Docs[x] .Mail[ ]"));
    }
}

void TestJobFile::craftedShapesLoadLikePlainFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("nodes");
    constexpr int n = 20000;
    const auto number = [](int i) { return QByteArray::number(i); };

    // Every namesake used to look through the first section's entries for its keys.
    QByteArray namesakes = "[1]\n";
    for (int i = 0; i < n; ++i)
        namesakes += "junk" + number(i) + "=x\n";
    namesakes += "Caption=A\nNodeType=1\n";
    for (int i = 0; i < n; ++i)
        namesakes += "[1]\n";
    QTest::newRow("namesakes of a section of many entries") << namesakes << n + 1;

    // Names that differ only in bit 15 of their characters: a hash whose low bits decide
    // the slot puts them all in one place, seeded or not.
    const auto collidingName = [](int i) {
        QString name;
        for (int bit = 0; bit < 15; ++bit)
            name += QChar(char16_t((i >> bit) & 1 ? 0x8061 : 0x61));
        return name.toUtf8();
    };
    QByteArray sectionNames;
    for (int i = 0; i < n; ++i)
        sectionNames += "[" + collidingName(i) + "]\nk=v\n";
    sectionNames += "[1]\nCaption=A\n";
    QTest::newRow("section names colliding in the low bits") << sectionNames << 1;
    QByteArray captions;
    for (int i = 1; i <= n; ++i)
        captions += "[" + number(i) + "]\nCaption=" + collidingName(i) + "\n";
    QTest::newRow("captions colliding in the low bits") << captions << n;

    // "A19999" down to "A1", then "A" again and again.
    QByteArray numbered;
    for (int i = n - 1; i >= 1; --i)
        numbered += "[" + number(n - i) + "]\nCaption=A" + number(i) + "\n";
    for (int i = n; i < 2 * n; ++i)
        numbered += "[" + number(i) + "]\nCaption=A\nNodeType=1\n";
    QTest::newRow("numbered captions in reverse, then their base") << numbered << 2 * n - 1;

    QByteArray chain;
    for (int i = 1; i <= n; ++i)
        chain += "[" + number(i) + "]\nCaption=n" + number(i) + "\nExpanded=1\nGroupName=n" + number(i - 1) + "\n";
    QTest::newRow("groups nested in each other") << chain << n;

    QByteArray keys = "[1]\n";
    for (int i = 0; i < 4 * n; ++i)
        keys += "Key" + number(i) + "=value\n";
    keys += "Caption=Last\n";
    QTest::newRow("many keys in one section") << keys << 1;

    QTest::newRow("one long line") << QByteArray("[1]\nCaption=") + QByteArray(1 << 20, 'x') + "\n" << 1;
}

// The time of the fastest of a few loads, in nanoseconds.
static qint64 loadTime(const QString &path, int expectedNodes)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 3; ++run) {
        TJobDocument doc;
        QElapsedTimer timer;
        timer.start();
        const bool loaded = doc.LoadFromFile(path);
        best = std::min(best, timer.nsecsElapsed());
        if (!loaded || (expectedNodes >= 0 && doc.preOrder().size() != expectedNodes))
            return -1;
    }
    return best;
}

void TestJobFile::craftedShapesLoadLikePlainFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(int, nodes);
    // A plain job file of at least the same size and node count.
    QByteArray plain;
    for (int i = 1; plain.size() < file.size() || i <= nodes; ++i)
        plain += "[" + QByteArray::number(i) + "]\r\nCaption=Job " + QByteArray::number(i)
            + "\r\nNodeType=1\r\nItemsToPack=\"/data/" + QByteArray::number(i) + "\"|\r\n";
    const QString craftedPath = m_dir->filePath(QStringLiteral("crafted.zal"));
    const QString plainPath = m_dir->filePath(QStringLiteral("plain.zal"));
    QVERIFY(writeAll(craftedPath, file));
    QVERIFY(writeAll(plainPath, plain));
    const qint64 crafted = loadTime(craftedPath, nodes);
    const qint64 reference = loadTime(plainPath, -1);
    QVERIFY(crafted > 0 && reference > 0);
    // The aim is 3 times at most; 10 leaves room for a busy machine, and a path that costs
    // the square of these sizes takes hundreds of times as long.
    const double ratio = double(crafted) / double(reference);
    qInfo("%s: %.2f ms against %.2f ms for a plain file, ratio %.2f", QTest::currentDataTag(), crafted / 1e6,
        reference / 1e6, ratio);
    QVERIFY2(ratio < 10, qPrintable(QStringLiteral("ratio %1").arg(ratio)));
}

QTEST_GUILESS_MAIN(TestJobFile)
#include "tst_jobfile.moc"
