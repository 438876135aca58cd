// SPDX-License-Identifier: GPL-3.0-or-later
#include "TPackerErrorLines.h"

#include "core/common/OneLineText.h"

#include <QFile>

void TPackerErrorLines::takeLine(QByteArrayView line)
{
    line = line.trimmed();
    if (line.startsWith("zip I/O error:"))
        m_ioError = line.toByteArray();
    else if (line.startsWith("zip error:"))
        m_error = line.toByteArray();
}

QString TPackerErrorLines::reason(const QByteArray &stagedArchive, const QString &archive) const
{
    QByteArray line = m_ioError.isEmpty() ? m_error : m_ioError;
    if (line.isEmpty())
        return {};
    if (!stagedArchive.isEmpty())
        line.replace(stagedArchive, QFile::encodeName(archive));
    // Names in it are bytes of the file system, decoded as zip's other lines are.
    return oneLineText(QFile::decodeName(line));
}
