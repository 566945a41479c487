/*
 * Checks that twips and pixels convert with rounding to the nearest pixel, and that widgets are
 * placed by the same rule.
 */
#include "Twips.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace runtime;

// The offscreen screen has a logical DPI of 96: 15 twips a pixel.
TEST(Twips, ConvertAtFifteenTwipsPerPixel)
{
    EXPECT_EQ(twipsToPixelsX(1440), 96);
    EXPECT_EQ(twipsToPixelsY(1440), 96);
    // 7/15 is 0.47 and gives 0, 8/15 is 0.53 and gives 1; -2200/15 is -146.67, where truncation
    // would give -146.
    EXPECT_EQ(twipsToPixelsX(7), 0);
    EXPECT_EQ(twipsToPixelsX(8), 1);
    EXPECT_EQ(twipsToPixelsY(-2200), -147);
    EXPECT_EQ(pixelsToTwipsX(1), 15);
    EXPECT_EQ(pixelsToTwipsY(-10), -150);
}

TEST(Twips, PixelsSurviveARoundTrip)
{
    for (int pixels = -50; pixels <= 3000; ++pixels) {
        SCOPED_TRACE(pixels);
        ASSERT_EQ(twipsToPixelsX(pixelsToTwipsX(pixels)), pixels);
        ASSERT_EQ(twipsToPixelsY(pixelsToTwipsY(pixels)), pixels);
    }
}

TEST(Twips, PlacesAWidgetWithinItsParent)
{
    QWidget parent;
    QWidget child(&parent);
    placeTwips(&child, 120, 960, 4335, 5415);
    EXPECT_EQ(child.geometry(), QRect(8, 64, 289, 361));
    EXPECT_EQ(twipsRect(120, 960, 4335, 5415), child.geometry());
}
