// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

namespace Platform {

// An advisory lock (flock) on a file of its own that every program of this user takes before
// it appends to or rewrites the file it guards: appends may go on side by side (shared), a
// rewrite waits for them and keeps them out (exclusive). The lock file is never replaced, so
// all of them always lock the same one; the lock goes with the object.
class FileLock
{
public:
    enum class Mode { Shared, Exclusive };

    // Opens `lockFile`, made owner-only when missing; a link there is not followed.
    explicit FileLock(const QString &lockFile);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Waits for the lock in `mode`; a lock held already changes its mode (not atomically:
    // another program may take it in between). False with errorString() when the file could
    // not be opened or locked.
    bool lock(Mode mode);
    QString errorString() const { return m_error; }

private:
    int m_fd = -1;
    QString m_error;
};

// Appends `line` with one write() at the end of `fileName` (made owner-only when missing; a
// link there is not followed), so that two programs appending at once never mix their lines.
// A file whose last line was left without its end (a write cut short) gets a line break
// first, so the new line stays whole. Returns the file's size after the write, or -1 with
// `error`.
qint64 appendLine(const QString &fileName, QByteArrayView line, QString *error);

} // namespace Platform
