// SPDX-License-Identifier: GPL-3.0-or-later
#include "TPackerCommand.h"
#include "StatusTexts.h"

#include "PackingProgram.h"
#include "core/common/ShellQuoting.h"
#include "core/platform/SourcePaths.h"

#include <QFile>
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
QList<QByteArray> pathsOf(const QString &item)
{
    if (standsAsItIs(item) || !hasWildcards(item))
        return { QFile::encodeName(item) };
    const QList<QByteArray> paths = Platform::matchingPaths(item);
    return paths.isEmpty() ? QList<QByteArray> { QFile::encodeName(item) } : paths;
}

QByteArray asFolder(QByteArray path)
{
    while (path.endsWith('/'))
        path.chop(1);
    return path + '/';
}

void addTo(TPackerPass &pass, const QByteArray &path)
{
    const QString text = QFile::decodeName(path);
    // A line break cannot be listed either: such a name goes as well as it can, and zip
    // reports it not found.
    if (QFile::encodeName(text) == path || path.contains('\n'))
        pass.items << text;
    else
        pass.listedItems << path;
}

// `text` as a format of printf(1) that prints it, quoted for a POSIX shell.
QString printfFormat(const QByteArray &text)
{
    QString format = QStringLiteral("'");
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '%')
            format += QStringLiteral("%%");
        else if (c == '\\')
            format += QStringLiteral("\\\\");
        else if (c == '\n')
            format += QStringLiteral("\\n");
        else if (byte < 0x20 || byte >= 0x7f || c == '\'')
            format += QStringLiteral("\\%1").arg(uint(byte), 3, 8, QChar(u'0'));
        else
            format += QLatin1Char(c);
    }
    return format + u'\'';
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

QByteArray TPackerPass::listedText() const
{
    QByteArray text;
    for (const QByteArray &path : listedItems)
        text += path + '\n';
    return text;
}

QList<TPackerPass> TPackerCommand::passes() const
{
    TPackerPass own;
    TPackerPass links;
    links.followsLinks = true;
    for (const QString &item : items) {
        for (const QByteArray &path : pathsOf(item)) {
            switch (Platform::linkKind(path)) {
            case Platform::LinkKind::ToFolder:
                addTo(own, asFolder(path));
                break;
            case Platform::LinkKind::ToOther:
                addTo(links, path);
                break;
            case Platform::LinkKind::NotALink:
            case Platform::LinkKind::Dangling:
                addTo(own, path);
                break;
            }
        }
    }
    const auto hasSources
        = [](const TPackerPass &pass) { return !pass.items.isEmpty() || !pass.listedItems.isEmpty(); };
    if (!hasSources(links))
        return { own };
    if (!hasSources(own))
        return { links };
    return { own, links };
}

QStringList TPackerCommand::arguments() const
{
    return arguments(archive(), passes().constFirst());
}

QStringList TPackerCommand::arguments(const QString &archive, const TPackerPass &pass, const QString &base) const
{
    QStringList result = arguments(archive, pass.items, base);
    // The switch comes before every name.
    if (pass.followsLinks)
        result.removeOne(QStringLiteral("-y"));
    if (!pass.listedItems.isEmpty())
        result.prepend(QStringLiteral("-@"));
    return result;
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
    QStringList commands;
    for (const TPackerPass &pass : passes()) {
        QStringList words { shellQuoted(program) };
        for (const QString &argument : arguments(archive(), pass, commands.isEmpty() ? base : QString()))
            words << shellQuoted(argument);
        QString command = words.join(u' ');
        if (!pass.listedItems.isEmpty())
            command = QStringLiteral("printf %1 | %2").arg(printfFormat(pass.listedText()), command);
        commands << command;
    }
    // The second pass adds to the archive whatever the first said about its sources.
    return commands.join(QStringLiteral("; "));
}

QString TPackerCommand::problemBeforeStart() const
{
    if (!refusal.isEmpty())
        return refusal;
    for (const QString &item : items) {
        if (standsAsItIs(item))
            continue;
        if (!hasWildcards(item))
            return StatusTexts::text(StatusTexts::ItemMissing).arg(item);
        if (Platform::matchingPaths(item).isEmpty())
            return StatusTexts::text(StatusTexts::ItemMatchesNothing).arg(item);
    }
    return {};
}
