#pragma once

#include "ImageSurface.h"

#include <QWidget>

namespace reports {

/// The graph windows' picture box: a widget that shows its persistent image, on which the chart is
/// drawn. The image keeps the last drawing until the picture changes size.
class GraphPicture : public QWidget {
    Q_OBJECT

public:
    explicit GraphPicture(QWidget* parent = nullptr);

    /// Gives the picture a new size in pixels; a new size starts a white image.
    void setPictureSize(QSize pixels);

    Surface& surface() { return m_surface; }
    const QImage& image() const { return m_surface.image(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ImageSurface m_surface;
};

} // namespace reports
