#include "GraphPicture.h"

#include <QPainter>

namespace reports {

GraphPicture::GraphPicture(QWidget* parent) : QWidget(parent), m_surface(QSize(1, 1)) {}

void GraphPicture::setPictureSize(QSize pixels)
{
    pixels = pixels.expandedTo(QSize(1, 1));
    if (pixels == size() && pixels == m_surface.image().size())
        return;
    // The image follows at once, not at the next resize event: a hidden window gets that event only
    // when it is shown, after the chart has been drawn.
    QWidget::resize(pixels);
    m_surface.resize(pixels);
    update();
}

void GraphPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_surface.image());
}

} // namespace reports
