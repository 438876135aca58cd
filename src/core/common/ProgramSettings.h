// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IniFile.h"
#include "ProgramDir.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// The settings file "Corvalent.ini": where it lives, its sections, keys, defaults and
// bounds. Nothing else in the program knows a key name. Keys it does not know are kept as
// they were when the file is written back.
class TProgramSettings
{
public:
    static constexpr int DefaultCountOfProcessesAtOnce = 3;
    static constexpr int MinCountOfProcessesAtOnce = 1;
    static constexpr int MaxCountOfProcessesAtOnce = 100;
    static constexpr int DefaultJobPanelHeight = 120;

    // The program directory's "Corvalent.ini" in a copy of the user's own (isOwnCopy: outside
    // the system prefixes, writable); otherwise the same name in the user's configuration
    // folder, ~/.config/Corvalent, for root as well: an installed program's folder belongs to
    // the package, and removing the package must leave nothing behind.
    static QString fileNameFor(const QString &programDir, const QStringList &installPrefixes = systemPrefixes());

    // A missing or unreadable file reads as empty: every value takes its default.
    void read(const QString &fileName);
    // Creates the folder it goes into when that is missing.
    bool write(const QString &fileName, QString *error) const;

    bool ShowBackupConsole() const;
    void setShowBackupConsole(bool show);
    // Between 1 and 100.
    int CountOfProcessesAtOnce() const;
    void setCountOfProcessesAtOnce(int count);
    // The runs a command line sets going at once: its own choice when it made one, else the
    // stored count; never fewer than one, and a choice is not held to the stored bounds.
    int runsAtOnce(std::optional<int> asked) const;
    int JobPanelHeight() const;
    void setJobPanelHeight(int height);
    // Off in a file that does not have the key.
    bool TestArchives() const;
    void setTestArchives(bool test);
    // On in a file that does not have the key; written only once it differs from that.
    bool StoreCompressed() const;
    void setStoreCompressed(bool store);
    // The suffixes of files stored as they are, each with its ".": defaultStoreSuffixes()
    // in a file that does not have the key.
    QStringList storeSuffixes() const;
    void setStoreSuffixes(const QStringList &suffixes);
    static QStringList defaultStoreSuffixes();
    // zip's level: 1 (Fastest), 6 (Normal, zip's own) or 9 (Smallest); 6 in a file that
    // does not have the key, and for any other value.
    static constexpr int FastestLevel = 1;
    static constexpr int NormalLevel = 6;
    static constexpr int SmallestLevel = 9;
    int compressionLevel() const;
    void setCompressionLevel(int level);
    // The commands run before and after each backup, as the user wrote them; "" (and no
    // key written) for none.
    QString runBeforeBackup() const;
    void setRunBeforeBackup(const QString &command);
    QString runAfterBackup() const;
    void setRunAfterBackup(const QString &command);
    // A run reads every file again, instead of building on the job's previous archive, when
    // they were last all read this many days ago or more; 0: runs always build on it.
    // DefaultFullReadAfterDays in a file that does not have the key; written only once it
    // differs from that.
    static constexpr int DefaultFullReadAfterDays = 30;
    static constexpr int MaxFullReadAfterDays = 3650;
    int fullReadAfterDays() const;
    void setFullReadAfterDays(int days);
    // The language of the programs' texts: "en", "de", "fr", or "" (and no key written) for
    // the system's.
    QString language() const;
    void setLanguage(const QString &code);
    QString activePage() const;
    void setActivePage(const QString &fileName);
    // Only the number of keys counts; keys "1" to that number are read.
    QStringList lastFilesOpened() const;
    // Replaces the whole list.
    void setLastFilesOpened(const QStringList &fileNames);

    enum WindowState { wsNormal = 0, wsMinimised = 1, wsMaximised = 2 };
    struct Placement
    {
        int state = wsNormal;
        int monitor = 0;
        // Read only for wsNormal; the defaults otherwise.
        QRect normalBounds { 100, 100, 850, 500 };
    };
    Placement windowPlacement() const;
    // The bounds are written only for wsNormal; the stored ones stay otherwise.
    void setWindowPlacement(const Placement &placement);

private:
    // Writes the key when it is there already or `value` is not `defaultValue`: a file
    // keeps no key for a choice never made.
    void writeUnlessDefault(const QString &key, const QString &value, const QString &defaultValue);

    IniFile m_ini;
};
