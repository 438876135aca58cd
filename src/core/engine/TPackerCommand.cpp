#include "TPackerCommand.h"

#include "PackingProgram.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// Characters a POSIX shell never treats specially in a word.
bool isShellSafe(QChar c)
{
    return c.isLetterOrNumber() || QStringView(u"@%+=:,./_-").contains(c);
}

QString shellQuoted(const QString &argument)
{
    if (!argument.isEmpty() && std::all_of(argument.cbegin(), argument.cend(), isShellSafe))
        return argument;
    // Inside single quotes nothing is special; a single quote itself is closed, escaped and reopened.
    return u'\'' + QString(argument).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

bool hasWildcards(const QString &item)
{
    return item.contains(u'*') || item.contains(u'?') || item.contains(u'[');
}

// True when some path matches `pattern`, component by component as zip matches names.
bool matchesSomething(const QString &pattern)
{
    const bool absolute = pattern.startsWith(u'/');
    QStringList candidates { absolute ? QStringLiteral("/") : QStringLiteral(".") };
    for (const QString &part : pattern.split(u'/', Qt::SkipEmptyParts)) {
        QStringList next;
        for (const QString &base : std::as_const(candidates)) {
            const QString prefix = base == u"/" ? base : base + u'/';
            if (!hasWildcards(part)) {
                if (QFileInfo(prefix + part).exists() || QFileInfo(prefix + part).isSymLink())
                    next << prefix + part;
                continue;
            }
            const QStringList names = QDir(base).entryList(
                QStringList { part }, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString &name : names)
                next << prefix + name;
        }
        if (next.isEmpty())
            return false;
        candidates = next;
    }
    return true;
}

bool namesSomething(const QString &item)
{
    const QFileInfo info(item);
    // A link counts as itself, whether or not its target exists.
    if (!item.isEmpty() && (info.exists() || info.isSymLink()))
        return true;
    return hasWildcards(item) && matchesSomething(item);
}

} // namespace

QString TPackerCommand::Archive() const
{
    const QString archive = Destination + ArchiveName;
    if (archive.startsWith(u'-') || archive.startsWith(u'@'))
        return QStringLiteral("./") + archive;
    return archive;
}

QStringList TPackerCommand::Arguments(const QString &archive) const
{
    QStringList arguments = Switches;
    arguments << (archive.isEmpty() ? Archive() : archive);
    if (!Patterns.isEmpty())
        arguments << QStringLiteral("-x") << Patterns;
    arguments << QStringLiteral("--");
    for (const QString &item : Items) {
        const QFileInfo info(item);
        const QString target = info.isSymLink() ? info.canonicalFilePath() : QString();
        arguments << (target.isEmpty() ? item : target);
    }
    return arguments;
}

QString TPackerCommand::CommandLineText(const QString &program) const
{
    QStringList words { shellQuoted(program) };
    for (const QString &argument : Arguments())
        words << shellQuoted(argument);
    return words.join(u' ');
}

QString TPackerCommand::ProblemBeforeStart() const
{
    if (!Refusal.isEmpty())
        return Refusal;
    for (const QString &item : Items) {
        if (!namesSomething(item))
            return QStringLiteral("\"%1\" does not exist").arg(item);
    }
    return {};
}
