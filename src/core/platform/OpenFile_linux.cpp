// SPDX-License-Identifier: GPL-3.0-or-later
#include "OpenFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Platform {

namespace {

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The plain way, for file systems and kernels without copy_file_range between these two.
bool copyByReading(int from, int to, off_t offset, QString *error)
{
    // Left uninitialized because only the bytes pread has filled are written out.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::pread(from, buffer.data(), size_t(buffer.size()), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *error = errorText(errno);
            return false;
        }
        if (got == 0)
            return true;
        // write may take less than it is offered: with 1000 bytes read and 600 taken, the next
        // round sends the remaining 400. The source offset moves on only when the whole batch is
        // out.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer.constData() + done, size_t(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0) {
                *error = errorText(errno);
                return false;
            }
            done += put;
        }
        offset += got;
    }
}

} // namespace

OpenFile::~OpenFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// Leaves -1 behind, so the moved-from object's destructor does not close the descriptor that now
// belongs here.
OpenFile::OpenFile(OpenFile &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_error(std::move(other.m_error))
{
}

OpenFile &OpenFile::operator=(OpenFile &&other) noexcept
{
    // Without this check a self-move would close the very descriptor it is about to keep.
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_error = std::move(other.m_error);
    }
    return *this;
}

qint64 OpenFile::size() const
{
    struct stat info = {};
    return m_fd >= 0 && ::fstat(m_fd, &info) == 0 ? qint64(info.st_size) : -1;
}

QByteArray OpenFile::readAt(qint64 offset, qint64 length) const
{
    if (m_fd < 0 || offset < 0 || length <= 0)
        return {};
    QByteArray bytes(length, Qt::Uninitialized);
    qint64 done = 0;
    // Goes on after short reads until `length` is reached or the file ends: 100 bytes asked for at
    // offset 950 of a 1000-byte file give 50. An error drops what was read before it, so a partial
    // result means the end of the file.
    while (done < length) {
        const ssize_t got = ::pread(m_fd, bytes.data() + done, size_t(length - done), off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {};
        if (got == 0)
            break;
        done += got;
    }
    bytes.truncate(done);
    return bytes;
}

bool OpenFile::writeAt(qint64 offset, const QByteArray &bytes) const
{
    qint64 done = 0;
    // An invalid file skips the loop and returns false at the end, while empty `bytes` on a valid
    // one succeed. A write that takes nothing counts as failure, since repeating it might never
    // finish.
    while (m_fd >= 0 && done < bytes.size()) {
        const ssize_t put = ::pwrite(m_fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(offset + done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += put;
    }
    return m_fd >= 0;
}

bool OpenFile::copyFrom(const OpenFile &from, QString *error) const
{
    off_t offset = 0;
    for (;;) {
        // The kernel advances `offset` itself and leaves the source's own file position alone; the
        // null makes the target use and move its position. One call copies at most 1 GiB, so the
        // loop runs until 0 reports the end of the source. When the fallback takes over, `offset`
        // already counts what has been copied, and reading resumes there without repeating or
        // skipping bytes.
        const ssize_t copied = ::copy_file_range(from.m_fd, &offset, m_fd, nullptr, size_t(1) << 30, 0);
        if (copied > 0)
            continue;
        if (copied == 0)
            return true;
        if (errno == EINTR)
            continue;
        // Across file systems on older kernels, or where the file systems do not offer it.
        if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)
            return copyByReading(from.m_fd, m_fd, offset, error);
        *error = errorText(errno);
        return false;
    }
}

} // namespace Platform
