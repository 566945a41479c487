/*
 * Translates the public drawing calls into the primitives of the implementations, passing along
 * the font, colours, line width and fill in force.
 */
#include "Surface.h"

#include <QRectF>

namespace reports {

void Surface::Cls()
{
    fillRect(QRectF(0, 0, ScaleWidth(), ScaleHeight()), m_backColor);
    m_currentX = 0;
    m_currentY = 0;
}

double Surface::TextWidth(const QString& text) const { return measureWidth(font(), text); }

double Surface::TextHeight(const QString&) const { return measureHeight(font()); }

void Surface::Print(const QString& text, LineEnd end)
{
    // An empty text draws nothing but still moves the position, so Print() alone gives a blank
    // line.
    if (!text.isEmpty())
        drawText(m_currentX, m_currentY, text, font(), m_foreColor);
    if (end == LineEnd::StayOnLine) {
        m_currentX += TextWidth(text);
    } else {
        m_currentX = 0;
        m_currentY += TextHeight(text);
    }
}

void Surface::Line(double x1, double y1, double x2, double y2)
{
    const QPointF points[2] = {{x1, y1}, {x2, y2}};
    drawPolyline(points, pen());
}

void Surface::Polyline(std::span<const QPointF> points)
{
    // Fewer than two points make no segment, so the implementations never receive such a list from
    // here.
    if (points.size() >= 2)
        drawPolyline(points, pen());
}

void Surface::Box(double x1, double y1, double x2, double y2)
{
    // Corners may come in either order: (300, 200) and (100, 50) become left 100, top 50, width
    // 200, height 150.
    drawBox(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), pen(), fill());
}

void Surface::Circle(double cx, double cy, double radius)
{
    drawCircle(QPointF(cx, cy), radius, pen(), fill());
}

void Surface::FillRect(double left, double top, double width, double height, QRgb colour)
{
    fillRect(QRectF(left, top, width, height).normalized(), colour);
}

} // namespace reports
