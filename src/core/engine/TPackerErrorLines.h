// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// zip's own words for why a run failed, gathered from its output line by line: its last
// "zip I/O error:" line, which carries the system's reason ("No space left on device"),
// else its last "zip error:" line. The exit status alone often names a later symptom.
class TPackerErrorLines
{
public:
    void takeLine(QByteArrayView line);
    // The reason as one line that shows every character, with `stagedArchive` (the path zip
    // was given) told as `archive`; "" when zip printed no error line.
    QString reason(const QByteArray &stagedArchive, const QString &archive) const;

private:
    QByteArray m_ioError;
    QByteArray m_error;
};
