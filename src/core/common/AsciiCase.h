#pragma once

#include <QString>
#include <QStringView>

// File, section, key and caption names are compared folding only the letters A to Z,
// whatever the locale says about other letters.
namespace AsciiCase {

QString folded(QStringView text);
bool equalOfSameSize(QStringView a, QStringView b);
// Inline, because most names compared differ in length: a job file is read by looking for
// keys among the entries of each section.
inline bool equal(QStringView a, QStringView b)
{
    return a.size() == b.size() && equalOfSameSize(a, b);
}

} // namespace AsciiCase
