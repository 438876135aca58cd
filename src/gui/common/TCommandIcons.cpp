// SPDX-License-Identifier: GPL-3.0-or-later
#include "TCommandIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <iterator>

namespace {

// Supplies command icons, from the desktop theme when it can draw them and otherwise from badges
// painted here. For a badge, the picture is mapped to a colour and a glyph, painted at several
// sizes and gathered into one QIcon. commandIcon() chooses between theme and badge at the moment
// it is called, so the fallback theme must be set earlier to influence that choice. The popup
// images take the badges directly and never ask the theme.
struct Look
{
    QColor colour;
    QString glyph;
};

// One tinted badge per command; the glyph tells the commands of a colour apart.
Look lookOf(TCommandPicture picture)
{
    const QColor run(46, 139, 87), file(52, 101, 164), modify(196, 120, 24), danger(190, 40, 40), tools(95, 95, 110),
        help(117, 80, 123);
    // Without a default label, compilers can warn when a new picture is given no look.
    switch (picture) {
    case TCommandPicture::Run:
        return { run, QStringLiteral("\u25B6") };
    case TCommandPicture::Pause:
        return { run, QStringLiteral("\u2016") };
    case TCommandPicture::Stop:
        return { danger, QStringLiteral("\u25A0") };
    case TCommandPicture::NewFile:
        return { file, QStringLiteral("\u2731") };
    case TCommandPicture::OpenFile:
        return { file, QStringLiteral("\u2191") };
    case TCommandPicture::SaveFile:
        return { file, QStringLiteral("\u2193") };
    case TCommandPicture::SaveFileAs:
        return { file, QStringLiteral("\u21A7") };
    case TCommandPicture::CloseFile:
        return { file, QStringLiteral("\u2715") };
    case TCommandPicture::Exit:
        return { danger, QStringLiteral("\u279C") };
    case TCommandPicture::AddItem:
        return { modify, QStringLiteral("+") };
    case TCommandPicture::CopyItem:
        return { modify, QStringLiteral("\u2750") };
    case TCommandPicture::EditItem:
        return { modify, QStringLiteral("\u270E") };
    case TCommandPicture::DeleteItem:
        return { danger, QStringLiteral("\u2212") };
    case TCommandPicture::AddGroup:
        return { modify, QStringLiteral("\u2630") };
    case TCommandPicture::Drive:
        return { run, QStringLiteral("\u21E5") };
    case TCommandPicture::TotalBackup:
        return { run, QStringLiteral("\u21F6") };
    case TCommandPicture::Options:
        return { tools, QStringLiteral("\u2699") };
    case TCommandPicture::Donate:
        return { danger, QStringLiteral("\u2665") };
    case TCommandPicture::Help:
        return { help, QStringLiteral("?") };
    case TCommandPicture::Contact:
        return { help, QStringLiteral("@") };
    case TCommandPicture::About:
        return { help, QStringLiteral("i") };
    case TCommandPicture::Queue:
        return { run, QStringLiteral("\u2261") };
    case TCommandPicture::OpenFolder:
        return { file, QStringLiteral("\u2197") };
    case TCommandPicture::ClearRows:
        return { tools, QStringLiteral("\u2327") };
    }
    // Reached only by a value outside the enumeration; the colour sets it apart from Help's
    // question mark.
    return { tools, QStringLiteral("?") };
}

QPixmap paint(TCommandPicture picture, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined, and the area outside the rounded corners is never
    // painted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const Look look = lookOf(picture);
    // The half-pixel inset keeps the one-pixel outline inside the pixmap: at size 16 the edges lie
    // at 0.5 and 15.5, so the line covers 0 to 16.
    const QRectF badge(0.5, 0.5, size - 1.0, size - 1.0);
    QPainterPath path;
    path.addRoundedRect(badge, size / 5.0, size / 5.0);
    painter.fillPath(path, look.colour);
    painter.setPen(look.colour.darker(140));
    painter.drawPath(path);
    QFont font = painter.font();
    font.setBold(true);
    // Multiplying first matters in integer division: 16 gives 10 and 48 gives 32. The minimum of 8
    // takes effect only for sizes below 12.
    font.setPixelSize(qMax(8, size * 2 / 3));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(badge, Qt::AlignCenter, look.glyph);
    return pixmap;
}

} // namespace

QIcon bundledIcon(TCommandPicture picture)
{
    QIcon icon;
    // Each size is painted afresh, not scaled from another, which keeps outline and glyph sharp.
    for (const int size : { 16, 24, 32, 48 })
        icon.addPixmap(paint(picture, size));
    return icon;
}

QIcon commandIcon(const QString &themeName, TCommandPicture fallback)
{
    // A theme may list an icon it cannot draw here (a vector file without the plugin for
    // it), so the theme's icon only counts when it yields a picture.
    const QIcon themed = QIcon::fromTheme(themeName);
    // The trial at 32 pixels exposes an icon that is listed but yields no picture.
    if (!themed.isNull() && !themed.pixmap(32, 32).isNull())
        return themed;
    return bundledIcon(fallback);
}

QIcon popupMenuImage(int index)
{
    // The position in this array is the index callers pass, so reordering it changes their images.
    static const TCommandPicture images[]
        = { TCommandPicture::Queue, TCommandPicture::Run, TCommandPicture::DeleteItem, TCommandPicture::OpenFolder };
    if (index < 0 || index >= static_cast<int>(std::size(images)))
        return {};
    return bundledIcon(images[index]);
}

// Replaces only an empty or bare fallback; one already naming another theme is kept.
void useIconThemeFallback()
{
    // Without a desktop the platform names no theme, or only the bare base theme.
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}
