/*
 * Paints the program's icon in code: each size gets its own tile, with corners and letter in
 * proportion to it, so the listed sizes need no scaling.
 */
#include "shell/qt/app_icon.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap Tile(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, size);
    fill.setColorAt(0, QColor(76, 145, 65));
    fill.setColorAt(1, QColor(38, 94, 44));
    QPainterPath tile;
    // Inset by half a pixel on each side: at size 16 the tile spans 0.5 to 15.5, with a corner
    // radius of 2.88.
    tile.addRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size * 0.18, size * 0.18);
    p.fillPath(tile, fill);
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(static_cast<int>(size * 0.7));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, "K");
    return pixmap;
}

}  // namespace

QIcon KestrovaIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(Tile(size));
    return icon;
}
