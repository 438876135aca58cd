// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>

// The picture behind the about and contact windows: a dark blue ground, with the program's
// name centred in `nameArea` unless that is empty.
QPixmap programArtwork(const QSize &size, const QRect &nameArea);
