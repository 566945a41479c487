#pragma once

#include "Surface.h"

#include <QSizeF>

#include <functional>

class QPainter;
class QPaintDevice;

namespace reports {

/// A surface that draws with QPainter on a paint device, converting twips to the device's pixels.
class PainterSurface : public Surface {
public:
    double ScaleWidth() const override;
    double ScaleHeight() const override;

protected:
    /// The device that is measured and drawn on, and the drawable area's size in device pixels.
    virtual const QPaintDevice& device() const = 0;
    virtual QSizeF deviceSize() const = 0;
    /// Runs the drawing with a painter on the device whose coordinates are device pixels from the
    /// top left corner of the drawable area.
    virtual void paint(const std::function<void(QPainter&)>& draw) = 0;
    /// Device pixels drawn for one pixel of line width.
    virtual double lineWidthScale() const { return 1; }

    double measureWidth(const Font& font, const QString& text) const override;
    double measureHeight(const Font& font) const override;
    void drawText(double x, double y, const QString& text, const Font& font, QRgb colour) override;
    void drawPolyline(std::span<const QPointF> points, const Pen& pen) override;
    void drawBox(const QRectF& rect, const Pen& pen, const Fill& fill) override;
    void drawCircle(const QPointF& centre, double radius, const Pen& pen, const Fill& fill) override;
    void fillRect(const QRectF& rect, QRgb colour) override;

private:
    QPointF toDevice(const QPointF& twips) const;
    QRectF toDevice(const QRectF& twips) const;
};

} // namespace reports
