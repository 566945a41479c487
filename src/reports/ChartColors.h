#pragma once

#include <QRgb>

#include <array>

namespace reports {

/// The series palette, indexes 1 to 7 (0 is not used); 7 also draws the measured points.
inline constexpr std::array<QRgb, 8> ChartColors{
    qRgb(0, 0, 0),       qRgb(0, 0, 225),     qRgb(0, 128, 255), qRgb(0, 140, 0),
    qRgb(255, 128, 0),   qRgb(200, 200, 200), qRgb(235, 235, 235), qRgb(0, 0, 0),
};

/// Grid strips: major and minor lines of both axes.
inline constexpr QRgb MajorStripColor = qRgb(195, 195, 195);
inline constexpr QRgb MinorStripColor = qRgb(225, 225, 225);

/// Thickness of every grid strip, twips.
inline constexpr double StripThickness = 20;

} // namespace reports
