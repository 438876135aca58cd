// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <utility>

namespace Platform {

// An open file, closed with the object. Opened through a DirectoryHandle, never by a path
// looked up again.
class OpenFile
{
public:
    OpenFile() = default;
    ~OpenFile();
    OpenFile(OpenFile &&other) noexcept;
    OpenFile &operator=(OpenFile &&other) noexcept;
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;

    bool isValid() const { return m_fd >= 0; }
    // Why it could not be opened, in the system's words.
    QString errorString() const { return m_error; }
    // The descriptor, for a child process that inherits it.
    int descriptor() const { return m_fd; }
    // -1 when it cannot be told.
    qint64 size() const;
    // Up to `length` bytes from `offset`; fewer at the end, none on an error.
    QByteArray readAt(qint64 offset, qint64 length) const;
    bool writeAt(qint64 offset, const QByteArray &bytes) const;
    // Appends every byte of `from`, from its start, copied inside the kernel (which shares
    // the blocks on file systems that can) or, where it cannot, read and written here.
    bool copyFrom(const OpenFile &from, QString *error) const;

private:
    friend class DirectoryHandle;
    explicit OpenFile(int fd, QString error = {})
        : m_fd(fd)
        , m_error(std::move(error))
    {
    }

    int m_fd = -1;
    QString m_error;
};

} // namespace Platform
