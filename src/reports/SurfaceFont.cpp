/*
 * Builds Qt fonts from surface fonts and measures text in twips. Both measuring functions take
 * metrics for the given device and scale them by that same device's resolution, so pixels and
 * twips per pixel must come from one device.
 */
#include "SurfaceFont.h"

#include <QFontMetricsF>
#include <QPaintDevice>

namespace reports {

namespace {
constexpr double twipsPerInch = 1440;
}

QFont qtFont(const Surface::Font& font)
{
    const bool arial = font.name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0;
    QFont result(arial ? QStringLiteral("Liberation Sans") : font.name);
    // Qt accepts only point sizes above zero, so a zero or negative size becomes 1.
    result.setPointSizeF(font.size > 0 ? font.size : 1);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    return result;
}

// At 96 dpi this is 1440 / 96 = 15, so a 40-pixel text measures 600 twips.
double twipsPerPixelX(const QPaintDevice& device) { return twipsPerInch / device.logicalDpiX(); }

double twipsPerPixelY(const QPaintDevice& device) { return twipsPerInch / device.logicalDpiY(); }

double textWidthTwips(const Surface::Font& font, const QString& text, const QPaintDevice& device)
{
    // QFontMetricsF takes a non-const device only to read its resolution.
    const QFontMetricsF metrics(qtFont(font), const_cast<QPaintDevice*>(&device));
    return metrics.horizontalAdvance(text) * twipsPerPixelX(device);
}

double textHeightTwips(const Surface::Font& font, const QPaintDevice& device)
{
    const QFontMetricsF metrics(qtFont(font), const_cast<QPaintDevice*>(&device));
    return metrics.height() * twipsPerPixelY(device);
}

} // namespace reports
