/*
 * Turns drawing calls in twips into QPainter calls in device pixels. A derived surface supplies
 * the device, its size and paint, which lends a painter to the given function. Each drawing method
 * converts its coordinates first, then sets pen, brush or font inside that function, so it relies
 * on no painter state from an earlier call. The functions capture local variables by reference, so
 * paint must run them before it returns.
 */
#include "PainterSurface.h"

#include "SurfaceFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <vector>

namespace reports {

namespace {

QPen qtPen(const Surface::Pen& pen, double scale, Qt::PenJoinStyle join)
{
    // Pen widths are not twips: they are multiplied by the surface's line width scale, not
    // converted like coordinates.
    return QPen(QColor::fromRgb(pen.colour), pen.width * scale, Qt::SolidLine, Qt::RoundCap, join);
}

QBrush qtBrush(const Surface::Fill& fill)
{
    return fill.filled ? QBrush(QColor::fromRgb(fill.colour)) : QBrush(Qt::NoBrush);
}

} // namespace

double PainterSurface::ScaleWidth() const { return deviceSize().width() * twipsPerPixelX(device()); }

double PainterSurface::ScaleHeight() const { return deviceSize().height() * twipsPerPixelY(device()); }

QPointF PainterSurface::toDevice(const QPointF& twips) const
{
    // At 15 twips per pixel, 300 twips become 20 pixels; the two directions are converted apart
    // because their resolutions may differ.
    return {twips.x() / twipsPerPixelX(device()), twips.y() / twipsPerPixelY(device())};
}

QRectF PainterSurface::toDevice(const QRectF& twips) const
{
    return {toDevice(twips.topLeft()), toDevice(twips.bottomRight())};
}

double PainterSurface::measureWidth(const Font& font, const QString& text) const
{
    return textWidthTwips(font, text, device());
}

double PainterSurface::measureHeight(const Font& font) const { return textHeightTwips(font, device()); }

void PainterSurface::drawText(double x, double y, const QString& text, const Font& font, QRgb colour)
{
    const QPointF topLeft = toDevice(QPointF(x, y));
    paint([&](QPainter& painter) {
        painter.setFont(qtFont(font));
        painter.setPen(QColor::fromRgb(colour));
        const QFontMetricsF metrics(painter.font(), painter.device());
        // Qt places text by its baseline while y is the top of the line, so the ascent is added.
        // The metrics are taken for the painter's own device, since the ascent in pixels depends
        // on its resolution.
        painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
    });
}

void PainterSurface::drawPolyline(std::span<const QPointF> points, const Pen& pen)
{
    const double sx = twipsPerPixelX(device());
    const double sy = twipsPerPixelY(device());
    std::vector<QPointF> devicePoints;
    devicePoints.reserve(points.size());
    for (const QPointF& p : points)
        devicePoints.emplace_back(p.x() / sx, p.y() / sy);
    paint([&](QPainter& painter) {
        // Round joins keep sharp turns of a line from growing long spikes; boxes use mitred joins
        // for square corners.
        painter.setPen(qtPen(pen, lineWidthScale(), Qt::RoundJoin));
        painter.drawPolyline(devicePoints.data(), static_cast<int>(devicePoints.size()));
    });
}

void PainterSurface::drawBox(const QRectF& rect, const Pen& pen, const Fill& fill)
{
    const QRectF deviceRect = toDevice(rect);
    paint([&](QPainter& painter) {
        painter.setPen(qtPen(pen, lineWidthScale(), Qt::MiterJoin));
        // An unfilled box sets NoBrush, so what lies inside it stays visible.
        painter.setBrush(qtBrush(fill));
        painter.drawRect(deviceRect);
    });
}

void PainterSurface::drawCircle(const QPointF& centre, double radius, const Pen& pen, const Fill& fill)
{
    const QPointF deviceCentre = toDevice(centre);
    // The horizontal scale serves both radii, so the shape is a circle in pixels.
    const double deviceRadius = radius / twipsPerPixelX(device());
    paint([&](QPainter& painter) {
        painter.setPen(qtPen(pen, lineWidthScale(), Qt::RoundJoin));
        painter.setBrush(qtBrush(fill));
        painter.drawEllipse(deviceCentre, deviceRadius, deviceRadius);
    });
}

void PainterSurface::fillRect(const QRectF& rect, QRgb colour)
{
    // Whole device pixels, at least one each way, the size rounded apart from the corner: strips of
    // one thickness keep one width wherever they fall, so the grid keeps its pattern.
    const QRectF r = toDevice(rect);
    // At 15 twips per pixel a 20-twip strip is 1.33 pixels and becomes 1. Rounding both edges
    // instead would make it 2 wide from 10.4 to 11.73, but 1 from 10 to 11.33. The minimum of 1
    // keeps thin strips from vanishing.
    const QRect pixels(qRound(r.left()), qRound(r.top()), std::max(1, qRound(r.width())),
                       std::max(1, qRound(r.height())));
    paint([&](QPainter& painter) { painter.fillRect(pixels, QColor::fromRgb(colour)); });
}

} // namespace reports
