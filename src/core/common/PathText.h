// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// `directory` ending in the path delimiter ("/"), as the program keeps folder names.
QString withTrailingDelimiter(const QString &directory);
