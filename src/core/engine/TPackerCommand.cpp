// SPDX-License-Identifier: GPL-3.0-or-later
#include "TPackerCommand.h"

#include "PackingProgram.h"
#include "core/common/ShellQuoting.h"
#include "core/platform/SourcePaths.h"

#include <QFileInfo>
#include <algorithm>

namespace {

bool hasWildcards(const QString &item)
{
    return item.contains(u'*') || item.contains(u'?') || item.contains(u'[');
}

// A link counts as itself, whether or not its target exists.
bool standsAsItIs(const QString &item)
{
    const QFileInfo info(item);
    return !item.isEmpty() && (info.exists() || info.isSymLink());
}

// An item that names something as it stands is taken as it is, even with "*" or "[" in
// its name; otherwise its wildcards are expanded. One that matches nothing stays, for zip
// to report as not found: nothing is left out without a word.
QStringList pathsOf(const QString &item)
{
    if (standsAsItIs(item) || !hasWildcards(item))
        return { item };
    const QStringList paths = Platform::matchingPaths(item);
    return paths.isEmpty() ? QStringList { item } : paths;
}

QString packedPath(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    if (info.isDir()) {
        QString folder = path;
        while (folder.endsWith(u'/'))
            folder.chop(1);
        return folder + u'/';
    }
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? path : target;
}

} // namespace

QString TPackerCommand::archive() const
{
    return archiveAt(archiveName);
}

QString TPackerCommand::archiveAt(const QString &name) const
{
    const QString path = destination + name;
    if (path.startsWith(u'-') || path.startsWith(u'@'))
        return QStringLiteral("./") + path;
    return path;
}

QStringList TPackerCommand::packedItems() const
{
    QStringList packed;
    for (const QString &item : items) {
        for (const QString &path : pathsOf(item))
            packed << packedPath(path);
    }
    return packed;
}

QStringList TPackerCommand::arguments() const
{
    return arguments(archive(), packedItems());
}

QStringList TPackerCommand::arguments(const QString &archive, const QStringList &packedItems, const QString &base) const
{
    QStringList result = switches;
    // zip reads the base and writes a new archive beside it, copying the entries of files
    // whose size and time are unchanged.
    if (!base.isEmpty())
        result << base << QStringLiteral("-FS") << QStringLiteral("--out");
    result << archive;
    if (!patterns.isEmpty())
        result << QStringLiteral("-x") << patterns;
    result << QStringLiteral("--") << packedItems;
    return result;
}

QString TPackerCommand::shellCommandLine(const QString &program, const QString &base) const
{
    QStringList words { shellQuoted(program) };
    for (const QString &argument : arguments(archive(), packedItems(), base))
        words << shellQuoted(argument);
    return words.join(u' ');
}

QString TPackerCommand::problemBeforeStart() const
{
    if (!refusal.isEmpty())
        return refusal;
    for (const QString &item : items) {
        if (standsAsItIs(item))
            continue;
        if (!hasWildcards(item))
            return QStringLiteral("\"%1\" does not exist").arg(item);
        if (Platform::matchingPaths(item).isEmpty())
            return QStringLiteral("\"%1\" matches nothing").arg(item);
    }
    return {};
}
