#pragma once

#include <QRect>

class QWidget;

namespace runtime {

/// Twips per inch; screen sizes convert at the primary screen's logical DPI (96 gives 15 twips a pixel).
inline constexpr int TwipsPerInch = 1440;

int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);

/// A rectangle given in twips (left, top, width, height), in pixels.
QRect twipsRect(int left, int top, int width, int height);

/// Places a widget at a rectangle in twips within its parent.
void placeTwips(QWidget* widget, int left, int top, int width, int height);

} // namespace runtime
