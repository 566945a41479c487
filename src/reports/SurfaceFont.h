#pragma once

#include "Surface.h"

#include <QFont>

class QPaintDevice;

namespace reports {

/// The Qt font of a surface font. "Arial" is drawn with its metric-compatible face, Liberation Sans,
/// so that texts keep the widths the layouts were made for.
QFont qtFont(const Surface::Font& font);

/// Twips per device pixel of a paint device, horizontally and vertically.
double twipsPerPixelX(const QPaintDevice& device);
double twipsPerPixelY(const QPaintDevice& device);

/// Advance width of the text on the device, twips.
double textWidthTwips(const Surface::Font& font, const QString& text, const QPaintDevice& device);

/// Line height (ascent plus descent) of the font on the device, twips.
double textHeightTwips(const Surface::Font& font, const QPaintDevice& device);

} // namespace reports
