#pragma once

#include "Surface.h"

#include <QImage>
#include <QRectF>

#include <vector>

namespace reports {

/// A surface that draws nothing and keeps every primitive in order, for tests. Text is measured as on
/// a screen of 96 dots per inch.
class RecordingSurface : public Surface {
public:
    enum class Kind { Text, Polyline, Box, Circle, FillRect };

    struct Op {
        Kind kind = Kind::Text;
        std::vector<QPointF> points; ///< Polyline: its points; Circle: the centre; Text: the top left
        QRectF rect;                 ///< Box and FillRect
        double radius = 0;
        QString text;
        Font font{};
        QRgb colour = 0; ///< outline, text or strip colour
        int width = 0;   ///< line width, device pixels
        Fill fill{};
    };

    RecordingSurface(double widthTwips, double heightTwips);

    double ScaleWidth() const override { return m_width; }
    double ScaleHeight() const override { return m_height; }

    const std::vector<Op>& ops() const { return m_ops; }
    void clearOps() { m_ops.clear(); }

protected:
    double measureWidth(const Font& font, const QString& text) const override;
    double measureHeight(const Font& font) const override;
    void drawText(double x, double y, const QString& text, const Font& font, QRgb colour) override;
    void drawPolyline(std::span<const QPointF> points, const Pen& pen) override;
    void drawBox(const QRectF& rect, const Pen& pen, const Fill& fill) override;
    void drawCircle(const QPointF& centre, double radius, const Pen& pen, const Fill& fill) override;
    void fillRect(const QRectF& rect, QRgb colour) override;

private:
    double m_width;
    double m_height;
    QImage m_metricDevice;
    std::vector<Op> m_ops;
};

} // namespace reports
