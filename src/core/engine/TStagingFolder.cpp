#include "TStagingFolder.h"

#include "core/common/RandomKey.h"
#include "core/platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

const QString prefix = QStringLiteral(".corvalent-staging-");

// The process id in a staging folder's name, or 0.
qint64 makerOf(const QString &name)
{
    const QStringView rest = QStringView(name).sliced(prefix.size());
    const qsizetype dash = rest.indexOf(u'-');
    return dash > 0 ? rest.first(dash).toLongLong() : 0;
}

} // namespace

TStagingFolder::TStagingFolder(const QString &destination)
    : m_destination(destination)
{
}

TStagingFolder::~TStagingFolder()
{
    remove();
}

bool TStagingFolder::prepare()
{
    if (!m_path.isEmpty()) {
        // Someone who may write to the destination could have put something else there.
        const QFileInfo folder(m_path);
        if (folder.isDir() && !folder.isSymLink() && folder.ownerId() == Platform::currentUserId())
            return true;
        m_path.clear();
    }
    removeStale(m_destination);
    const QString base = QDir(m_destination).filePath(prefix + QString::number(Platform::currentProcessId()) + u'-');
    for (int attempt = 0; attempt < 5; ++attempt) {
        const QString path = base + RandomKey(8);
        if (QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            m_path = path;
            return true;
        }
        if (!QFileInfo::exists(path))
            return false;
    }
    return false;
}

QString TStagingFolder::stagedArchive(quint64 run) const
{
    // Named by the run, not by the archive: two runs may make archives of the same name.
    return m_path + u'/' + QString::number(run) + QStringLiteral(".zip");
}

TStagingFolder::Move TStagingFolder::moveArchiveTo(quint64 run, const QString &finalPath, QString *error) const
{
    const QFileInfo staged(stagedArchive(run));
    if (!staged.isFile() || staged.isSymLink())
        return Move::NoArchive;
    switch (Platform::renameWithoutReplacing(staged.filePath(), finalPath, error)) {
    case Platform::RenameOutcome::Renamed:
        return Move::Moved;
    case Platform::RenameOutcome::TargetExists:
        return Move::NameTaken;
    case Platform::RenameOutcome::Failed:
        break;
    }
    return Move::Failed;
}

void TStagingFolder::discard(quint64 run) const
{
    if (!m_path.isEmpty())
        QFile::remove(stagedArchive(run));
}

void TStagingFolder::remove()
{
    if (m_path.isEmpty())
        return;
    QDir(m_path).removeRecursively();
    m_path.clear();
}

void TStagingFolder::removeStale(const QString &destination)
{
    // Once per destination while the program runs: this process's own folders go when its
    // engine is idle, so a second look would find nothing new, and jobs queued one at a
    // time would each list the destination again.
    static QSet<QString> swept;
    if (swept.contains(destination))
        return;
    swept.insert(destination);
    const QFileInfoList folders
        = QDir(destination)
              .entryInfoList({ prefix + u'*' }, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo &folder : folders) {
        if (folder.ownerId() != Platform::currentUserId())
            continue;
        const qint64 maker = makerOf(folder.fileName());
        if (maker > 0 && !Platform::processExists(maker))
            QDir(folder.filePath()).removeRecursively();
    }
}
