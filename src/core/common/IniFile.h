#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The ini text form shared by job files and the settings file.
//
// Reading: CR LF, LF or CR end a line; every line is trimmed of characters up to blank;
// "[name]" opens a section; "key=value" inside a section is an entry; ";" comments survive
// only before the first section. Names compare folding A to Z only, and the first of two
// equal names wins. Writing: CR LF line ends, one empty line between sections, values as
// they are.
class IniFile
{
public:
    static IniFile fromBytes(const QByteArray &bytes);
    // Reads a file; false with a message in `error` when it cannot be read.
    static bool readFile(const QString &fileName, IniFile &result, QString *error);
    // Only the comment lines before the first section of a file (none when it cannot be
    // read): what a rewrite keeps of the old content, without parsing all of it.
    static IniFile leadingCommentsOf(const QString &fileName);

    QByteArray toBytes() const;
    // Replaces the file as a whole; a failed write leaves the previous file untouched.
    bool writeFile(const QString &fileName, QString *error) const;

    // Every section name in file order, duplicates included.
    QStringList sectionNames() const;
    bool hasSection(const QString &section) const;
    // Number of entries of the (first) section with that name; 0 when absent.
    int keyCount(const QString &section) const;

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;

    // Sets the first entry of that name, or appends one; a missing section is appended.
    // Line breaks in the value become blanks.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    // Writing a file from scratch: a new last section and entries added to it, without
    // looking for earlier ones of the same names (the caller writes each name once).
    void appendSection(const QString &section);
    void appendEntry(const QString &key, const QString &value);
    void eraseSection(const QString &section);

    const QStringList &leadingComments() const { return m_leadingComments; }

private:
    struct Entry
    {
        QString key;
        QString value;
    };
    struct Section
    {
        QString name;
        QList<Entry> entries;
    };

    static IniFile parse(const QByteArray &bytes, bool commentsOnly);
    const Section *findSection(const QString &section) const;
    Section &sectionForWrite(const QString &section);
    const QString *findValue(const QString &section, const QString &key) const;
    void rebuildIndex();

    QStringList m_leadingComments;
    QList<Section> m_sections;
    // Folded name -> position of its first section in m_sections.
    QHash<QString, qsizetype> m_index;
};
