#include "ImageSurface.h"

#include "Twips.h"

#include <QPainter>

namespace reports {

namespace {

QImage whiteImage(QSize pixels)
{
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // Font sizes in points and sizes in twips both follow the screen's logical resolution.
    const int dotsPerMeter = qRound(runtime::twipsToPixelsX(runtime::TwipsPerInch) / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

} // namespace

ImageSurface::ImageSurface(QSize pixels) : m_image(whiteImage(pixels)) {}

void ImageSurface::resize(QSize pixels) { m_image = whiteImage(pixels); }

void ImageSurface::paint(const std::function<void(QPainter&)>& draw)
{
    // A painter per call, so that a copy of the image taken in between (the clipboard) never changes.
    QPainter painter(&m_image);
    draw(painter);
}

} // namespace reports
