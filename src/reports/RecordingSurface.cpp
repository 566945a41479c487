/*
 * Stores each primitive as one Op at the end of a list instead of drawing it. The public calls of
 * Surface hand over pen, fill and font by value of the moment, so a stored Op is unaffected when
 * the drawing state changes later. Coordinates stay in twips, unconverted, and text is measured
 * against a tiny image that serves only for its resolution.
 */
#include "RecordingSurface.h"

#include "SurfaceFont.h"

namespace reports {

namespace {
constexpr int dotsPerMeterAt96Dpi = 3780; // 96 / 0.0254, rounded
}

RecordingSurface::RecordingSurface(double widthTwips, double heightTwips)
    : m_width(widthTwips), m_height(heightTwips), m_metricDevice(1, 1, QImage::Format_RGB32)
{
    // A new QImage takes its resolution from the display; setting it keeps measured text
    // independent of the screen in use.
    m_metricDevice.setDotsPerMeterX(dotsPerMeterAt96Dpi);
    m_metricDevice.setDotsPerMeterY(dotsPerMeterAt96Dpi);
}

double RecordingSurface::measureWidth(const Font& font, const QString& text) const
{
    return textWidthTwips(font, text, m_metricDevice);
}

double RecordingSurface::measureHeight(const Font& font) const { return textHeightTwips(font, m_metricDevice); }

void RecordingSurface::drawText(double x, double y, const QString& text, const Font& font, QRgb colour)
{
    Op op;
    op.kind = Kind::Text;
    op.points = {QPointF(x, y)};
    op.text = text;
    op.font = font;
    op.colour = colour;
    m_ops.push_back(std::move(op));
}

void RecordingSurface::drawPolyline(std::span<const QPointF> points, const Pen& pen)
{
    Op op;
    op.kind = Kind::Polyline;
    // The span only borrows the caller's points, such as the local array in Surface::Line, so they
    // are copied.
    op.points.assign(points.begin(), points.end());
    op.colour = pen.colour;
    op.width = pen.width;
    m_ops.push_back(std::move(op));
}

void RecordingSurface::drawBox(const QRectF& rect, const Pen& pen, const Fill& fill)
{
    Op op;
    op.kind = Kind::Box;
    op.rect = rect;
    op.colour = pen.colour;
    op.width = pen.width;
    op.fill = fill;
    m_ops.push_back(std::move(op));
}

void RecordingSurface::drawCircle(const QPointF& centre, double radius, const Pen& pen, const Fill& fill)
{
    Op op;
    op.kind = Kind::Circle;
    op.points = {centre};
    op.radius = radius;
    op.colour = pen.colour;
    op.width = pen.width;
    op.fill = fill;
    m_ops.push_back(std::move(op));
}

void RecordingSurface::fillRect(const QRectF& rect, QRgb colour)
{
    Op op;
    op.kind = Kind::FillRect;
    op.rect = rect;
    op.colour = colour;
    m_ops.push_back(std::move(op));
}

} // namespace reports
