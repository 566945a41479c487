/*
 * Checks what the report code draws in three ways: by the position and operations of a recording
 * surface, by exact pixels of a rendered image, and by text extracted from a PDF page. The chart
 * tests share a fixture that fills one data table and draws through one Chart. After a draw, the
 * chart's layout, XPos and YPos give places in twips, which the tests convert to pixels before
 * reading the image. Drawing comes first because these places depend on the axis ranges passed to
 * DrawChart.
 */
#include "Chart.h"
#include "ChartColors.h"
#include "DayNumber.h"
#include "ImageSurface.h"
#include "PageFooter.h"
#include "PrinterPage.h"
#include "RecordingSurface.h"
#include "Shared.h"
#include "SurfaceFont.h"
#include "TestEnvironment.h"

#include <QFontInfo>
#include <QPrinter>
#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>

using namespace reports;

namespace {

TEST(SurfaceTest, PrintMovesToTheNextLineOrStaysAfterTheText)
{
    RecordingSurface surface(10000, 10000);
    surface.setCurrentX(500);
    surface.setCurrentY(700);
    // StayOnLine advances X by the text width and keeps Y at 700. The next Print ends the line, so
    // X returns to 0 and not to the 500 where the line began.
    surface.Print("Logger", LineEnd::StayOnLine);
    EXPECT_DOUBLE_EQ(surface.CurrentX(), 500 + surface.TextWidth("Logger"));
    EXPECT_DOUBLE_EQ(surface.CurrentY(), 700);
    surface.Print("Actual");
    EXPECT_DOUBLE_EQ(surface.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(surface.CurrentY(), 700 + surface.TextHeight("X"));
    surface.Print();
    EXPECT_DOUBLE_EQ(surface.CurrentY(), 700 + 2 * surface.TextHeight("X"));
    EXPECT_EQ(surface.ops().size(), 2u); // an empty line draws nothing

    // Height belongs to the font and not to the characters, which is why a blank line can advance
    // Y by a full line.
    EXPECT_DOUBLE_EQ(surface.TextHeight(""), surface.TextHeight("Wg|"));
    const double small = surface.TextHeight("X");
    surface.setFontSize(10);
    EXPECT_GT(surface.TextHeight("X"), small);
}

TEST(SurfaceTest, ArialIsDrawnWithItsMetricTwin)
{
    // QFontInfo reports the font actually matched, not the one asked for, so this needs Liberation
    // Sans on the machine. Its advance widths equal Arial's, which keeps text layout unchanged.
    EXPECT_EQ(QFontInfo(qtFont({"Arial", 8, false, false})).family(), "Liberation Sans");
}

// Holds a week of 200 points on a sine wave between 1 and 9, inside the drawn axis of 0 to 10,
// plus one extreme value that exercises clipping.
class ImageChartTest : public ::testing::Test {
protected:
    ImageChartTest()
    {
        for (int r = 1; r <= 200; ++r) {
            // 200 points span 199 steps, so row 1 falls on start and row 200 on start + 7.
            data.setCell(r, 0, start + (r - 1) * 7.0 / 199);
            data.setCell(r, 1, 5 + 4 * std::sin(r / 20.0));
        }
        data.setCell(100, 1, 1e12); // far above the axis
    }
    void draw(bool bPrint, Surface& surface)
    {
        chart.DrawChart(data, start, start + 7, 0, 10, "Mill Creek - Stage", "Project", "Date", "Feet", 1, 201,
                        bPrint, surface);
    }
    QRgb pixel(const ImageSurface& image, double xTwips, double yTwips) const
    {
        // An inch has 1440 twips, so at 96 dpi a pixel covers 15 twips and 3000 twips land on
        // pixel 200. The mask drops the alpha byte, so expected colours must be masked too.
        const double perPixel = 1440.0 / image.image().logicalDpiX();
        return image.image().pixel(int(xTwips / perPixel), int(yTwips / perPixel)) & 0xffffff;
    }

    // Members initialise in this order: start is ready before the constructor body fills data from
    // it, and shared exists before chart is built from it.
    const double start = text::dateSerial(2002, 3, 5);
    ChartData data{202, 2};
    Shared shared;
    Chart chart{shared};
};

TEST_F(ImageChartTest, PixelsShowLineFrameAndMasks)
{
    ImageSurface image(QSize(1600, 900));
    draw(false, image);
    const ChartLayout& l = chart.layout();
    const double perPixel = 1440.0 / image.image().logicalDpiX();

    // The line passes through the position of row 50.
    const double x = chart.XPos(*data.cell(50, 0));
    const double y = chart.YPos(*data.cell(50, 1));
    bool onLine = false;
    // Rounding may shift the line by a pixel or so; one exact colour match within two pixels above
    // or below is enough.
    for (int dy = -2; dy <= 2; ++dy)
        onLine |= pixel(image, x, y + dy * perPixel) == (ChartColors[1] & 0xffffff);
    EXPECT_TRUE(onLine);

    // The middle of the plot's bottom edge must be black, the colour of the frame.
    EXPECT_EQ(pixel(image, l.MarginLeft + l.PlotW / 2, l.MarginTop + l.PlotH), qRgb(0, 0, 0) & 0xffffff);
    // The steep rise towards the clamped value of row 100 leaves row 99 almost upright and is cut off
    // at the top of the plot area.
    const double spikeX = chart.XPos(*data.cell(99, 0));
    // Halfway up the top margin the image must be white again, although the line heads for a value
    // far above the axis.
    EXPECT_EQ(pixel(image, spikeX, l.MarginTop / 2), 0xffffffu);
    bool spikeInside = false;
    for (int dx = -2; dx <= 2; ++dx)
        spikeInside |= pixel(image, spikeX + dx * perPixel, l.MarginTop + 5 * perPixel) == (ChartColors[1] & 0xffffff);
    EXPECT_TRUE(spikeInside);

    // A copy taken before a redraw keeps its picture.
    const QImage copy = image.image();
    // With an ordinary value in row 100 the spike disappears, so the new picture must differ from
    // the copy. If the redraw painted into pixels shared with the copy, both would be equal.
    data.setCell(100, 1, 5);
    draw(false, image);
    EXPECT_NE(copy, image.image());
}

// The widths of the runs of a strip colour along a row or a column of the image.
std::vector<int> runWidths(const QImage& image, int at, bool alongRow, QRgb colour)
{
    std::vector<int> widths;
    int run = 0;
    const int length = alongRow ? image.width() : image.height();
    // The loop goes one step past the end, where inRun is false, so a run touching the last pixel
    // is still stored. Two matching pixels, a gap and one more match give {2, 1}.
    for (int i = 0; i <= length; ++i) {
        const bool inRun =
            i < length && (image.pixel(alongRow ? i : at, alongRow ? at : i) & 0xffffff) == (colour & 0xffffff);
        if (inRun) {
            ++run;
        } else if (run > 0) {
            widths.push_back(run);
            run = 0;
        }
    }
    return widths;
}

TEST_F(ImageChartTest, GridStripsAreWholePixelsOfOneWidth)
{
    // 20 twips are 1.33 pixels here: every strip must come out one pixel, never one or two by position.
    ImageSurface image(QSize(1283, 771));
    chart.DrawChart(ChartData(2, 2), start, start + 7, 0, 10, "", "", "", "", 1, 1, false, image);
    const double perPixel = 1440.0 / image.image().logicalDpiX();
    // At 96 dpi, 20 / 15 = 1.33 rounds to 1; the lower bound of 1 keeps a strip visible at coarser
    // scales.
    const int expected = std::max(1, int(std::lround(StripThickness / perPixel)));
    // Between two horizontal strips for the vertical ones, between two vertical ones for the horizontal.
    const int row = int(chart.YPos(0.1) / perPixel);
    const int column = int(chart.XPos(start + 0.125) / perPixel);
    for (const QRgb colour : {MinorStripColor, MajorStripColor}) {
        const std::vector<int> vertical = runWidths(image.image(), row, true, colour);
        const std::vector<int> horizontal = runWidths(image.image(), column, false, colour);
        // The minimum counts matter because the width loops below would pass on an empty list.
        EXPECT_GE(vertical.size(), colour == MinorStripColor ? 20u : 6u);
        EXPECT_GE(horizontal.size(), colour == MinorStripColor ? 40u : 9u);
        for (const int w : vertical)
            EXPECT_EQ(w, expected) << "vertical strip";
        for (const int w : horizontal)
            EXPECT_EQ(w, expected) << "horizontal strip";
    }
}

TEST_F(ImageChartTest, PdfPageHoldsLabelsTitlesAndFooter)
{
    const QString pdf = testsupport::tempPath("chart.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(QPageLayout::Landscape);
    shared.IncludePoints = true;
    shared.StationName = "Mill Creek";
    {
        // The page lives in its own block, so it is ended and destroyed before the PDF is read.
        PrinterPage page(printer);
        draw(true, page);
        PrintFooter(page, shared);
        page.EndDoc();
    }
    QProcess tool;
    // Needs pdftotext on the path; the final "-" sends the text to standard output, where it is
    // read back.
    tool.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(tool.waitForFinished(30000));
    const QString text = QString::fromUtf8(tool.readAllStandardOutput());
    for (const char* expected : {"Mill Creek - Stage", "Project", "Measured Values", "3/5/02", "3/12/02", "10",
                                 "Date", "v2.02"})
        EXPECT_TRUE(text.contains(expected)) << expected;
}

} // namespace
