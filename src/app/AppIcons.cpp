/*
 * Draws the toolbar and tree pictures in code, so no image files are needed. Each public function
 * passes a paint routine to one helper, which prepares a transparent 16 by 16 canvas with a thin
 * black pen and turns the result into an icon.
 */
#include "AppIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {

QIcon drawn(const std::function<void(QPainter&)>& paint)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Without antialiasing the one-pixel outlines stay sharp at this size.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    paint(p);
    p.end();
    return QIcon(pixmap);
}

} // namespace

QIcon newFileIcon()
{
    return drawn([](QPainter& p) {
        const QPolygon page{{3, 1}, {10, 1}, {13, 4}, {13, 14}, {3, 14}};
        p.setBrush(Qt::white);
        p.drawPolygon(page);
        p.drawPolyline(QPolygon{{10, 1}, {10, 4}, {13, 4}});
    });
}

QIcon openFileIcon()
{
    return drawn([](QPainter& p) {
        p.setBrush(QColor(0xE0, 0xB0, 0x30));
        p.drawPolygon(QPolygon{{1, 3}, {5, 3}, {6, 4}, {12, 4}, {12, 13}, {1, 13}});
        // Painted second, the front flap covers the lower part of the back; both share the bottom
        // edge from (1, 13) to (12, 13).
        p.setBrush(QColor(0xF8, 0xD8, 0x60));
        p.drawPolygon(QPolygon{{3, 7}, {15, 7}, {12, 13}, {1, 13}});
    });
}

QIcon saveFileIcon()
{
    return drawn([](QPainter& p) {
        p.setBrush(QColor(0x30, 0x50, 0xA0));
        // The outline ends one pixel beyond the given size, so 1 + 13 puts it on column and row
        // 14.
        p.drawRect(1, 1, 13, 13);
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 7, 5);
        p.setBrush(QColor(0xC0, 0xC0, 0xC0));
        p.drawRect(4, 9, 7, 5);
    });
}

QIcon stationNodeIcon()
{
    return drawn([](QPainter& p) {
        p.setBrush(QColor(0xB0, 0x50, 0x30));
        p.drawPolygon(QPolygon{{1, 7}, {8, 1}, {14, 7}});
        p.setBrush(QColor(0xE8, 0xE0, 0xC8));
        p.drawRect(3, 7, 9, 7);
        p.setBrush(QColor(0x30, 0x70, 0xD0));
        p.drawRect(6, 10, 3, 4);
    });
}

QIcon channelNodeIcon()
{
    return drawn([](QPainter& p) {
        p.drawPolyline(QPolygon{{1, 1}, {1, 14}, {14, 14}});
        p.setPen(QPen(QColor(0x00, 0x80, 0x00), 2));
        p.drawPolyline(QPolygon{{3, 11}, {6, 6}, {9, 9}, {13, 3}});
    });
}
