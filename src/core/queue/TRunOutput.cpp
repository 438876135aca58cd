// SPDX-License-Identifier: GPL-3.0-or-later
#include "TRunOutput.h"

#include <algorithm>

void TRunOutput::append(QByteArrayView text)
{
    m_text.append(text);
    if (m_text.size() < m_trimAt)
        return;
    // In place: the buffer's room is used again rather than a new one filled.
    m_text.remove(0, lastLinesStart(m_text, MaxLines));
    m_trimAt = std::max(m_trimAt, 2 * m_text.size());
}

QByteArray TRunOutput::text() const
{
    return lastLines(m_text, MaxLines);
}
