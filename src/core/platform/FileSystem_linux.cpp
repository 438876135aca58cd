#include "FileSystem.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace Platform {

QString withTrailingDelimiter(const QString &directory)
{
    return directory.endsWith(u'/') ? directory : directory + u'/';
}

bool createExclusiveTemporaryFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Nothing else can open it exclusively by name while it exists; unlinking while open is
    // the nearest thing to delete-on-close.
    ::unlink(name.constData());
    ::close(fd);
    return true;
}

} // namespace Platform
