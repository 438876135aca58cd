// SPDX-License-Identifier: GPL-3.0-or-later
#include "TPackerLosses.h"

#include "StatusTexts.h"

#include "core/platform/SourcePaths.h"

#include <QFile>

namespace {

// zip's name for a source path: without leading "/", "./" and "../".
QByteArray entryName(QByteArray path)
{
    // One removal can bare another prefix, so the path is tested again until none is left: "/../a"
    // becomes "../a", then "a".
    for (;;) {
        if (path.startsWith('/'))
            path.remove(0, 1);
        else if (path.startsWith("./"))
            path.remove(0, 2);
        else if (path.startsWith("../"))
            path.remove(0, 3);
        else
            return path;
    }
}

QString quoted(const QString &path)
{
    return u'"' + path + u'"';
}

// At most this many left-out paths are named in a status text; zip's output names them all.
constexpr int ListedSpecialFiles = 10;
} // namespace

TPackerLosses::TPackerLosses(const QList<QByteArray> &packedPaths)
{
    // Each path is a copy, because the slashes are cut off it. The "/" at the end is noted first,
    // as isFolderItem() needs it later.
    for (QByteArray path : packedPaths) {
        const bool asFolder = path.endsWith('/');
        // A lone "/" stays as it is; its entry name is then empty, which pathOf() takes as holding
        // every entry.
        while (path.size() > 1 && path.endsWith('/'))
            path.chop(1);
        m_items.append({ path, entryName(path), asFolder });
    }
}

void TPackerLosses::takeLine(QByteArrayView line)
{
    // The path is turned into the one on disk before the switch, since isSpecialFile() looks at
    // the file itself. A name no item holds stays as zip printed it.
    PackingProgram::Warning warning = PackingProgram::parseWarning(line);
    // zip names most paths as it stores them, without a leading "/".
    if (const QByteArray path = pathOf(warning.path); !path.isEmpty())
        warning.path = path;
    switch (warning.kind) {
    case PackingProgram::WarningKind::None:
        break;
    case PackingProgram::WarningKind::Special:
        // Not added to m_skippedOnPurpose, unlike a path found special after a failed open.
        m_special << QFile::decodeName(warning.path);
        return;
    case PackingProgram::WarningKind::NotOpened:
        // zip tries to open a socket like a file.
        if (Platform::isSpecialFile(warning.path)) {
            m_special << QFile::decodeName(warning.path);
            ++m_skippedOnPurpose;
            return;
        }
        lose(warning.path, PackingProgram::warningText(warning.kind));
        return;
    case PackingProgram::WarningKind::FileAndFolder:
        // A link to a folder given as that folder: its contents come, its own entry does not.
        if (isFolderItem(warning.path)) {
            ++m_skippedOnPurpose;
            return;
        }
        lose(warning.path, PackingProgram::warningText(warning.kind));
        return;
    case PackingProgram::WarningKind::NotMatched:
    case PackingProgram::WarningKind::NotRead:
        lose(warning.path, PackingProgram::warningText(warning.kind));
        return;
    }
    // A negative count means the line is not zip's count of skipped entries, so it may still name
    // an added folder.
    if (const int skipped = PackingProgram::skippedCount(line); skipped >= 0) {
        m_skipped = skipped;
        return;
    }
    // zip adds a folder it cannot list as an empty one, without a word.
    const QByteArray folder = PackingProgram::addedFolder(line);
    if (folder.isEmpty())
        return;
    const QByteArray path = pathOf(folder);
    if (!path.isEmpty() && !Platform::canListFolder(path))
        lose(path, StatusTexts::text(StatusTexts::FolderUnread));
}

void TPackerLosses::lose(const QByteArray &path, const QString &reason)
{
    // Only the first loss keeps its path and reason; later ones just raise the count that
    // lostText() tells.
    if (m_lostCount++ == 0) {
        m_firstLost = QFile::decodeName(path);
        m_firstReason = reason;
    }
}

QByteArray TPackerLosses::pathOf(const QByteArray &name) const
{
    if (name.isEmpty() || name.startsWith('/'))
        return name;
    const QByteArray bare = name.endsWith('/') ? name.chopped(1) : name;
    const Item *holder = nullptr;
    for (const Item &item : m_items) {
        // A longer name must go on with "/", so item "a/b" holds "a/b/c" but not "a/bc". The at()
        // stays in range because equal names were matched before it.
        const bool holds = item.name.isEmpty() || bare == item.name
            || (bare.startsWith(item.name) && bare.at(item.name.size()) == '/');
        // The longest name wins: with items "/a" and "/a/b", entry "a/b/c" belongs to "/a/b". On
        // equal length the earlier item stays.
        if (holds && (holder == nullptr || item.name.size() > holder->name.size()))
            holder = &item;
    }
    if (holder == nullptr)
        return {};
    if (holder->name.isEmpty())
        return holder->path == "." ? bare : holder->path + '/' + bare;
    // Item "/home/x" is named "home/x", so "home/x/y" gives "/home/x" plus "/y".
    return holder->path + bare.mid(holder->name.size());
}

bool TPackerLosses::isFolderItem(const QByteArray &name) const
{
    const QByteArray bare = name.endsWith('/') ? name.chopped(1) : name;
    for (const Item &item : m_items) {
        // The caller may pass a path already resolved by pathOf(), so it is reduced to an entry
        // name before comparing.
        if (item.asFolder && item.name == entryName(bare))
            return true;
    }
    return false;
}

std::pair<QString, TItemProcessingStatus> TPackerLosses::outcome(int exitStatus) const
{
    QStringList parts;
    TItemProcessingStatus code = pisFinished;
    const QString finished
        = StatusTexts::text(StatusTexts::Finished).arg(PackingProgram::exitStatusMessage(exitStatus));
    // Losses decide first, even at exit status 0: an unlisted folder is found here, not by zip.
    if (m_lostCount > 0) {
        code = pisError;
        parts << (exitStatus == 0 ? StatusTexts::text(StatusTexts::Failed) : finished) << lostText();
    } else if (exitStatus != 0 && m_skipped != m_skippedOnPurpose) {
        // zip skipped something it gave no word on that is read here.
        code = pisError;
        parts << finished;
    } else {
        // Also reached with a nonzero status when every skipped entry was meant to be: one socket
        // and one folder link against a count of 2. Without a count m_skipped stays -1 and never
        // matches. copyToRemote() cuts the status at this text's length, so it must come first.
        parts << StatusTexts::text(StatusTexts::Finished).arg(PackingProgram::exitStatusMessage(0));
    }
    if (!m_special.isEmpty())
        parts << specialText();
    return { StatusTexts::joined(parts.takeFirst(), parts), code };
}

QString TPackerLosses::nothingPacked(int exitStatus) const
{
    // For NothingToDo the caller replaces this opening text by its length, so it must stay the
    // first part.
    QStringList parts { exitStatus == PackingProgram::NothingToDo
            ? StatusTexts::text(StatusTexts::Finished).arg(PackingProgram::exitStatusMessage(exitStatus))
            : StatusTexts::text(StatusTexts::NothingPacked) };
    if (m_lostCount > 0)
        parts << lostText();
    if (!m_special.isEmpty())
        parts << specialText();
    return StatusTexts::joined(parts.takeFirst(), parts);
}

QString TPackerLosses::lostText() const
{
    if (m_lostCount == 0)
        return {};
    // Path and reason go in with one arg() call, so a "%1" in a file name is not taken for a
    // placeholder.
    return m_lostCount == 1
        ? StatusTexts::text(StatusTexts::OneLost).arg(quoted(m_firstLost), m_firstReason)
        : StatusTexts::text(StatusTexts::SomeLost).arg(m_lostCount).arg(quoted(m_firstLost), m_firstReason);
}

QString TPackerLosses::specialText() const
{
    if (m_special.isEmpty())
        return {};
    QStringList listed;
    // first() must not be asked for more than the list holds. Of 12 paths, 10 are named and
    // AndMore tells 2.
    for (const QString &path : m_special.first(std::min<qsizetype>(m_special.size(), ListedSpecialFiles)))
        listed << quoted(path);
    if (m_special.size() > ListedSpecialFiles)
        listed << StatusTexts::text(StatusTexts::AndMore).arg(m_special.size() - ListedSpecialFiles);
    if (m_special.size() == 1)
        return StatusTexts::text(StatusTexts::OneSpecial).arg(listed.join(QStringLiteral(", ")));
    return StatusTexts::text(StatusTexts::SomeSpecial).arg(m_special.size()).arg(listed.join(QStringLiteral(", ")));
}
