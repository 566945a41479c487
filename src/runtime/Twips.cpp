/*
 * Converts between twips and pixels, asking the primary screen for its logical DPI on every call
 * and for each axis separately. A later DPI change therefore affects new conversions, not widgets
 * already placed.
 */
#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace runtime {

namespace {

// Without a screen (a console tool) the conversion still has to work; 96 is the usual logical DPI.
constexpr double FallbackDpi = 96.0;

double dpiX()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : FallbackDpi;
}

double dpiY()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : FallbackDpi;
}

int roundToInt(double value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace

int twipsToPixelsX(int twips) { return roundToInt(twips * dpiX() / TwipsPerInch); }
int twipsToPixelsY(int twips) { return roundToInt(twips * dpiY() / TwipsPerInch); }
int pixelsToTwipsX(int pixels) { return roundToInt(pixels * TwipsPerInch / dpiX()); }
int pixelsToTwipsY(int pixels) { return roundToInt(pixels * TwipsPerInch / dpiY()); }

QRect twipsRect(int left, int top, int width, int height)
{
    // Each value is rounded on its own, so edges can differ by a pixel: at 96 DPI, left 100 and
    // width 100 give 7 + 7 = 14, while 200 converts to 13.
    return {twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height)};
}

void placeTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsRect(left, top, width, height));
}

} // namespace runtime
