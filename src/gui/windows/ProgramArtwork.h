#pragma once

#include <QPixmap>
#include <QSize>

// The picture behind the about and contact windows: a dark blue ground with the program's name.
QPixmap ProgramArtwork(const QSize &size);
