#pragma once

#include "PainterSurface.h"

#include <QImage>

namespace reports {

/// The screen surface: a persistent white image at the screen's resolution. It is what a window shows
/// and what goes to the clipboard.
class ImageSurface : public PainterSurface {
public:
    /// An image of the given size in pixels, filled white.
    explicit ImageSurface(QSize pixels);

    /// Gives the image a new size in pixels; the drawing is lost, the new image is white.
    void resize(QSize pixels);
    const QImage& image() const { return m_image; }

protected:
    const QPaintDevice& device() const override { return m_image; }
    QSizeF deviceSize() const override { return m_image.size(); }
    void paint(const std::function<void(QPainter&)>& draw) override;

private:
    QImage m_image;
};

} // namespace reports
