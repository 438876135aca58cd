// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// What an ini file may hold at most. Real files are kilobytes; these keep a crafted one
// within bounded time and memory, and a device or a pipe that never ends is refused.
// Tests pass smaller ones.
struct IniLimits
{
    qint64 bytes = qint64(64) * 1024 * 1024;
    qsizetype sections = 1'000'000;
};

// The ini text form shared by job files and the settings file.
//
// Reading: CR LF, LF or CR end a line; every line is trimmed of characters up to blank;
// "[name]" opens a section; "key=value" inside a section is an entry; ";" comments survive
// only before the first section. Names compare folding A to Z only, and the first of two
// equal names wins. Valid UTF-8 sequences are read as UTF-8, and only the bytes that start
// none are read as Latin-1. Writing: UTF-8,
// CR LF line ends, one empty line between sections, values as they are.
//
// Everything read stays in one text; sections and entries are positions in it, so a file
// costs a small multiple of its size however its lines are shaped.
class QIODevice;

class IniFile
{
public:
    using Limits = IniLimits;

    // Reads a file within `limits`; false with a message in `error` that names the limit
    // passed, or why the file cannot be read.
    static bool readFile(const QString &fileName, IniFile &result, QString *error, const Limits &limits = {});
    // Only the comment lines before the first section of a regular file (none when it cannot
    // be read): what a rewrite keeps of the old content, without parsing all of it.
    static IniFile leadingCommentsOf(const QString &fileName);

    // The file's text in UTF-8; false when the device took less than it was given.
    bool writeTo(QIODevice &device) const;
    // Replaces the file as a whole; a failed write leaves the previous file untouched.
    bool writeFile(const QString &fileName, QString *error) const;

    // Every section name in file order, duplicates included: position `section`.
    qsizetype sectionCount() const { return qsizetype(m_sections.size()); }
    QStringView sectionName(qsizetype section) const;
    // The first section of the same name: the one whose entries are read for it.
    qsizetype firstSectionNamedAs(qsizetype section) const;
    // Whether a later section of the same name reads the entries of this one again.
    bool isReadAgain(qsizetype section) const;
    // Number of entries of the (first) section with that name; 0 when absent.
    int keyCount(const QString &section) const;

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // The same for the section at a position of sectionName().
    QString readString(qsizetype section, QStringView key, const QString &defaultValue) const;
    int readInteger(qsizetype section, QStringView key, int defaultValue) const;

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
    // Positions and counts in 32 bits: a file within the limits has fewer characters,
    // entries and sections than that, and a file of tiny lines costs a list entry per line.
    using Position = quint32;
    // A piece of m_text.
    struct Span
    {
        Position pos = 0;
        Position size = 0;
    };
    struct Entry
    {
        Span key;
        Span value;
    };
    // Its entries are m_entries[firstEntry, firstEntry + entryCount).
    struct Section
    {
        Span name;
        Position firstEntry = 0;
        Position entryCount = 0;
    };
    static constexpr Position noSlot = ~Position(0);

    // False, parsing nothing, when the text holds more than `maxSections` sections.
    static bool parse(QString text, bool commentsOnly, qsizetype maxSections, IniFile &result);
    QStringView view(Span span) const { return QStringView(m_text).sliced(span.pos, span.size); }
    Span store(QStringView text);
    qsizetype findSection(QStringView section) const;
    qsizetype sectionForWrite(const QString &section);
    const Entry *findEntry(qsizetype section, QStringView key) const;
    // Makes the section's entries the last ones, so that one more can be added to it.
    void moveEntriesToEnd(Section &section);
    void addEntry(qsizetype section, QStringView key, QStringView value);
    // Index of first occurrences: an open-addressed table of positions in m_sections.
    // The first section of that name, or the one inserted now; -1 when `section` is new.
    qsizetype indexSection(qsizetype section);
    void rebuildIndex();

    QString m_text;
    QStringList m_leadingComments;
    std::vector<Section> m_sections;
    std::vector<Entry> m_entries;
    std::vector<Position> m_slots; // noSlot when empty; a power of two, at most half full
    std::vector<bool> m_readAgain; // by section; see isReadAgain()
    qsizetype m_indexed = 0;
};
