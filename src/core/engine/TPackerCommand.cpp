#include "TPackerCommand.h"

#include "CommandLineText.h"
#include "PackingProgram.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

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

QStringList TPackerCommand::Arguments(const QString &archive) const
{
    QStringList arguments = Switches;
    arguments << (archive.isEmpty() ? Archive : archive);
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

QString TPackerCommand::CommandLineText() const
{
    QStringList words { PackingProgram::FileName() };
    for (const QString &argument : Arguments())
        words << CommandLineText::shellQuoted(argument);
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
