// SPDX-License-Identifier: GPL-3.0-or-later
#include "InstallLayout.h"
#include "core/common/IniFile.h"
#include "core/common/ProgramDir.h"
#include "core/common/ProgramSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks how the program's settings are read, limited and saved, where their file lives, and which
// path schedules use to start the runner. Before each test and each table row, init makes a fresh
// temporary folder in which fileName and writeText work. Most tests write raw INI text, read it
// into TProgramSettings, change something, and then compare the getters or the saved file. The two
// tests of the file's place point XDG_CONFIG_HOME into that folder, and the variable stays set
// afterwards.
class TestProgramSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void missingFileGivesDefaults();
    void countIsKeptWithinItsBounds_data();
    void countIsKeptWithinItsBounds();
    void runsAtOnceComeFromTheChoiceElseTheFile_data();
    void runsAtOnceComeFromTheChoiceElseTheFile();
    void writingKeepsUnknownKeysAndReplacesTheFileList();
    void fileLivesBesideTheProgramOnlyWhileThatCanBeWritten();
    void fileLivesBesideTheProgramOnlyInAnOwnCopy_data();
    void fileLivesBesideTheProgramOnlyInAnOwnCopy();
    void schedulesStartTheRunnerThroughItsLinkInBin_data();
    void schedulesStartTheRunnerThroughItsLinkInBin();
    void packingKeysAreWrittenOnlyOnceChanged_data();
    void packingKeysAreWrittenOnlyOnceChanged();

private:
    // The name is the one fileNameFor gives for a program folder, so it also serves as the
    // expected result there.
    QString fileName() const { return m_dir->filePath(QStringLiteral("Corvalent.ini")); }
    void writeText(const QByteArray &text) const
    {
        // WriteOnly truncates older content, and the destructor closes and flushes the file on
        // return, so a read() that follows sees just this text. A failed QVERIFY leaves only this
        // helper; the calling test runs on with the failure recorded.
        QFile file(fileName());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestProgramSettings::init()
{
    // Assigning a new folder destroys the previous one and deletes its files, so no settings file
    // carries over from one test or row to the next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestProgramSettings::missingFileGivesDefaults()
{
    TProgramSettings settings;
    settings.read(fileName());
    QCOMPARE(settings.ShowBackupConsole(), false);
    QCOMPARE(settings.CountOfProcessesAtOnce(), 3);
    QCOMPARE(settings.JobPanelHeight(), 120);
    // A file written by a version that did not know the key reads as off.
    QCOMPARE(settings.TestArchives(), false);
    QCOMPARE(settings.activePage(), QString());
    QCOMPARE(settings.lastFilesOpened(), QStringList());
    const TProgramSettings::Placement placement = settings.windowPlacement();
    QCOMPARE(placement.state, int(TProgramSettings::wsNormal));
    QCOMPARE(placement.normalBounds, QRect(100, 100, 850, 500));
}

void TestProgramSettings::countIsKeptWithinItsBounds_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("count");
    QTest::newRow("in range") << QByteArray("7") << 7;
    // Numbers outside 1 to 100 move to the nearer bound: 0 and -5 become 1, and 150 becomes 100.
    // Text that is no number gives the default of 3 instead, as the last row shows.
    QTest::newRow("zero") << QByteArray("0") << 1;
    QTest::newRow("negative") << QByteArray("-5") << 1;
    QTest::newRow("too many") << QByteArray("150") << 100;
    QTest::newRow("not a number") << QByteArray("many") << 3;
}

void TestProgramSettings::countIsKeptWithinItsBounds()
{
    QFETCH(QByteArray, value);
    QFETCH(int, count);
    writeText("[General]\r\nCountOfProcessesAtOnce=" + value + "\r\n");
    TProgramSettings settings;
    settings.read(fileName());
    QCOMPARE(settings.CountOfProcessesAtOnce(), count);
}

void TestProgramSettings::runsAtOnceComeFromTheChoiceElseTheFile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<std::optional<int>>("asked");
    QTest::addColumn<int>("runs");
    const QByteArray one("[General]\r\nCountOfProcessesAtOnce=1\r\n");
    // An empty optional means that no choice was made, so the file's value counts, or the default
    // if the file has none.
    QTest::newRow("the file") << one << std::optional<int>() << 1;
    QTest::newRow("the choice wins") << one << std::optional<int>(2) << 2;
    QTest::newRow("default three") << QByteArray() << std::optional<int>() << 3;
    QTest::newRow("file out of bounds") << QByteArray("[General]\r\nCountOfProcessesAtOnce=500\r\n")
                                        << std::optional<int>() << 100;
    // The upper bound of 100 applies to the file only. An explicit choice of 500 stays 500, while
    // 500 in the file gives 100; the lower bound of 1 holds for both.
    QTest::newRow("choice beyond the file's bounds") << one << std::optional<int>(500) << 500;
    QTest::newRow("choice of zero") << one << std::optional<int>(0) << 1;
    QTest::newRow("negative choice") << QByteArray() << std::optional<int>(-4) << 1;
}

void TestProgramSettings::runsAtOnceComeFromTheChoiceElseTheFile()
{
    QFETCH(QByteArray, text);
    QFETCH(std::optional<int>, asked);
    QFETCH(int, runs);
    writeText(text);
    TProgramSettings settings;
    settings.read(fileName());
    QCOMPARE(settings.runsAtOnce(asked), runs);
}

void TestProgramSettings::writingKeepsUnknownKeysAndReplacesTheFileList()
{
    writeText("[General]\r\nFutureKey=kept\r\nTestArchives=1\r\n[LastFilesOpened]\r\n1=/old/a.zal\r\n2=/old/b.zal\r\n");
    TProgramSettings settings;
    settings.read(fileName());
    QVERIFY(settings.TestArchives());
    QCOMPARE(settings.lastFilesOpened(), QStringList({ QStringLiteral("/old/a.zal"), QStringLiteral("/old/b.zal") }));
    // The setter replaces the list and does not append. The old file had keys 1 and 2, so a key
    // count of 1 after saving shows that the stale second entry is gone.
    settings.setLastFilesOpened({ QStringLiteral("/new/c.zal") });
    settings.setTestArchives(false);
    // Neither folder of this path exists yet, so write has to create them. As the target is not
    // the file that was read, the unknown key can only come from what the settings object kept in
    // memory.
    const QString nested = m_dir->filePath(QStringLiteral("config/Corvalent/Corvalent.ini"));
    QVERIFY(settings.write(nested, nullptr));
    IniFile written;
    QVERIFY(IniFile::readFile(nested, written, nullptr));
    QCOMPARE(
        written.readString(QStringLiteral("General"), QStringLiteral("FutureKey"), QString()), QStringLiteral("kept"));
    // The fallback of -1 tells a stored 0 from a missing key: switching the option off writes 0
    // and does not remove the key.
    QCOMPARE(written.readInteger(QStringLiteral("General"), QStringLiteral("TestArchives"), -1), 0);
    QCOMPARE(written.keyCount(QStringLiteral("LastFilesOpened")), 1);
    QCOMPARE(written.readString(QStringLiteral("LastFilesOpened"), QStringLiteral("1"), QString()),
        QStringLiteral("/new/c.zal"));
}

void TestProgramSettings::schedulesStartTheRunnerThroughItsLinkInBin_data()
{
    QTest::addColumn<QString>("inBin");
    QTest::addColumn<bool>("throughBin");
    // The link is used only if it leads to this program's own runner, and the result is then the
    // link's path, not its target. A link to another file, or a plain copy in bin, gives the
    // runner in the program folder.
    QTest::newRow("installed: a link in bin to the runner") << "link to the runner" << true;
    QTest::newRow("a build folder: nothing in bin") << "nothing" << false;
    QTest::newRow("a link in bin to another runner") << "link elsewhere" << false;
    QTest::newRow("a copy in bin, not a link") << "copy" << false;
}

void TestProgramSettings::schedulesStartTheRunnerThroughItsLinkInBin()
{
    QFETCH(QString, inBin);
    QFETCH(bool, throughBin);
    // Deep enough that the bin folder, as installs place it, still lies in the temporary folder.
    const QString programDir = m_dir->filePath(QStringLiteral("prefix/one/two/three/four/corvalent"));
    const QString runner = programDir + QStringLiteral("/corvalent-run");
    // BinFromProgramDir is a path relative to the program folder; cleanPath folds any ".." in it,
    // so the text can be compared with the result.
    const QString linked
        = QDir::cleanPath(programDir + u'/' + QString::fromUtf8(BinFromProgramDir) + QStringLiteral("/corvalent-run"));
    // Stops before any folder is made if the relative path climbs out of the temporary folder; the
    // test would otherwise create files elsewhere.
    QVERIFY2(linked.startsWith(m_dir->path() + u'/'), qPrintable(linked));
    QVERIFY(QDir().mkpath(programDir) && QDir().mkpath(QFileInfo(linked).path()));
    // The files get no execute permission, so the expected results rest on the links alone, not on
    // whether the runner could be started.
    const auto makeFile = [](const QString &name) {
        QFile file(name);
        return file.open(QIODevice::WriteOnly) && file.write("#!/bin/sh\n") > 0;
    };
    QVERIFY(makeFile(runner));
    // The row "nothing" matches no branch and leaves the bin folder empty.
    if (inBin == u"link to the runner") {
        QVERIFY(QFile::link(runner, linked));
    } else if (inBin == u"link elsewhere") {
        const QString other = m_dir->filePath(QStringLiteral("other-runner"));
        QVERIFY(makeFile(other) && QFile::link(other, linked));
    } else if (inBin == u"copy") {
        QVERIFY(QFile::copy(runner, linked));
    }
    QCOMPARE(scheduledRunner(programDir), throughBin ? linked : runner);
    // A trailing slash on the program folder has to give the same path, without a doubled slash
    // before the runner's name.
    QCOMPARE(scheduledRunner(programDir + u'/'), throughBin ? linked : runner);
}

void TestProgramSettings::packingKeysAreWrittenOnlyOnceChanged_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("store");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("fullReadDays");
    QTest::addColumn<QByteArray>("after");
    // Values equal to the defaults (store on, level 6, 30 days) add no keys to a file that lacks
    // them, so the file stays the same byte for byte.
    QTest::newRow("defaults stay absent") << QByteArray("[General]\r\nShowBackupConsole=0\r\n") << true << 6 << 30
                                          << QByteArray("[General]\r\nShowBackupConsole=0\r\n");
    QTest::newRow("changed: written")
        << QByteArray("[General]\r\n") << false << 1 << 0
        << QByteArray("[General]\r\nStoreCompressed=0\r\nCompressionLevel=1\r\nReadEveryFileAfterDays=0\r\n");
    // A key already in the file is kept and updated in its place even when its value returns to
    // the default: level 9 becomes 6 and 7 days become 30. Removing it would fail the comparison.
    QTest::newRow("back to the defaults: kept, with them")
        << QByteArray("[General]\r\nStoreCompressed=0\r\nCompressionLevel=9\r\nReadEveryFileAfterDays=7\r\n") << true
        << 6 << 30
        << QByteArray("[General]\r\nStoreCompressed=1\r\nCompressionLevel=6\r\nReadEveryFileAfterDays=30\r\n");
}

void TestProgramSettings::packingKeysAreWrittenOnlyOnceChanged()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, store);
    QFETCH(int, level);
    QFETCH(int, fullReadDays);
    QFETCH(QByteArray, after);
    writeText(before);
    TProgramSettings settings;
    settings.read(fileName());
    settings.setStoreCompressed(store);
    settings.setCompressionLevel(level);
    settings.setFullReadAfterDays(fullReadDays);
    // Storing the list that the getter just returned counts as no change: none of the expected
    // texts has a key for it.
    settings.setStoreSuffixes(settings.storeSuffixes());
    QVERIFY(settings.write(fileName(), nullptr));
    QFile file(fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), after);
    // Reads the saved file into the same object, so the getters below show what came back from
    // disk, not only what the setters left.
    settings.read(fileName());
    QCOMPARE(settings.StoreCompressed(), store);
    QCOMPARE(settings.compressionLevel(), level);
    QCOMPARE(settings.fullReadAfterDays(), fullReadDays);
    // Absent: the default list, which has the common compressed formats.
    QCOMPARE(settings.storeSuffixes(), TProgramSettings::defaultStoreSuffixes());
    // The lookup is case-sensitive by default, so ".jpg" and ".JPG" both have to be in the list.
    for (const char *suffix : { ".jpg", ".JPG", ".mp4", ".gz", ".zip", ".docx", ".deb", ".mp3" })
        QVERIFY(settings.storeSuffixes().contains(QLatin1String(suffix)));
}

void TestProgramSettings::fileLivesBesideTheProgramOnlyWhileThatCanBeWritten()
{
    // Sends the fallback into the temporary folder, so the test does not depend on the user's own
    // configuration.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("home-config"))));
    QCOMPARE(TProgramSettings::fileNameFor(m_dir->path() + u'/'), fileName());
    // /proc can be written by nobody, not even root.
    QCOMPARE(TProgramSettings::fileNameFor(QStringLiteral("/proc/")),
        m_dir->filePath(QStringLiteral("home-config/Corvalent/Corvalent.ini")));
}

void TestProgramSettings::fileLivesBesideTheProgramOnlyInAnOwnCopy_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("beside");
    QTest::newRow("build folder") << "build/bin"
                                  << "usr" << true;
    QTest::newRow("installed under the prefix") << "usr/lib/corvalent"
                                                << "usr" << false;
    // The prefix folder counts as lying inside itself, so the settings go to the configuration
    // folder.
    QTest::newRow("the prefix itself") << "usr"
                                       << "usr" << false;
    // A plain comparison of beginnings would take "usr2" for a part of "usr"; the match has to end
    // at a folder boundary.
    QTest::newRow("a name that only begins like the prefix") << "usr2/corvalent"
                                                             << "usr" << true;
    // "link" points to usr/lib, so link/corvalent is really usr/lib/corvalent. The row holds only
    // if links are resolved before the prefix is compared.
    QTest::newRow("reached through a link into the prefix") << "link/corvalent"
                                                            << "usr" << false;
}

void TestProgramSettings::fileLivesBesideTheProgramOnlyInAnOwnCopy()
{
    QFETCH(QString, programFolder);
    QFETCH(QString, prefix);
    QFETCH(bool, beside);
    // A temporary "usr" stands for the system's: writable by us (and by root, who can write
    // the real /usr), so only the prefix decides.
    const QDir root(m_dir->path());
    QVERIFY(root.mkpath(QStringLiteral("usr/lib/corvalent")) && root.mkpath(QStringLiteral("usr/corvalent")));
    QVERIFY(root.mkpath(QStringLiteral("build/bin")) && root.mkpath(QStringLiteral("usr2/corvalent")));
    // QFile::link takes the existing target first and the name of the new link second. The target
    // folder has to be made before, or the row through the link would have no folder to resolve.
    QVERIFY(QFile::link(root.filePath(QStringLiteral("usr/lib")), root.filePath(QStringLiteral("link"))));
    const QString config = root.filePath(QStringLiteral("home-config"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));

    const QString folder = root.filePath(programFolder) + u'/';
    const QString expected
        = beside ? folder + QStringLiteral("Corvalent.ini") : config + QStringLiteral("/Corvalent/Corvalent.ini");
    // The second argument gives the prefixes to test against, so the temporary "usr" can play the
    // system's part.
    QCOMPARE(TProgramSettings::fileNameFor(folder, { root.filePath(prefix) }), expected);
    // isOwnCopy has to agree with the place chosen by fileNameFor: a file beside the program goes
    // with an own copy, the configuration folder with an installed one.
    QCOMPARE(isOwnCopy(folder, { root.filePath(prefix) }), beside);
    // The system's own prefixes hold none of these folders.
    QVERIFY(isOwnCopy(folder));
}

QTEST_GUILESS_MAIN(TestProgramSettings)
#include "tst_programsettings.moc"
