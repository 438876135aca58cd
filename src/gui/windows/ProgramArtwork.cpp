// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramArtwork.h"

#include <QLinearGradient>
#include <QPainter>

QPixmap programArtwork(const QSize &size, const QRect &nameArea)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, size.height());
    ground.setColorAt(0, QColor(28, 46, 84));
    ground.setColorAt(1, QColor(10, 16, 32));
    painter.fillRect(picture.rect(), ground);
    if (!nameArea.isEmpty()) {
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(40);
        painter.setFont(font);
        painter.setPen(QColor(255, 255, 255, 90));
        painter.drawText(nameArea, Qt::AlignCenter, QStringLiteral("Corvalent"));
    }
    painter.end();
    return picture;
}
