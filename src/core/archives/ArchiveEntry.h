// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>

// One entry of an archive as its listing tells it. Names stay the bytes the archive holds:
// a file name on Linux need not be UTF-8, and restoring must give back the same bytes.
struct TArchiveEntry
{
    enum class Kind : quint8 { File, Folder, Link, Other };

    // Without a trailing "/", even for a folder.
    QByteArray path;
    // What a link points to; empty for anything else.
    QByteArray linkTarget;
    // The size the archive declares for the entry's data.
    qint64 size = 0;
    // Seconds since the epoch.
    qint64 modified = 0;
    quint32 permissions = 0;
    Kind kind = Kind::File;
};

namespace ArchiveEntryName {

// `path` for a person to read, on one line: invalid UTF-8 bytes as \xNN, control characters
// (a line break, a tab) and the backslash escaped, so that no name can forge another line or
// field of a listing.
QString display(const QByteArray &path);
// The last part of `path`.
QByteArray fileName(const QByteArray &path);

} // namespace ArchiveEntryName

// A wildcard pattern (*, ?, [...]) for entry names: it is held against the whole path when it
// holds a "/", otherwise against the file name; always against the name as display() shows it,
// so a name of invalid UTF-8 bytes is found by what a listing prints.
class TEntryPattern
{
public:
    explicit TEntryPattern(const QString &pattern);
    bool isValid() const { return m_expression.isValid(); }
    bool matches(const QByteArray &path) const;

private:
    bool m_wholePath = false;
    QRegularExpression m_expression;
};
