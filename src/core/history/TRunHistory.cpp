// SPDX-License-Identifier: GPL-3.0-or-later
#include "TRunHistory.h"

#include "core/common/StateFolder.h"
#include "core/platform/LockedFile.h"

#include <QFile>
#include <QSaveFile>

namespace {

constexpr qint64 ChunkBytes = 64 * 1024;

// Moves `file` to just after the first line break at or after `offset`: where the first
// whole line of the rest begins. False when there is none.
bool seekLineStart(QFile &file, qint64 offset)
{
    if (offset <= 0)
        return file.seek(0);
    if (!file.seek(offset - 1))
        return false;
    char c = 0;
    while (file.getChar(&c)) {
        if (c == '\n')
            return true;
    }
    return false;
}

} // namespace

QString TRunHistory::defaultFileName()
{
    return StateFolder::path() + QStringLiteral("history.jsonl");
}

TRunHistory::TRunHistory(const QString &fileName, const Limits &limits)
    : m_fileName(fileName)
    , m_limits(limits)
{
}

bool TRunHistory::append(const TRunRecord &record, QString *error) const
{
    Platform::FileLock lock(m_fileName + QStringLiteral(".lock"));
    if (!lock.lock(Platform::FileLock::Mode::Shared)) {
        *error = lock.errorString();
        return false;
    }
    const qint64 size = Platform::appendLine(m_fileName, record.toLine(), error);
    if (size < 0)
        return false;
    if (size <= m_limits.maxBytes)
        return true;
    // The record is in whatever follows: a file that could not be cut down now is tried
    // again by the next append.
    QString notTrimmed;
    if (lock.lock(Platform::FileLock::Mode::Exclusive))
        trim(&notTrimmed);
    return true;
}

bool TRunHistory::trim(QString *error) const
{
    QFile old(m_fileName);
    if (!old.open(QIODevice::ReadOnly)) {
        *error = old.errorString();
        return false;
    }
    // Another appender may have cut it down while this one waited for the lock.
    const qint64 size = old.size();
    if (size <= m_limits.maxBytes)
        return true;
    QSaveFile kept(m_fileName);
    if (!kept.open(QIODevice::WriteOnly)) {
        *error = kept.errorString();
        return false;
    }
    if (seekLineStart(old, size - m_limits.keepBytes)) {
        QByteArray chunk;
        while (!(chunk = old.read(ChunkBytes)).isEmpty()) {
            if (kept.write(chunk) != chunk.size())
                break;
        }
    }
    if (!kept.commit()) {
        *error = kept.errorString();
        return false;
    }
    return true;
}

TRunHistory::ReadCount TRunHistory::read(const std::function<void(const TRunRecord &)> &each) const
{
    ReadCount count;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return count;
    if (!seekLineStart(file, file.size() - m_limits.readBytes))
        return count;
    QByteArray line;
    // The current line has grown past what a record may be: the rest of it is passed over.
    bool overlong = false;
    const auto takeLine = [&] {
        if (overlong) {
            ++count.skipped;
        } else if (!line.isEmpty()) {
            if (const std::optional<TRunRecord> record = TRunRecord::fromLine(line)) {
                ++count.records;
                each(*record);
            } else {
                ++count.skipped;
            }
        }
        line.clear();
        overlong = false;
    };
    QByteArray chunk;
    while (!(chunk = file.read(ChunkBytes)).isEmpty()) {
        qsizetype from = 0;
        while (from < chunk.size()) {
            const qsizetype end = chunk.indexOf('\n', from);
            const qsizetype stop = end < 0 ? chunk.size() : end;
            if (!overlong) {
                if (line.size() + (stop - from) > TRunRecord::MaxLineBytes) {
                    overlong = true;
                    line.clear();
                } else {
                    line.append(chunk.constData() + from, stop - from);
                }
            }
            if (end < 0)
                break;
            takeLine();
            from = end + 1;
        }
    }
    // A last line without its end is being written, or was cut: either way not a record yet.
    if (overlong || !line.isEmpty())
        ++count.skipped;
    return count;
}
