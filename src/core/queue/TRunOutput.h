// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The output of one run as kept for "Show output": the last MaxLines lines, whatever the
// run printed before them. Appending costs no scan of what is kept but now and then a trim,
// whose cost is spread over the bytes appended since the last one.
class TRunOutput
{
public:
    static constexpr int MaxLines = 10000;

    void append(QByteArrayView text);
    // At most the last MaxLines lines, as zip wrote them (UTF-8).
    QByteArray text() const;
    bool isEmpty() const { return m_text.isEmpty(); }

    // `text` (a QByteArray or a QString) without the lines before its last `lines` ones (a
    // last line without its line feed counts as one).
    template<typename Text> static Text lastLines(const Text &text, int lines)
    {
        const qsizetype start = lastLinesStart(text, lines);
        return start == 0 ? text : text.sliced(start);
    }
    // Where the last `lines` lines of `text` start.
    template<typename Text> static qsizetype lastLinesStart(const Text &text, int lines)
    {
        using Char = typename Text::value_type;
        // The last line's own end does not separate it from the one before.
        qsizetype position = text.endsWith(Char(u'\n')) ? text.size() - 1 : text.size();
        for (int seen = 0; seen < lines; ++seen) {
            if (position <= 0)
                return 0;
            position = text.lastIndexOf(Char(u'\n'), position - 1);
            if (position < 0)
                return 0;
        }
        return position + 1;
    }

private:
    QByteArray m_text;
    // The size at which the next trim happens.
    qsizetype m_trimAt = 1024 * 1024;
};
