// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

// Translates between typed settings and the text keys of one ini file kept in memory. read()
// replaces that copy, the getters and setters work on it alone, and changes reach the disk only
// through write(). Some setters store their key at once, while others go through
// writeUnlessDefault(), so that an untouched setting leaves no key behind. Defaults are applied on
// reading, and several getters also bound or filter the stored number, since a file edited by hand
// can hold anything. Nearly all keys share one section; the list of last files has its own, with
// numbered keys.
const QString fileName = QStringLiteral("Corvalent.ini");
const QString general = QStringLiteral("General");
const QString lastFiles = QStringLiteral("LastFilesOpened");
const QString showConsoleKey = QStringLiteral("ShowBackupConsole");
const QString countKey = QStringLiteral("CountOfProcessesAtOnce");
const QString panelHeightKey = QStringLiteral("JobPanelHeight");
const QString testArchivesKey = QStringLiteral("TestArchives");
const QString storeCompressedKey = QStringLiteral("StoreCompressed");
const QString storeSuffixesKey = QStringLiteral("StoreSuffixes");
const QString levelKey = QStringLiteral("CompressionLevel");
const QString runBeforeKey = QStringLiteral("RunBeforeBackup");
const QString runAfterKey = QStringLiteral("RunAfterBackup");
const QString fullReadKey = QStringLiteral("ReadEveryFileAfterDays");
const QString languageKey = QStringLiteral("Language");
const QString activePageKey = QStringLiteral("ActivePage");
const QString stateKey = QStringLiteral("FormStateStatus");
const QString monitorKey = QStringLiteral("FormStateMonitor");
const QString topKey = QStringLiteral("FormStateTop");
const QString leftKey = QStringLiteral("FormStateLeft");
const QString widthKey = QStringLiteral("FormStateWidth");
const QString heightKey = QStringLiteral("FormStateHeight");

} // namespace

QString TProgramSettings::fileNameFor(const QString &programDir, const QStringList &installPrefixes)
{
    // isOwnCopy() tries to create a file in the folder, so the answer can change between calls if
    // the folder's permissions or mount do.
    if (isOwnCopy(programDir, installPrefixes))
        return QDir(programDir).filePath(fileName);
    // The generic location is the folder shared by all programs, so the program's own subfolder is
    // added here.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Corvalent/")
        + fileName;
}

// The parameter hides the constant of the same name: here, as in write(), it is the full path, not
// the bare name.
void TProgramSettings::read(const QString &fileName)
{
    // Starting from an empty object keeps values of an earlier read from showing through where the
    // new file lacks a key.
    m_ini = IniFile();
    IniFile::readFile(fileName, m_ini, nullptr);
}

bool TProgramSettings::write(const QString &fileName, QString *error) const
{
    // mkpath() also succeeds when the folder exists, so no test comes first. Its own failure is
    // not reported here; the caller sees only what writeFile() returns.
    QDir().mkpath(QFileInfo(fileName).path());
    return m_ini.writeFile(fileName, error);
}

bool TProgramSettings::ShowBackupConsole() const
{
    // Any number but 0 counts as on, though the setter stores only 1 or 0.
    return m_ini.readInteger(general, showConsoleKey, 0) != 0;
}

void TProgramSettings::setShowBackupConsole(bool show)
{
    m_ini.writeInteger(general, showConsoleKey, show ? 1 : 0);
}

int TProgramSettings::CountOfProcessesAtOnce() const
{
    // The bounds are applied here because the setter stores the count as given: a stored 0 reads
    // as 1 and a stored 500 as 100.
    return std::clamp(m_ini.readInteger(general, countKey, DefaultCountOfProcessesAtOnce), MinCountOfProcessesAtOnce,
        MaxCountOfProcessesAtOnce);
}

void TProgramSettings::setCountOfProcessesAtOnce(int count)
{
    m_ini.writeInteger(general, countKey, count);
}

int TProgramSettings::runsAtOnce(std::optional<int> asked) const
{
    // The lower bound matters for the asked number: 0 or -2 becomes 1, while 250 stays 250
    // although a stored 250 would read as 100.
    return std::max(asked.value_or(CountOfProcessesAtOnce()), 1);
}

int TProgramSettings::JobPanelHeight() const
{
    return m_ini.readInteger(general, panelHeightKey, DefaultJobPanelHeight);
}

void TProgramSettings::setJobPanelHeight(int height)
{
    m_ini.writeInteger(general, panelHeightKey, height);
}

bool TProgramSettings::TestArchives() const
{
    return m_ini.readInteger(general, testArchivesKey, 0) != 0;
}

void TProgramSettings::setTestArchives(bool test)
{
    m_ini.writeInteger(general, testArchivesKey, test ? 1 : 0);
}

void TProgramSettings::writeUnlessDefault(const QString &key, const QString &value, const QString &defaultValue)
{
    // No value read back is ever a lone NUL, so it tells a missing key from every other.
    const QString missing(QChar(0));
    // An existing key is updated even with the default value; otherwise going back to the default
    // would leave the old choice in force. With default "1": no key and "1" writes nothing, "0"
    // creates the key, and a later "1" overwrites it and the key stays.
    if (value != defaultValue || m_ini.readString(general, key, missing) != missing)
        m_ini.writeString(general, key, value);
}

bool TProgramSettings::StoreCompressed() const
{
    return m_ini.readInteger(general, storeCompressedKey, 1) != 0;
}

void TProgramSettings::setStoreCompressed(bool store)
{
    // The default here is compared as text and must agree with the number the getter falls back
    // to, or leaving the key out would change the setting.
    writeUnlessDefault(storeCompressedKey, store ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("1"));
}

QString TProgramSettings::runBeforeBackup() const
{
    return m_ini.readString(general, runBeforeKey, QString());
}

namespace {

// One line of the file: a line break would end the value there.
QString commandLine(QString command)
{
    // Each break becomes one blank, so "a\r\nb" turns into "a", two blanks and "b". Text of blanks
    // and breaks alone is trimmed to "", which means no command.
    return command.replace(u'\r', u' ').replace(u'\n', u' ').trimmed();
}

} // namespace

void TProgramSettings::setRunBeforeBackup(const QString &command)
{
    writeUnlessDefault(runBeforeKey, commandLine(command), QString());
}

QString TProgramSettings::runAfterBackup() const
{
    return m_ini.readString(general, runAfterKey, QString());
}

void TProgramSettings::setRunAfterBackup(const QString &command)
{
    writeUnlessDefault(runAfterKey, commandLine(command), QString());
}

int TProgramSettings::fullReadAfterDays() const
{
    // 0 is a valid value with a meaning of its own, so the range starts there; a negative number
    // in the file reads as 0 too.
    return std::clamp(m_ini.readInteger(general, fullReadKey, DefaultFullReadAfterDays), 0, MaxFullReadAfterDays);
}

void TProgramSettings::setFullReadAfterDays(int days)
{
    // Clamped before the comparison, so what is compared is what would be stored: -5 becomes "0",
    // differs from "30" and is written.
    writeUnlessDefault(fullReadKey, QString::number(std::clamp(days, 0, MaxFullReadAfterDays)),
        QString::number(DefaultFullReadAfterDays));
}

QStringList TProgramSettings::defaultStoreSuffixes()
{
    // Formats that are compressed inside already: images, audio, video, archives and
    // compressed streams, office documents (zip inside), packages. zip compares suffixes
    // with their case, so the capitals cameras and phones write are listed too.
    return QStringList {
        // as cameras and phones name them
        QStringLiteral(".JPG"),
        QStringLiteral(".JPEG"),
        QStringLiteral(".HEIC"),
        QStringLiteral(".PNG"),
        QStringLiteral(".MP4"),
        QStringLiteral(".MOV"),
        // images
        QStringLiteral(".jpg"),
        QStringLiteral(".jpeg"),
        QStringLiteral(".png"),
        QStringLiteral(".gif"),
        QStringLiteral(".webp"),
        QStringLiteral(".heic"),
        QStringLiteral(".heif"),
        QStringLiteral(".avif"),
        QStringLiteral(".jxl"),
        // audio
        QStringLiteral(".mp3"),
        QStringLiteral(".m4a"),
        QStringLiteral(".aac"),
        QStringLiteral(".ogg"),
        QStringLiteral(".oga"),
        QStringLiteral(".opus"),
        QStringLiteral(".flac"),
        QStringLiteral(".wma"),
        // video
        QStringLiteral(".mp4"),
        QStringLiteral(".m4v"),
        QStringLiteral(".mkv"),
        QStringLiteral(".webm"),
        QStringLiteral(".avi"),
        QStringLiteral(".mov"),
        QStringLiteral(".wmv"),
        QStringLiteral(".mpg"),
        QStringLiteral(".mpeg"),
        QStringLiteral(".ogv"),
        // archives and compressed streams
        QStringLiteral(".zip"),
        QStringLiteral(".gz"),
        QStringLiteral(".tgz"),
        QStringLiteral(".bz2"),
        QStringLiteral(".tbz2"),
        QStringLiteral(".xz"),
        QStringLiteral(".txz"),
        QStringLiteral(".zst"),
        QStringLiteral(".lz"),
        QStringLiteral(".lzma"),
        QStringLiteral(".lz4"),
        QStringLiteral(".7z"),
        QStringLiteral(".rar"),
        QStringLiteral(".cab"),
        QStringLiteral(".Z"),
        // office documents
        QStringLiteral(".docx"),
        QStringLiteral(".xlsx"),
        QStringLiteral(".pptx"),
        QStringLiteral(".odt"),
        QStringLiteral(".ods"),
        QStringLiteral(".odp"),
        QStringLiteral(".odg"),
        QStringLiteral(".epub"),
        // packages
        QStringLiteral(".deb"),
        QStringLiteral(".rpm"),
        QStringLiteral(".apk"),
        QStringLiteral(".jar"),
        QStringLiteral(".whl"),
        QStringLiteral(".snap"),
        QStringLiteral(".appimage"),
        QStringLiteral(".dmg"),
        QStringLiteral(".msi"),
    };
}

QStringList TProgramSettings::storeSuffixes() const
{
    const QString text = m_ini.readString(general, storeSuffixesKey, defaultStoreSuffixes().join(u':'));
    // Skipping empty parts makes an empty text an empty list, not a list with one empty suffix.
    return text.split(u':', Qt::SkipEmptyParts);
}

void TProgramSettings::setStoreSuffixes(const QStringList &suffixes)
{
    // The joined texts are compared, so the same suffixes in another order count as a change. As
    // long as no key is written, the settings follow defaultStoreSuffixes(), including later
    // additions to it.
    writeUnlessDefault(storeSuffixesKey, suffixes.join(u':'), defaultStoreSuffixes().join(u':'));
}

int TProgramSettings::compressionLevel() const
{
    const int level = m_ini.readInteger(general, levelKey, NormalLevel);
    // A level in between is not rounded to the nearest choice: 8 gives 6, not 9.
    return level == FastestLevel || level == SmallestLevel ? level : NormalLevel;
}

void TProgramSettings::setCompressionLevel(int level)
{
    // The level is stored unchecked; compressionLevel() does the filtering when it is read.
    writeUnlessDefault(levelKey, QString::number(level), QString::number(NormalLevel));
}

QString TProgramSettings::language() const
{
    return m_ini.readString(general, languageKey, QString());
}

void TProgramSettings::setLanguage(const QString &code)
{
    writeUnlessDefault(languageKey, code, QString());
}

QString TProgramSettings::activePage() const
{
    return m_ini.readString(general, activePageKey, QString());
}

void TProgramSettings::setActivePage(const QString &fileName)
{
    m_ini.writeString(general, activePageKey, fileName);
}

QStringList TProgramSettings::lastFilesOpened() const
{
    QStringList fileNames;
    // With keys "1" and "3" the count is 2, so "1" and "2" are read: the missing "2" yields an
    // empty name and "3" is never reached.
    const int count = m_ini.keyCount(lastFiles);
    for (int i = 1; i <= count; ++i)
        fileNames << m_ini.readString(lastFiles, QString::number(i), QString());
    return fileNames;
}

void TProgramSettings::setLastFilesOpened(const QStringList &fileNames)
{
    // Must come before the writing. Replacing five names by two would otherwise leave keys "3" to
    // "5", and lastFilesOpened() would count them in.
    m_ini.eraseSection(lastFiles);
    for (qsizetype i = 0; i < fileNames.size(); ++i)
        m_ini.writeString(lastFiles, QString::number(i + 1), fileNames[i]);
}

TProgramSettings::Placement TProgramSettings::windowPlacement() const
{
    Placement placement;
    placement.state = m_ini.readInteger(general, stateKey, wsNormal);
    placement.monitor = m_ini.readInteger(general, monitorKey, 0);
    if (placement.state == wsNormal) {
        QRect &bounds = placement.normalBounds;
        // `bounds` still holds the defaults while the four reads run, so each missing key falls
        // back on its own: a file with only a width of 900 gives 100, 100, 900, 500.
        bounds = QRect(m_ini.readInteger(general, leftKey, bounds.left()),
            m_ini.readInteger(general, topKey, bounds.top()), m_ini.readInteger(general, widthKey, bounds.width()),
            m_ini.readInteger(general, heightKey, bounds.height()));
    }
    return placement;
}

void TProgramSettings::setWindowPlacement(const Placement &placement)
{
    m_ini.writeInteger(general, stateKey, placement.state);
    m_ini.writeInteger(general, monitorKey, placement.monitor);
    // When a window is saved maximised, the stored bounds remain in the file, but
    // windowPlacement() returns the default ones until the state is wsNormal again.
    if (placement.state != wsNormal)
        return;
    m_ini.writeInteger(general, topKey, placement.normalBounds.top());
    m_ini.writeInteger(general, leftKey, placement.normalBounds.left());
    m_ini.writeInteger(general, widthKey, placement.normalBounds.width());
    m_ini.writeInteger(general, heightKey, placement.normalBounds.height());
}
