#pragma once

#include "IniFile.h"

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

    // The program directory's "Corvalent.ini" while that directory can be written (a
    // portable copy, a build folder); otherwise the same name in the user's configuration
    // folder, ~/.config/Corvalent, for a program installed where users cannot write.
    static QString FileNameFor(const QString &programDir);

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
    QString ActivePage() const;
    void setActivePage(const QString &fileName);
    // Only the number of keys counts; keys "1" to that number are read.
    QStringList LastFilesOpened() const;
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
    Placement WindowPlacement() const;
    // The bounds are written only for wsNormal; the stored ones stay otherwise.
    void setWindowPlacement(const Placement &placement);

private:
    IniFile m_ini;
};
