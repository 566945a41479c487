/*
 * Checks the two-line page footer and the printer page it is drawn on. Exact positions and fonts
 * are read from a recording surface, while real PDF files, read back with pdftotext, show that the
 * same footer lands correctly on paper of either orientation and on several pages. Positions are
 * in twips, 1440 to the inch and 20 to the point, measured from the top of the page. A printed
 * page has to be closed with EndDoc() before its file is read.
 */
#include "AppInfo.h"
#include "DateWriting.h"
#include "DayNumber.h"
#include "PageFooter.h"
#include "PrinterPage.h"
#include "RecordingSurface.h"
#include "Shared.h"
#include "TestEnvironment.h"

#include <QDate>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace reports;
using Kind = RecordingSurface::Kind;

namespace {

QString today() { return text::shortDate(text::toDayNumber(QDate::currentDate())); }

QString secondLine() { return runtime::appInfo().title + " v2.02"; }

// The text of a PDF page, and the bottom of the page to the top of a word's box, in points.
QString pdfText(const QString& pdf, int page, const QStringList& extra = {})
{
    QProcess tool;
    // Giving the same number as first and last page limits the text to that page. The extra
    // options have to come before the file name, and "-" sends the result to standard output.
    tool.start("pdftotext", QStringList{"-f", QString::number(page), "-l", QString::number(page)} + extra +
                                QStringList{pdf, "-"});
    EXPECT_TRUE(tool.waitForFinished(30000));
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The surface is a Letter page, 8.5 x 1440 by 11 x 1440 twips. The first line starts 1508 above
// the bottom edge, at 15840 - 1508 = 14332, and the second follows one text height lower. Bold is
// switched on beforehand to show that the footer sets its own font and does not inherit the
// page's.
TEST(PageFooterTest, TwoItalicLinesAboveTheBottomEdge)
{
    Shared shared;
    shared.StationName = "Upper Weir";
    RecordingSurface page(12240, 15840);
    page.setFontBold(true);
    PrintFooter(page, shared);

    const auto& ops = page.ops();
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].text, "Upper Weir    " + today());
    EXPECT_EQ(ops[1].text, secondLine());
    EXPECT_EQ(ops[0].points[0], QPointF(1152, 15840 - 1508));
    EXPECT_DOUBLE_EQ(ops[1].points[0].x(), 1152);
    EXPECT_DOUBLE_EQ(ops[1].points[0].y(), 15840 - 1508 + page.TextHeight("X"));
    for (const auto& op : ops) {
        EXPECT_EQ(op.font.name, "Arial");
        EXPECT_EQ(op.font.size, 8);
        EXPECT_TRUE(op.font.italic);
        EXPECT_FALSE(op.font.bold);
    }
    // The position ends below the second line, so printing that follows must set its own place
    // first.
    EXPECT_DOUBLE_EQ(page.CurrentY(), 15840 - 1508 + 2 * page.TextHeight("X"));

    shared.StationName.clear();
    // Drops the earlier operations so that index 0 is the first line of the new footer. An empty
    // station name still leaves the four spaces in front of the date.
    page.clearOps();
    PrintFooter(page, shared);
    EXPECT_EQ(page.ops()[0].text, "    " + today());
}

class PrintedFooterTest : public ::testing::Test {
protected:
    PrintedFooterTest()
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        shared.StationName = "Mill Creek";
    }
    QPrinter printer{QPrinter::HighResolution};
    Shared shared;
};

TEST_F(PrintedFooterTest, LandscapePageTakesItsOwnHeight)
{
    const QString pdf = testsupport::tempPath("landscape.pdf");
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(QPageLayout::Landscape);
    PrinterPage page(printer);
    EXPECT_NEAR(page.ScaleHeight(), 8.5 * 1440, 1);
    PrintFooter(page, shared);
    page.EndDoc();

    const QString bbox = pdfText(pdf, 1, {"-bbox"});
    const QRegularExpressionMatch m =
        QRegularExpression(R"re(<page width="([\d.]+)" height="([\d.]+)")re").match(bbox);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_NEAR(m.captured(1).toDouble(), 792, 1); // landscape letter
    const QRegularExpressionMatch word = QRegularExpression(R"re(yMin="([\d.]+)"[^>]*>Mill<)re").match(bbox);
    ASSERT_TRUE(word.hasMatch());
    // Letter on its side is 612 points high and 1508 twips are 75.4 points, so the word should
    // begin near 536.6. The 3 points allow for the gap between the line's top and the word's box.
    EXPECT_NEAR(word.captured(1).toDouble(), 612 - 1508 / 20.0, 3);
}

TEST_F(PrintedFooterTest, EveryPageOfThreeCarriesBothLines)
{
    const QString pdf = testsupport::tempPath("three.pdf");
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(QPageLayout::Portrait);
    PrinterPage page(printer);
    for (int i = 1; i <= 3; ++i) {
        // The footer leaves the font italic and the position at the bottom of the page, so both
        // are set again for each body text.
        page.setFontItalic(false);
        page.setCurrentX(1152);
        page.setCurrentY(1008);
        page.Print(QString("Page body %1").arg(i));
        PrintFooter(page, shared);
        // A new page only between pages; one after the last footer would add an empty fourth page.
        if (i < 3)
            page.NewPage();
    }
    page.EndDoc();
    EXPECT_FALSE(page.printing());
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const QString text = pdfText(pdf, i);
        EXPECT_TRUE(text.contains(QString("Page body %1").arg(i)));
        // The number of spaces is left open because text extraction need not keep the four that
        // were printed. The date is escaped since its separators could have a meaning in a
        // pattern.
        EXPECT_TRUE(text.contains(QRegularExpression("Mill Creek +" + QRegularExpression::escape(today()))));
        EXPECT_TRUE(text.contains(secondLine()));
    }
    EXPECT_TRUE(pdfText(pdf, 4).isEmpty());
}

// The wider of the page margin and a quarter inch (360 twips) applies on each side. A margin of
// 3.53 mm is only about 200 twips, so 360 holds and the width is 15840 - 720 = 15120. At 30 mm,
// about 1701 twips, the margin itself counts and leaves about 12438.
TEST(PrinterPageTest, DrawableAreaLiesInsideTheMarginsAndAQuarterInch)
{
    const struct {
        double marginMm;
        double marginTwips;
        const char* name;
    } cases[] = {
        {0, 360, "noMargins"},
        {3.53, 360, "filePrinterMargins"},
        {30, 30 / 25.4 * 1440, "wideMargins"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setPageMargins(QMarginsF(c.marginMm, c.marginMm, c.marginMm, c.marginMm), QPageLayout::Millimeter);
        PrinterPage page(printer);
        page.setArea(PageArea::Drawable);
        EXPECT_NEAR(page.ScaleWidth(), 11 * 1440 - 2 * c.marginTwips, 2);
        EXPECT_NEAR(page.ScaleHeight(), 8.5 * 1440 - 2 * c.marginTwips, 2);
        // The rectangle is in printer dots, so dividing by the resolution and multiplying by 1440
        // brings it to twips.
        EXPECT_NEAR(page.drawableRect().left() * 1440 / printer.resolution(), c.marginTwips, 2);
        page.setArea(PageArea::Paper);
        EXPECT_NEAR(page.ScaleHeight(), 8.5 * 1440, 1);
    }
}

// Creating the page succeeds even though the folder does not exist; the error comes with the first
// output, when the document has to be started.
TEST(PrinterPageTest, UnwritableDocumentThrows)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(testsupport::tempPath("no-such-folder/out.pdf"));
    PrinterPage page(printer);
    EXPECT_THROW(page.Print("x"), std::runtime_error);
}

} // namespace
