// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs through the queue with the real Info-ZIP zip of the build's program directory.
#include "JobRecord.h"
#include "TestHelpers.h"
#include "core/common/TimeText.h"
#include "core/documents/TJobDocument.h"
#include "core/queue/TQueueModel.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Milliseconds: the most that a single wait may take before a test gives up.
constexpr int Timeout = 60000;

// Runs unzip; its output, or nothing when it failed.
std::optional<QByteArray> unzip(const QStringList &arguments)
{
    // An empty result is not the same as no result: "unzip -tq" is judged by has_value() alone,
    // and a program that cannot be started ends up as no result too, since waitForFinished is then
    // false. Any exit code but 0 counts as failure.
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
    // Hidden folders have to be searched as well, as zip writes inside a staging folder whose name
    // begins with a dot. While the directory does not exist yet nothing is found, so a test may
    // poll from the moment the job is queued.
    QDirIterator files(
        directory, { QStringLiteral("zi??????") }, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    return files.hasNext();
}

// The queue with the build's program directory, whose zip.exe is the real zip.
struct RealQueue
{
    // The program directory is set before a test can add a job, so the first run already finds the
    // real zip there.
    RealQueue() { queue.setProgramDirectory(QStringLiteral(CORVALENT_PROGRAM_DIR)); }
    TQueueModel queue;
    // Declared after the queue because members are built in this order: the spy connects to a
    // finished object and is destroyed before it. The signal comes once when the queue has run
    // dry, not once per job; tests with two or six jobs wait for a single one.
    QSignalSpy ended { &queue, &TQueueModel::EngineEnded };
};

// zip stores absolute paths without their leading "/".
QString stored(const QString &path)
{
    // Expects an absolute path: "/tmp/x/a.txt" becomes "tmp/x/a.txt".
    return path.mid(1);
}

// Gives the bytes the system calls need for a name, in the encoding Qt uses for file names.
QByteArray bytesOf(const QString &path)
{
    return QFile::encodeName(path);
}

// A FIFO, a socket or (as root) a device at `path`.
bool makeSpecialFile(const QString &path, char kind)
{
    // 'p' makes a FIFO and 'c' a device; any other letter ends in the socket branch, for which the
    // tests pass 's'.
    const QByteArray name = bytesOf(path);
    if (kind == 'p')
        return ::mkfifo(name.constData(), 0644) == 0;
    // Making a device needs root, so the test with that row skips itself for other users.
    if (kind == 'c')
        return ::mknod(name.constData(), S_IFCHR | 0644, makedev(1, 3)) == 0;
    // A socket gets its name in the file system by being bound. The name stays after the handle is
    // closed, so nothing has to listen while zip runs.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // sun_path is a short fixed array. With ">=" one byte stays free for the closing zero, which
    // the zeroed address already holds; a longer path is reported as failure instead of being cut.
    if (fd < 0 || std::size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

// Folders of 250-byte names below `base`, one in the other, until their path passes
// PATH_MAX, with a file at the bottom; made through handles, as no path reaches that deep.
bool makeDeepTree(const QString &base)
{
    // Each step passes just one 250-byte name relative to an open folder, which keeps every single
    // call within the length limits. Eighteen levels of 251 bytes with their slashes make 4518,
    // more than the 4096 of PATH_MAX, whatever `base` adds.
    int folder = ::open(bytesOf(base).constData(), O_RDONLY | O_DIRECTORY);
    const QByteArray name(250, 'd');
    for (int depth = 0; folder >= 0 && depth < 18; ++depth) {
        if (::mkdirat(folder, name.constData(), 0755) != 0)
            return false;
        // The inner folder is opened before the outer handle is closed, as the outer one is the
        // sole way to reach it. If opening fails, the negative handle ends the loop and the
        // function returns false.
        const int inner = ::openat(folder, name.constData(), O_RDONLY | O_DIRECTORY);
        ::close(folder);
        folder = inner;
    }
    if (folder < 0)
        return false;
    // O_EXCL demands a new file, so a leftover from elsewhere cannot pass for the one made here.
    const int file = ::openat(folder, "bottom.txt", O_WRONLY | O_CREAT | O_EXCL, 0644);
    ::close(folder);
    const bool written = file >= 0 && ::write(file, "deep", 4) == 4;
    ::close(file);
    return written;
}

// The CRC-32 that zip stores for an entry, computed bit by bit, so that contents can be compared
// with the central directory without unpacking. Empty data gives 0: the start value of all ones is
// inverted at the end.
quint32 crc32Of(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        // The cast to quint8 is needed because char may be signed: a byte such as 0xE9 would
        // otherwise be widened with ones and spoil the upper 24 bits.
        crc ^= quint8(byte);
        // The lowest bit decides whether the polynomial is mixed in. 0u - 1u is a mask of all ones
        // and 0u - 0u one of zeros, which spares a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Both values describe the unpacked content, so they can be held against the bytes on disk.
struct StoredEntry
{
    quint32 Crc = 0;
    quint32 Size = 0;
};

// The entries of a small archive by their stored names, byte for byte (a name may hold a
// line break or bytes that are not UTF-8), read from its central directory.
QMap<QByteArray, StoredEntry> entriesOf(const QString &archive)
{
    // A map keyed by raw bytes gives sorted names and a quick lookup, and nothing is converted to
    // text on the way. Entries of the same name would fold into one, the later replacing the
    // earlier.
    QMap<QByteArray, StoredEntry> entries;
    for (const ZipEntry &entry : centralDirectoryOf(archive))
        entries.insert(entry.name, { entry.crc, entry.size });
    return entries;
}

// `find`'s view of a tree: each path with its type letter (%y).
QList<std::pair<char, QByteArray>> foundUnder(const QString &root)
{
    // find does not follow links on its own, so a link is listed as 'l' and a link to its own
    // folder does not lead into an endless descent.
    QProcess find;
    // The "\\0" reaches find as a backslash and a zero, and find then closes each path with a NUL
    // byte. A line break would not do as separator, since one of the test names contains one.
    find.start(QStringLiteral("find"), { root, QStringLiteral("-printf"), QStringLiteral("%y%p\\0") });
    if (!find.waitForFinished(Timeout))
        return {};
    QList<std::pair<char, QByteArray>> found;
    for (const QByteArray &line : find.readAllStandardOutput().split('\0')) {
        // The NUL behind the last path leaves an empty piece after splitting; front() must not be
        // called on it.
        if (!line.isEmpty())
            found.append({ line.front(), line.mid(1) });
    }
    return found;
}

// A program directory whose zip.exe removes `path` and then becomes the real zip: the path
// is gone after the check before the start and before zip looks, every time.
class VanishingProgramDir
{
public:
    // The object must live until the run has ended: its destructor takes away the script's folder
    // and the variable that names the file to remove.
    explicit VanishingProgramDir(const QString &path)
    {
        QFile zip(m_dir.filePath(QStringLiteral("zip.exe")));
        if (!zip.open(QIODevice::WriteOnly))
            return;
        // The path travels in an environment variable, so it needs no quoting inside the script.
        // "exec" puts zip in the place of the shell, so the queue sees zip's own output and exit
        // code.
        zip.write(QByteArray("#!/bin/sh\nrm -f -- \"$CORVALENT_VANISHING\"\nexec "
            + bytesOf(QStandardPaths::findExecutable(QStringLiteral("zip"))) + " \"$@\"\n"));
        zip.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("CORVALENT_VANISHING", bytesOf(path));
    }
    // Unset again, so that programs started by later tests do not inherit the path.
    ~VanishingProgramDir() { qunsetenv("CORVALENT_VANISHING"); }
    QString path() const { return m_dir.path() + u'/'; }

private:
    QTemporaryDir m_dir;
};

// The bytes of a file or the target of a link, by a path that need not be UTF-8.
QByteArray rawContent(char type, const QByteArray &path)
{
    // 64 KiB is enough for the small files and link targets compared here; one call fetches them,
    // and longer content would be cut to that size.
    QByteArray content(1 << 16, Qt::Uninitialized);
    // For a link its own target text is returned, not what it points to, because that text is what
    // zip stores for a link kept as a link. readlink adds no closing zero, so the returned length
    // sets the end.
    if (type == 'l') {
        const ssize_t length = ::readlink(path.constData(), content.data(), std::size_t(content.size()));
        // A failure gives a marker text instead of empty bytes, so an unreadable path cannot be
        // mistaken for an empty file.
        return length < 0 ? QByteArray("unreadable") : content.first(length);
    }
    const int file = ::open(path.constData(), O_RDONLY);
    const ssize_t length = file < 0 ? -1 : ::read(file, content.data(), std::size_t(content.size()));
    ::close(file);
    return length < 0 ? QByteArray("unreadable") : content.first(length);
}

// Runs one job packing `items` (as the job's ItemsToPack) into `out`, with the zip.exe of
// `programDirectory`; its queue row once the run has ended.
TQueueNodeData runOnce(
    const QString &items, const QString &out, const QString &programDirectory = QStringLiteral(CORVALENT_PROGRAM_DIR))
{
    // The document is declared before the queue and so outlives it, as the queue is handed a
    // pointer to it.
    TJobDocument document;
    const QModelIndex job = document.AddJob({}, jobRecord(QStringLiteral("Shapes"), out, items));
    TQueueModel queue;
    queue.setProgramDirectory(programDirectory);
    QSignalSpy ended(&queue, &TQueueModel::EngineEnded);
    // An empty override makes the queue use the job's own destination, `out`.
    queue.AddJob(&document, job, QString());
    // A refused job can end inside AddJob already. The spy is looked at first, because wait()
    // waits for a further signal and would then sit out the whole timeout.
    if (ended.isEmpty() && !ended.wait(Timeout))
        return {};
    // Returned by value, as the row belongs to the queue, which goes away here. After a timeout
    // the caller gets a default row instead, whose status does not match the expected one.
    return *queue.nodeData(0);
}

// The names an archive holds, sorted.
QStringList namesIn(const QString &archive)
{
    // The map hands out its keys in byte order, so the list needs no sorting of its own.
    QStringList names;
    const QMap<QByteArray, StoredEntry> entries = entriesOf(archive);
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry)
        names << QString::fromUtf8(entry.key());
    return names;
}

// Turns names relative to `base` into the sorted names expected in the archive, ready to compare
// with namesIn. A folder has to be written with its closing slash, as zip stores it: "src/sub/".
QStringList storedUnder(const QString &base, const QStringList &relative)
{
    QStringList names;
    for (const QString &name : relative)
        names << stored(base + u'/' + name);
    names.sort();
    return names;
}

} // namespace

// Queues jobs in a real TQueueModel, lets zip pack files from a temporary folder, and judges the
// result by the queue row and by reading the archive back. Slots ending in "_data" provide the
// rows for the slot of the same name. Since the run goes on in other processes, each test waits
// for EngineEnded before it looks at status or archive. A status can be in order while an archive
// is not, so most tests check both sides.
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
    void wildcardItems_data();
    void wildcardItems();
    void lostAndLeftOutEntries_data();
    void lostAndLeftOutEntries();
    void linkItemsArePackedUnderThePickedPath_data();
    void linkItemsArePackedUnderThePickedPath();
    void nothingPackedIsNeverOk_data();
    void nothingPackedIsNeverOk();
    void namesThatAreNotTextArePacked();
    void everyEntryComesBackOrTheRunIsNotOk_data();
    void everyEntryComesBackOrTheRunIsNotOk();
    void progressMovesInsideABigFile();
};

// "destination" is relative to the temporary folder and "expected" to the data folder in it.
// Folders are listed with a closing slash because zip gives them entries of their own.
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
    // "*.txt" leaves src/sub/ in the archive as an empty folder: the pattern hits files by their
    // names, and the folder entry does not end in ".txt".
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

    // With an override the job's own destination is set to "unused"; that this folder does not
    // exist afterwards proves that the override really replaced it.
    TJobDocument document;
    const QModelIndex job = document.AddJob({},
        jobRecord(caption, override ? work.filePath(QStringLiteral("unused")) : destinationPath,
            QStringLiteral("\"%1/src\"|\"%1/other file ä.txt\"|").arg(base), exclusions));

    RealQueue real;
    // The times around AddJob enclose the moment of queuing. The stamp in the archive name must
    // lie between them, so it tells when the job was queued, not when the run ended.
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
    // The first group takes everything before the last "_" that is followed by a full stamp, so
    // captions with blanks or letters beyond ASCII are captured whole.
    const QRegularExpressionMatch match = QRegularExpression(
        QStringLiteral("^(.*)_(\\d\\d\\.\\d\\d\\.\\d{4}-\\(\\d\\d-\\d\\d-\\d\\d\\.\\d{3}\\))\\.zip$"))
                                              .match(archives.first());
    QVERIFY2(match.hasMatch(), qPrintable(archives.first()));
    QCOMPARE(match.captured(1), caption);
    const QDateTime stamp = QDateTime::fromString(match.captured(2), QStringLiteral("dd.MM.yyyy-(HH-mm-ss.zzz)"));
    QVERIFY(before <= stamp && stamp <= after);

    const QString archive = destinationPath + u'/' + archives.first();
    // Lets unzip check every entry against its stored checksum; the names alone would not show
    // damaged content.
    QVERIFY(unzip({ QStringLiteral("-tq"), archive }).has_value());
    // "-Z1" prints one bare name per line, which is why this way of reading suits names without
    // line breaks.
    QStringList entries = QString::fromUtf8(unzip({ QStringLiteral("-Z1"), archive }).value_or(QByteArray()))
                              .split(u'\n', Qt::SkipEmptyParts);
    QStringList wanted;
    for (const QString &entry : expected)
        wanted << stored(base + u'/' + entry);
    // Both lists are sorted because the order in which zip walks a folder is not what is tested.
    entries.sort();
    wanted.sort();
    QCOMPARE(entries, wanted);
}

void TestEndToEnd::hostileJobTextCannotHarmTheSources()
{
    QTemporaryDir work;
    // The items "-m" and "keep.txt" are relative, so they are looked up in the current folder. It
    // has to be the one with the test files, or "-m" would be reported missing before "-T".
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
    // Here the item is fine and the pattern is not. The second job shows that a refusal does not
    // depend on the one before it.
    const QModelIndex hostilePattern = document.AddJob(
        {}, jobRecord(QStringLiteral("HostilePattern"), out, QStringLiteral("keep.txt|"), QStringLiteral("*.o -m")));

    RealQueue real;
    real.queue.AddJob(&document, hostileItems, QString());
    real.queue.AddJob(&document, hostilePattern, QString());
    // Two jobs were queued, yet one signal is awaited: the queue ends once, after both have been
    // turned down.
    QTRY_COMPARE_WITH_TIMEOUT(real.ended.size(), 1, Timeout);

    // Items are literal names: "-m" is the file of that name, "-T" is missing, so nothing runs.
    QCOMPARE(real.queue.nodeData(0)->Status, QStringLiteral("Not started: \"-T\" does not exist"));
    QCOMPARE(real.queue.nodeData(1)->Status, QStringLiteral("Not started: \"-m\" would be read by zip as an option"));
    QCOMPARE(real.queue.nodeData(1)->StatusCode, pisError);
    QVERIFY(QFile::exists(work.filePath(QStringLiteral("-m"))));
    QVERIFY(QFile::exists(work.filePath(QStringLiteral("keep.txt"))));
    // The witness would exist if the text behind -TT had been run as a command.
    QVERIFY(!QFile::exists(witness));
    QCOMPARE(QDir(out).entryList(QDir::Files), QStringList());
    // Leaves the temporary folder before it is removed, so that later tests do not run in a
    // current folder that no longer exists.
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
}

// "%1" in a status is filled with the temporary folder's path by the test. An empty "archived"
// list means that no archive may exist at all.
void TestEndToEnd::sourceOutcomes_data()
{
    QTest::addColumn<bool>("vanishes");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("archived");
    // A missing item is found before zip starts: nothing is written.
    QTest::newRow("missing item") << false << QStringLiteral("Not started: \"%1/later.txt\" does not exist")
                                  << QStringList();
    // A file gone after zip looked at the names: the archive keeps everything readable.
    QTest::newRow("vanished file") << true
                                   << QStringLiteral("Finished: zip could not open a specified file to read; 1 entry "
                                                     "not packed: \"%1/later.txt\" (could not open for reading)")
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
    // Random bytes hardly compress, so zip has to work through the full 64 MiB. The fixed seed
    // makes the content the same in each run.
    QRandomGenerator random(7);
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (int i = 0; i < 64; ++i) {
        // The range is counted in 32-bit numbers, not bytes: 1048576 / 4 = 262144 fill the block
        // exactly.
        random.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        big.write(block);
    }
    big.close();
    const QString later = work.filePath(QStringLiteral("later.txt"));
    // For the missing item the file is never created, although the job names it.
    if (vanishes)
        writeFile(later, "gone soon");
    TJobDocument document;
    const QString out = work.filePath(QStringLiteral("out"));
    const QModelIndex job = document.AddJob(
        {}, jobRecord(QStringLiteral("Partly"), out, QStringLiteral("\"%1\"|\"%2\"|").arg(big.fileName(), later)));

    RealQueue real;
    real.queue.AddJob(&document, job, QString());
    if (vanishes) {
        // The removal has to wait until zip has looked at its names. Any earlier, zip would not
        // find the name at all and the outcome would be "name not matched" rather than a file it
        // could not open.
        QTRY_VERIFY_WITH_TIMEOUT(zipIsWriting(out), Timeout);
        QVERIFY(QFile::remove(later));
    }
    QTRY_COMPARE_WITH_TIMEOUT(real.ended.size(), 1, Timeout);
    // Both rows count as errors, also the one whose archive is kept: a backup that lacks an entry
    // is not reported as finished.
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
    // No sorting is needed, as at most one entry is expected here.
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
                                << QStringLiteral("Finished: a severe error in the zipfile format was detected (zip "
                                                  "error: Zip file invalid, could not spawn unzip, or wrong unzip "
                                                  "(original files unmodified))");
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
    // The script notes its arguments and then becomes the real unzip. In the failing case a line
    // in between ends calls beginning with -t or -T with status 2; other calls still go through.
    // The real program is named by its full path, since "unzip" would find this script again.
    writeFile(bin + QStringLiteral("/unzip"),
        QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\n%2exec /usr/bin/unzip \"$@\"\n")
            .arg(calls, testFails ? QStringLiteral("case \"$1\" in -t*|-T*) exit 2;; esac\n") : QString())
            .toUtf8());
    // Without the right to execute, the search along PATH would pass over the script and reach the
    // real unzip.
    QVERIFY(QFile::setPermissions(bin + QStringLiteral("/unzip"), QFile::ReadOwner | QFile::ExeOwner));
    // zip finds unzip through the PATH it inherits, so the folder has to be in front before the
    // run starts. The old value is kept to be put back.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ':' + path);

    TJobDocument document;
    const QString out = work.filePath(QStringLiteral("out"));
    const QModelIndex job = document.AddJob({},
        jobRecord(QStringLiteral("Tested"), out, QStringLiteral("\"%1\"|").arg(work.filePath(QStringLiteral("data")))));
    RealQueue real;
    // Set before AddJob, as the run may start at once.
    real.queue.setTestArchives(true);
    real.queue.AddJob(&document, job, QString());
    QTRY_COMPARE_WITH_TIMEOUT(real.ended.size(), 1, Timeout);
    // Put back before the checks below, because the unzip() helper also searches PATH and would
    // otherwise meet the script.
    qputenv("PATH", path);

    QCOMPARE(real.queue.nodeData(0)->Status, status);
    // A failed test of the archive makes the whole run an error, even though packing itself went
    // through.
    QCOMPARE(real.queue.nodeData(0)->StatusCode, testFails ? pisError : pisFinished);
    // The output names the archive where the user looks for it, never the staging folder.
    const QByteArray output = real.queue.keptOutput(0);
    // zip worked on a file inside the staging folder, so this text appears just if the output had
    // its path replaced by that of the final archive.
    QVERIFY2(output.contains(QByteArray("test of " + QFile::encodeName(real.queue.nodeData(0)->archive))),
        output.constData());
    QVERIFY2(!output.contains("staging"), output.constData());
    // zip really asked unzip to test the archive.
    QFile log(calls);
    // The log shows that the test took place; a status of OK alone would look the same had zip
    // skipped it.
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("-t"));
    // Folders and hidden names are listed too, so a staging folder left behind would make the list
    // differ.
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
    // The links lead to their own folder and to its parent. Followed, they would come back to the
    // same files by ever longer paths; stored as links, they are two small entries.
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
    // Started before the job is queued, so the limit of 10 seconds covers the whole run. Following
    // the loop would show as a far longer run.
    timer.start();
    real.queue.AddJob(&document, job, QString());
    QTRY_COMPARE_WITH_TIMEOUT(real.ended.size(), 1, Timeout);
    QVERIFY2(timer.elapsed() < 10000, "the loop made the run go on");
    QCOMPARE(real.queue.nodeData(0)->Status, QStringLiteral("Finished: OK"));
    const QString archive = real.queue.nodeData(0)->archive;
    QVERIFY(unzip({ QStringLiteral("-tq"), archive }).has_value());
    // Read before comparing because an archive that passes its test can still hold the wrong
    // names, such as files reached through the loop.
    QStringList entries = QString::fromUtf8(unzip({ QStringLiteral("-Z1"), archive }).value_or(QByteArray()))
                              .split(u'\n', Qt::SkipEmptyParts);
    entries.sort();
    // The links are entries of their own; the picked link brought the folder's contents under
    // the path that was picked (zip gives no entry of its own to a link packed as a folder).
    const QString picked = work.filePath(QStringLiteral("picked"));
    QStringList wanted { stored(base + QStringLiteral("/loop/")), stored(base + QStringLiteral("/loop/a")),
        stored(base + QStringLiteral("/loop/b")), stored(base + QStringLiteral("/loop/out")),
        stored(picked + QStringLiteral("/sub/")), stored(picked + QStringLiteral("/sub/f.txt")) };
    wanted.sort();
    QCOMPARE(entries, wanted);
}

// Each archive must come to stand under a name of its own without writing through a link that
// already holds the wanted name.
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
    // 4000 links for 4000 milliseconds: even ones point to precious.zip, odd ones to a file that
    // does not exist. A link of either kind counts as a taken name, though the second kind looks
    // like a free one to a check that follows links.
    for (int ms = 0; ms < 4000; ++ms) {
        const QString name = QStringLiteral("%1/Job_%2.zip").arg(out, TimeText::archiveStamp(from.addMSecs(ms)));
        QVERIFY(QFile::link(ms % 2 == 0 ? guarded + QStringLiteral("/precious.zip") : missing, name));
    }
    TJobDocument document;
    const QModelIndex job = document.AddJob({},
        jobRecord(QStringLiteral("Job"), out, QStringLiteral("\"%1\"|").arg(work.filePath(QStringLiteral("data")))));
    RealQueue real;
    // The same job six times, queued one right after the other, so their stamps fall into the four
    // seconds covered by links.
    for (int i = 0; i < 6; ++i)
        real.queue.AddJob(&document, job, QString());
    QTRY_COMPARE_WITH_TIMEOUT(real.ended.size(), 1, Timeout);
    QSet<QString> archives;
    for (int row = 0; row < real.queue.rowCount(); ++row) {
        const TQueueNodeData *data = real.queue.nodeData(row);
        // Queued within the planted seconds, every run met a link at its name and went on
        // to a free stamp after them: a real archive of its own, never a lost one.
        QCOMPARE(data->StatusCode, pisFinished);
        // (Runs after the first build on an archive before them, which their status tells
        // first.)
        QVERIFY2(data->Status.startsWith(QStringLiteral("Finished: OK; "))
                && data->Status.contains(QStringLiteral("; \"Job_"))
                && data->Status.endsWith(
                    QStringLiteral(".zip\" was taken, so the archive is \"%1\"").arg(data->archive)),
            qPrintable(data->Status));
        // isFile() alone follows a link and would be true for one leading to precious.zip, hence
        // the second condition.
        const QFileInfo archive(data->archive);
        QVERIFY(archive.isFile() && !archive.isSymLink());
        QVERIFY(unzip({ QStringLiteral("-tq"), data->archive }).has_value());
        archives.insert(data->archive);
    }
    // A set drops duplicates, so six members mean that no run shared its archive with another.
    QCOMPARE(archives.size(), 6);
    // Every planted link is still there, and nothing else but the six archives.
    int links = 0;
    // QDir::System makes the links to the missing file show up; without it half of the links would
    // not be counted.
    for (const QFileInfo &entry :
        QDir(out).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        links += entry.isSymLink() ? 1 : 0;
    QCOMPARE(links, 4000);
    // 4000 links and 6 archives. A staging folder or temporary file left behind would raise the
    // count.
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).size(), 4006);
    QFile precious(guarded + QStringLiteral("/precious.zip"));
    QVERIFY(precious.open(QIODevice::ReadOnly));
    QCOMPARE(precious.readAll(), QByteArray("precious"));
    // Writing through a link that leads nowhere creates its target, so the missing file must still
    // be missing.
    QVERIFY(!QFileInfo::exists(missing));
    QCOMPARE(QDir(out).entryList({ QStringLiteral(".corvalent-staging-*") }, QDir::Dirs | QDir::Hidden), QStringList());
}

// "%1" stands for the temporary folder in items and status alike. An empty "archived" list marks
// the row that must be refused.
void TestEndToEnd::wildcardItems_data()
{
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("archived");
    // "*" matches neither ".h.tmp", whose leading dot has to be written out, nor "sub/d.tmp",
    // which lies one folder deeper.
    QTest::newRow("match") << QStringLiteral("\"%1/src/*.tmp\"|") << QStringLiteral("Finished: OK")
                           << QStringList { QStringLiteral("src/b.tmp"), QStringLiteral("src/c.tmp") };
    // Wildcards work in the folder part of a path as well, and a folder that matches is packed
    // with its contents.
    QTest::newRow("match folders") << QStringLiteral("\"%1/s?c/s*\"|") << QStringLiteral("Finished: OK")
                                   << QStringList { QStringLiteral("src/sub/"), QStringLiteral("src/sub/d.tmp") };
    // Plain and wildcard items mix freely. ".h*" names the leading dot and therefore reaches the
    // hidden file.
    QTest::newRow("mixed with plain items")
        << QStringLiteral("\"%1/src/a.txt\"|\"%1/src/[bc].tmp\"|\"%1/src/.h*\"|") << QStringLiteral("Finished: OK")
        << QStringList { QStringLiteral("src/a.txt"), QStringLiteral("src/b.tmp"), QStringLiteral("src/c.tmp"),
               QStringLiteral("src/.h.tmp") };
    // A name that stands as it is is taken literally, whatever it holds.
    QTest::newRow("a name that is itself a pattern")
        << QStringLiteral("\"%1/src/*.log\"|") << QStringLiteral("Finished: OK")
        << QStringList { QStringLiteral("src/*.log") };
    // One item without a match stops the job as a whole, although src/a.txt exists and could have
    // been packed.
    QTest::newRow("no match") << QStringLiteral("\"%1/src/a.txt\"|\"%1/src/*.zip\"|")
                              << QStringLiteral("Not started: \"%1/src/*.zip\" matches nothing") << QStringList();
}

void TestEndToEnd::wildcardItems()
{
    QFETCH(QString, items);
    QFETCH(QString, status);
    QFETCH(QStringList, archived);
    QTemporaryDir work;
    for (const char *name :
        { "src/a.txt", "src/b.tmp", "src/c.tmp", "src/.h.tmp", "src/sub/d.tmp", "src/*.log", "src/x.log" })
        writeFile(work.filePath(QString::fromLatin1(name)), name);
    const QString out = work.filePath(QStringLiteral("out"));
    const TQueueNodeData row = runOnce(items.arg(work.path()), out);
    QCOMPARE(row.Status, status.arg(work.path()));
    QCOMPARE(row.StatusCode, archived.isEmpty() ? pisError : pisFinished);
    // Compares existence in both directions: a refused job must not leave an archive, and a
    // finished one must have it at the path given in its row.
    QCOMPARE(QFileInfo::exists(row.archive), !archived.isEmpty());
    if (!archived.isEmpty())
        QCOMPARE(namesIn(row.archive), storedUnder(work.path(), archived));
}

// Entries that zip could not pack make the run an error, while special files left out are just
// mentioned and the run stays OK. "%2" is filled with the overlong path of the "deep" row.
void TestEndToEnd::lostAndLeftOutEntries_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("ok");
    QTest::newRow("item vanishing before zip looks")
        << QStringLiteral("vanish")
        << QStringLiteral("Failed; 1 entry not packed: \"%1/src/later.txt\" (name not matched)") << false;
    QTest::newRow("paths beyond PATH_MAX")
        << QStringLiteral("deep") << QStringLiteral("Failed; 1 entry not packed: \"%1/src/deep/%2\" (name not matched)")
        << false;
    QTest::newRow("FIFO and socket")
        << QStringLiteral("fifo socket")
        << QStringLiteral(
               "Finished: OK; 2 special files (FIFO, socket, device) left out: \"%1/src/fifo\", \"%1/src/sock\"")
        << true;
    QTest::newRow("device") << QStringLiteral("device")
                            << QStringLiteral("Finished: OK; 1 special file (FIFO, socket, device) left out: "
                                              "\"%1/src/null\"")
                            << true;
}

void TestEndToEnd::lostAndLeftOutEntries()
{
    QFETCH(QString, shape);
    QFETCH(QString, status);
    QFETCH(bool, ok);
    // Decided before anything is created, as mknod would fail for other users and the test with
    // it.
    if (shape == u"device" && ::geteuid() != 0)
        QSKIP("only root makes devices");
    QTemporaryDir work;
    const QString src = work.filePath(QStringLiteral("src"));
    writeFile(src + QStringLiteral("/keep.txt"), "keep");
    QString items = QStringLiteral("\"%1\"|").arg(src);
    QString deepName;
    if (shape == u"vanish") {
        writeFile(src + QStringLiteral("/later.txt"), "gone soon");
        // Both files are items of their own here. Given just the folder, zip would list it after
        // the removal and never know of the missing file.
        items = QStringLiteral("\"%1/keep.txt\"|\"%1/later.txt\"|").arg(src);
    } else if (shape == u"deep") {
        QVERIFY(QDir().mkpath(src + QStringLiteral("/deep")));
        QVERIFY(makeDeepTree(src + QStringLiteral("/deep")));
        // The first path longer than PATH_MAX allows: zip names it and does not go below it.
        QString path = src + QStringLiteral("/deep");
        // Adds 251 characters at a time until the path has 4096 or more. PATH_MAX counts the
        // closing zero, so 4095 is the longest path a call accepts, and this is the first one
        // beyond it.
        while (path.size() < 4096)
            path += u'/' + QString(250, u'd');
        // Cuts off the source folder and the six characters of "/deep/", which the expected status
        // already contains.
        deepName = path.mid(src.size() + 6);
    } else if (shape == u"fifo socket") {
        QVERIFY(makeSpecialFile(src + QStringLiteral("/fifo"), 'p'));
        QVERIFY(makeSpecialFile(src + QStringLiteral("/sock"), 's'));
    } else {
        QVERIFY(makeSpecialFile(src + QStringLiteral("/null"), 'c'));
    }
    const QString out = work.filePath(QStringLiteral("out"));
    // An optional on this level keeps the script's folder alive until the run is over and sets no
    // environment variable for the other shapes.
    std::optional<VanishingProgramDir> vanishing;
    if (shape == u"vanish")
        vanishing.emplace(src + QStringLiteral("/later.txt"));
    const TQueueNodeData row = vanishing ? runOnce(items, out, vanishing->path()) : runOnce(items, out);
    QCOMPARE(row.Status, status.arg(work.path(), deepName));
    QCOMPARE(row.StatusCode, ok ? pisFinished : pisError);
    // The archive is kept with everything zip could pack.
    QVERIFY(unzip({ QStringLiteral("-tq"), row.archive }).has_value());
    // Even a run that failed must leave what could be packed, so keep.txt is looked up in each
    // row.
    QVERIFY(namesIn(row.archive).contains(stored(src + QStringLiteral("/keep.txt"))));
}

void TestEndToEnd::linkItemsArePackedUnderThePickedPath_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("archived");
    // The folder's contents appear under the link's path, not under data/real where they lie.
    // "lk/home/docs/" itself is missing from the list, because zip writes no entry for the link it
    // follows.
    const QStringList docs { QStringLiteral("lk/home/docs/file.txt"), QStringLiteral("lk/home/docs/in/"),
        QStringLiteral("lk/home/docs/in/g"), QStringLiteral("lk/home/docs/in/inner") };
    QTest::newRow("link to a folder") << QStringList { QStringLiteral("lk/home/docs") } << docs;
    // The closing slash makes the system follow the link at once; the result must still be the
    // same as without it.
    QTest::newRow("link to a folder, written with a slash") << QStringList { QStringLiteral("lk/home/docs/") } << docs;
    QTest::newRow("link to a folder, matched by a wildcard") << QStringList { QStringLiteral("lk/home/d*") } << docs;
    QTest::newRow("link to a file") << QStringList { QStringLiteral("lk/home/flink") }
                                    << QStringList { QStringLiteral("lk/home/flink") };
    // Each link gets its own entry with the full content, though both lead to the same file.
    QTest::newRow("two links to one file")
        << QStringList { QStringLiteral("lk/home/flink"), QStringLiteral("lk/home/flink2") }
        << QStringList { QStringLiteral("lk/home/flink"), QStringLiteral("lk/home/flink2") };
    // Two passes of zip, one storing links as links and one following them, in one archive.
    QTest::newRow("links to a file and a folder, and the file") << QStringList { QStringLiteral("lk/home/fl*"),
        QStringLiteral("lk/home/docs"), QStringLiteral("data/real/file.txt") }
                                                                << docs
            + QStringList { QStringLiteral("lk/home/flink"), QStringLiteral("lk/home/flink2"),
                  QStringLiteral("data/real/file.txt") };
}

void TestEndToEnd::linkItemsArePackedUnderThePickedPath()
{
    QFETCH(QStringList, items);
    QFETCH(QStringList, archived);
    QTemporaryDir work;
    writeFile(work.filePath(QStringLiteral("data/real/file.txt")), "file");
    writeFile(work.filePath(QStringLiteral("data/real/in/g")), "g");
    QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("lk/home"))));
    // The link and its target lie in different branches, "lk" and "data", so a stored name shows
    // which of the two paths was used.
    QVERIFY(QFile::link(work.filePath(QStringLiteral("data/real")), work.filePath(QStringLiteral("lk/home/docs"))));
    for (const QString &link : { QStringLiteral("lk/home/flink"), QStringLiteral("lk/home/flink2") })
        QVERIFY(QFile::link(work.filePath(QStringLiteral("data/real/file.txt")), work.filePath(link)));
    // A link inside the picked folder stays a link.
    QVERIFY(QFile::link(QStringLiteral(".."), work.filePath(QStringLiteral("data/real/in/inner"))));
    QString itemText;
    for (const QString &item : std::as_const(items))
        itemText += QStringLiteral("\"%1\"|").arg(work.filePath(item));
    const TQueueNodeData row = runOnce(itemText, work.filePath(QStringLiteral("out")));
    QCOMPARE(row.Status, QStringLiteral("Finished: OK"));
    QCOMPARE(namesIn(row.archive), storedUnder(work.path(), archived));
    QVERIFY(unzip({ QStringLiteral("-tq"), row.archive }).has_value());
    // A link to a file holds what the file holds.
    const QMap<QByteArray, StoredEntry> entries = entriesOf(row.archive);
    // Entries whose names contain "flink" or end in "file.txt" must have the checksum of "file". A
    // link stored as a link would have that of its target path instead.
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        if (entry.key().endsWith("file.txt") || entry.key().contains("flink"))
            QCOMPARE(entry->Crc, crc32Of("file"));
    }
}

// Whatever zip answers when no file is left to pack, the run must be an error. The rows differ
// because zip treats a FIFO alone as nothing to do but writes an empty archive once a socket is
// among the items.
void TestEndToEnd::nothingPackedIsNeverOk_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("status");
    QTest::newRow("FIFO alone") << QStringList { QStringLiteral("fifo") }
                                << QStringLiteral("Finished: zip has nothing to do; 1 special file (FIFO, socket, "
                                                  "device) left out: \"%1/fifo\"");
    // zip writes an archive without entries and ends with 18.
    QTest::newRow("socket alone") << QStringList { QStringLiteral("sock") }
                                  << QStringLiteral("Failed: nothing was packed; 1 special file (FIFO, socket, "
                                                    "device) left out: \"%1/sock\"");
    QTest::newRow("FIFO and socket") << QStringList { QStringLiteral("fifo"), QStringLiteral("sock") }
                                     << QStringLiteral("Failed: nothing was packed; 2 special files (FIFO, socket, "
                                                       "device) left out: \"%1/fifo\", \"%1/sock\"");
    // The link is followed to judge what it leads to, yet the status names the path that was
    // picked.
    QTest::newRow("link to a FIFO alone") << QStringList { QStringLiteral("to-fifo") }
                                          << QStringLiteral("Finished: zip has nothing to do; 1 special file (FIFO, "
                                                            "socket, device) left out: \"%1/to-fifo\"");
}

void TestEndToEnd::nothingPackedIsNeverOk()
{
    QFETCH(QStringList, items);
    QFETCH(QString, status);
    QTemporaryDir work;
    QVERIFY(makeSpecialFile(work.filePath(QStringLiteral("fifo")), 'p'));
    QVERIFY(makeSpecialFile(work.filePath(QStringLiteral("sock")), 's'));
    QVERIFY(QFile::link(work.filePath(QStringLiteral("fifo")), work.filePath(QStringLiteral("to-fifo"))));
    QString itemText;
    for (const QString &item : std::as_const(items))
        itemText += QStringLiteral("\"%1\"|").arg(work.filePath(item));
    const QString out = work.filePath(QStringLiteral("out"));
    const TQueueNodeData row = runOnce(itemText, out);
    // zip's own reason may follow its status text.
    const QString text = status.arg(work.path());
    // The expected text is cut at its first ";". The part before it must open the row's status and
    // the rest must close it, so an added reason in between does not fail the test.
    const QString head = text.section(u';', 0, 0);
    QVERIFY2(row.Status.startsWith(head) && row.Status.endsWith(text.mid(head.size())), qPrintable(row.Status));
    // "Finished" in the status text does not mean success: the code decides, and it is an error in
    // each row.
    QCOMPARE(row.StatusCode, pisError);
    // No empty archive is left to pass for a backup, nor to push a real one out.
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestEndToEnd::namesThatAreNotTextArePacked()
{
    QTemporaryDir work;
    const QByteArray src = bytesOf(work.filePath(QStringLiteral("src")));
    QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("src"))));
    // Latin-1 names, as an old disk or archive leaves them: not valid UTF-8.
    const QByteArray latin = src + "/caf\xe9 100%\\.txt";
    const QByteArray link = src + "/lien-\xe0.txt";
    // QTemporaryDir cannot name them to remove them.
    const auto removeRawNames = qScopeGuard([&] {
        ::unlink(latin.constData());
        ::unlink(link.constData());
    });
    const int file = ::open(latin.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(file >= 0);
    QCOMPARE(::write(file, "file", 4), 4);
    ::close(file);
    // The link's target is itself a name that is not valid UTF-8, so following it needs the raw
    // bytes as well.
    QVERIFY(::symlink(latin.constData(), link.constData()) == 0);
    writeFile(work.filePath(QStringLiteral("src/plain.txt")), "file");
    const QString out = work.filePath(QStringLiteral("out"));
    // The wildcard brings the names in without the job text having to spell them, which it could
    // not do as text. It matches the two odd names and plain.txt.
    const TQueueNodeData row = runOnce(QStringLiteral("\"%1/*.txt\"|").arg(work.filePath(QStringLiteral("src"))), out);
    QCOMPARE(row.Status, QStringLiteral("Finished: OK"));
    const QMap<QByteArray, StoredEntry> entries = entriesOf(row.archive);
    // The keys come in byte order, "c" before "l" before "p", which is the order of the list here.
    // mid(1) drops the leading "/" as zip does.
    QCOMPARE(entries.keys(), (QList<QByteArray> { latin.mid(1), link.mid(1), src.mid(1) + "/plain.txt" }));
    // Also holds for the link: picked as an item it brings the content of its target, "file", not
    // the target's path.
    for (const StoredEntry &entry : entries)
        QCOMPARE(entry.Crc, crc32Of("file"));
    QVERIFY(unzip({ QStringLiteral("-tq"), row.archive }).has_value());
}

void TestEndToEnd::everyEntryComesBackOrTheRunIsNotOk_data()
{
    QTest::addColumn<bool>("deep");
    QTest::newRow("odd shapes") << false;
    QTest::newRow("odd shapes and paths beyond PATH_MAX") << true;
}

// Compares a tree of odd names with its archive in both directions: each path on disk must be
// packed or be accounted for by the status, and each entry must have a path on disk.
void TestEndToEnd::everyEntryComesBackOrTheRunIsNotOk()
{
    QFETCH(bool, deep);
    QTemporaryDir work;
    const QString root = work.filePath(QStringLiteral("tree"));
    // The names are ones that a command line, a list of names or a pattern could misread: blanks,
    // a line break, a leading "-" or "@", wildcard characters. The long one has 251 + 4 = 255
    // bytes, the most a name may have on common Linux file systems.
    for (const QString &name : { QStringLiteral("a b.txt"), QStringLiteral("line\nbreak"), QStringLiteral("-lead"),
             QStringLiteral("@at"), QStringLiteral("*star"), QStringLiteral("[bracket"), QStringLiteral("été.txt"),
             QString(QString(251, u'n') + QStringLiteral(".txt")), QStringLiteral("sub/deeper/file.txt") })
        writeFile(root + u'/' + name, name.toUtf8().repeated(3));
    // An empty file must come back with size 0 and checksum 0, which is what crc32Of gives for no
    // data.
    writeFile(root + QStringLiteral("/empty.txt"), QByteArray());
    QVERIFY(QDir().mkpath(root + QStringLiteral("/empty folder")));
    // Made with a raw call, as the byte 0xE9 on its own is not valid UTF-8 and would not survive
    // in a QString.
    const int latin1
        = ::open(QByteArray(bytesOf(root) + "/not utf-8 \xE9").constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(latin1 >= 0 && ::write(latin1, "latin1", 6) == 6);
    ::close(latin1);
    // The three links lead to a folder, to nothing and to the tree itself. None of them was picked
    // as an item, so each has to be stored as a link.
    QVERIFY(QFile::link(QStringLiteral("sub"), root + QStringLiteral("/to sub")));
    QVERIFY(QFile::link(QStringLiteral("/nonexistent/x"), root + QStringLiteral("/dangling")));
    QVERIFY(QFile::link(QStringLiteral("."), root + QStringLiteral("/loop")));
    // A second name for the same file. Both names must be packed with the full content.
    QVERIFY(::link(bytesOf(root + QStringLiteral("/a b.txt")).constData(),
                bytesOf(root + QStringLiteral("/hard")).constData())
        == 0);
    QVERIFY(makeSpecialFile(root + QStringLiteral("/fifo"), 'p'));
    if (deep)
        QVERIFY(makeDeepTree(root + QStringLiteral("/sub")));

    const TQueueNodeData row = runOnce(QStringLiteral("\"%1\"|").arg(root), work.filePath(QStringLiteral("out")));
    QVERIFY(unzip({ QStringLiteral("-tq"), row.archive }).has_value());
    const QMap<QByteArray, StoredEntry> entries = entriesOf(row.archive);
    QVERIFY(!entries.isEmpty());
    int missing = 0;
    int special = 0;
    QSet<QByteArray> found;
    // The tree is read after the run, by a program that does not share the queue's code for
    // walking folders.
    for (const auto &[type, path] : foundUnder(root)) {
        // Brings the path into zip's form: no leading "/", and a closing "/" for folders.
        // "/tmp/x/tree/sub" as a folder becomes "tmp/x/tree/sub/".
        const QByteArray name = path.mid(1) + (type == 'd' ? "/" : "");
        // Special files must not be in the archive and are counted apart, so they do not add to
        // the missing ones.
        if (type != 'd' && type != 'f' && type != 'l') {
            ++special;
            QVERIFY(!entries.contains(name));
            continue;
        }
        // Noted before the test for a missing entry, as this set is meant to hold what exists on
        // disk, packed or not.
        found.insert(name);
        if (!entries.contains(name)) {
            ++missing;
            continue;
        }
        // A folder entry has no content to compare; its presence is enough.
        if (type == 'd')
            continue;
        // Its bytes: those of the file, or the link's target text.
        const QByteArray content = rawContent(type, path);
        // The size is compared first, which spares computing the checksum when it differs already.
        // The name goes along to tell which entry failed.
        QVERIFY2(
            entries[name].Size == quint32(content.size()) && entries[name].Crc == crc32Of(content), name.constData());
    }
    // The other direction: an entry that matches no path on disk would mean that a name was
    // changed on its way into the archive.
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry)
        QVERIFY2(found.contains(entry.key()), entry.key().constData());
    // Exactly the one FIFO. It also guards against an empty result from find, which would let the
    // loop above pass without checking anything.
    QCOMPARE(special, 1);
    QVERIFY2(
        row.Status.contains(QStringLiteral("; 1 special file (FIFO, socket, device) left out: \"%1/fifo\"").arg(root)),
        qPrintable(row.Status));
    // Nothing is missing from an archive whose run is OK.
    QVERIFY2(missing == 0 || row.StatusCode == pisError, qPrintable(row.Status));
    // Entries may be missing just in the row with paths beyond PATH_MAX, and there they must be,
    // or that row would not test what it is for.
    QCOMPARE(missing > 0, deep);
    QCOMPARE(row.StatusCode, deep ? pisError : pisFinished);
}

void TestEndToEnd::progressMovesInsideABigFile()
{
    QTemporaryDir work;
    // 100 MB that do not compress: zip spends its time inside this one file.
    const QString big = work.filePath(QStringLiteral("data/big.bin"));
    QDir().mkpath(QFileInfo(big).path());
    {
        // The inner block closes the file, and so writes out what is buffered, before the job is
        // queued.
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 256 * 1024 numbers of 4 bytes make one block of 1 MiB, which is filled anew for each of
        // the 100 writes.
        QList<quint32> block(256 * 1024);
        for (int i = 0; i < 100; ++i) {
            QRandomGenerator::global()->fillRange(block.data(), block.size());
            QCOMPARE(file.write(reinterpret_cast<const char *>(block.constData()), 1024 * 1024), 1024 * 1024);
        }
    }
    TJobDocument document;
    const QModelIndex job = document.AddJob({},
        jobRecord(QStringLiteral("Big"), work.filePath(QStringLiteral("out")),
            QStringLiteral("\"%1\"|").arg(work.filePath(QStringLiteral("data")))));
    RealQueue real;
    QList<int> values;
    QList<qint64> moments;
    QElapsedTimer clock;
    // Connected before the job is added, so the first report cannot be missed. The lambda notes
    // each value with its moment; the two lists therefore always have the same length.
    QObject::connect(&real.queue, &TQueueModel::progressChanged, &real.queue, [&](int, const QString &, int percent) {
        values.append(percent);
        moments.append(clock.elapsed());
    });
    clock.start();
    QVERIFY(!real.queue.AddJob(&document, job, QString()).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(real.ended.size(), 1, Timeout);
    // Taken when the wait notices the end, so it can lie slightly after the real one.
    const qint64 total = clock.elapsed();
    QCOMPARE(real.queue.nodeData(0)->Status, QStringLiteral("Finished: OK"));
    // The row reaches 100 with the end of the run, while the reported values checked below stop at
    // 99.
    QCOMPARE(real.queue.nodeData(0)->progress, 100);

    // Reported while zip packs the one file: many values, never backwards, none of them 100.
    QVERIFY2(values.size() >= 5, qPrintable(QString::number(values.size())));
    // Sorted and without equal neighbours together mean strictly rising: 3, 4, 9 passes, while 3,
    // 3, 9 would fail on the second check.
    QVERIFY(std::is_sorted(values.cbegin(), values.cend()));
    QVERIFY(std::adjacent_find(values.cbegin(), values.cend()) == values.cend());
    QVERIFY(values.last() <= 99);
    // The wait for the first report counts as a gap too; the one from the last report to the end
    // is added after the loop.
    qint64 longestGap = moments.first();
    for (qsizetype i = 1; i < moments.size(); ++i)
        longestGap = std::max(longestGap, moments[i] - moments[i - 1]);
    longestGap = std::max(longestGap, total - moments.last());
    // The times are just printed, not checked, as they depend on the speed of the machine.
    qInfo("%lld values in %lld ms, the longest wait for the next %lld ms", qint64(values.size()), total, longestGap);
}

// No display is needed, yet an application object is: the queue's processes and signals rely on
// its event loop.
QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
