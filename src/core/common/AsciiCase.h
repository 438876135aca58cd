#pragma once

#include <QString>
#include <QStringView>

// File, section, key and caption names are compared folding only the letters A to Z,
// whatever the locale says about other letters.
namespace AsciiCase {

QString folded(QStringView text);
bool equal(QStringView a, QStringView b);

} // namespace AsciiCase
