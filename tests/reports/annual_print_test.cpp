/*
 * Tests the printed annual table at two levels. The page tests draw on a RecordingSurface, which
 * keeps each text with its position and font, and check the layout in twips. The window tests load
 * frmAnnualT from records, trigger its print menu and read the resulting PDF back with outside
 * tools. There the script's answers to the dialogs must be set before the menu is triggered,
 * because the dialogs open during that call. The settings dialog is also tested alone, through the
 * switches it leaves in the shared state.
 */
#include "TablesFixture.h"

#include "AnnualTablePrint.h"
#include "PdfWords.h"
#include "RecordingSurface.h"
#include "TestEnvironment.h"
#include "frmAnnualT.h"
#include "frmAnnualTPrint.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

using namespace reports;
using Op = RecordingSurface::Op;

namespace {

// There are 1440 twips to the inch: 11 x 1440 = 15840 and 8.5 x 1440 = 12240.
constexpr double W = 15840; // a landscape Letter page, twips
constexpr double H = 12240;

// Row 1 holds the headings and column 1 the row labels. The heading "Total" and the label "Total
// (x1)" differ, so a search for the exact text tells them apart.
AnnualPage samplePage()
{
    AnnualPage page{"Mill Creek - Daily Mean Stage (ft)", "Jan-2002 to Dec-2002", "3.00 ft on Mar 5, 2002", {}};
    page.cells[1][2] = "Jan";
    page.cells[1][14] = "Total";
    page.cells[2][1] = "1";
    page.cells[2][2] = "1,234.50";
    page.cells[36][1] = "Max";
    page.cells[37][1] = "Total (x1)";
    page.cells[37][14] = "123,456.78";
    return page;
}

// Returns the first op whose text matches exactly, or null if there is none. The pointer leads
// into the given vector, so it is valid only as long as that vector lives unchanged.
const Op* find(const std::vector<Op>& ops, const QString& text)
{
    for (const Op& op : ops)
        if (op.text == text)
            return &op;
    return nullptr;
}

TEST(AnnualPrintTest, PageCarriesTitlesPeakAndColumnsEndingAtOneX)
{
    RecordingSurface page(W, H);
    Shared shared;
    printAnnualPage(page, samplePage(), {.totals = true, .peak = true}, shared);
    const auto& ops = page.ops();

    ASSERT_GE(ops.size(), 3u);
    // The checks by index rest on the drawing order: title, period, then the peak line.
    EXPECT_EQ(ops[0].text, "Mill Creek - Daily Mean Stage (ft)");
    EXPECT_EQ(ops[0].points[0], QPointF(1152, 1008));
    EXPECT_EQ(ops[0].font.size, 10);
    EXPECT_FALSE(ops[0].font.bold);
    EXPECT_EQ(ops[1].text, "Jan-2002 to Dec-2002");
    EXPECT_EQ(ops[1].points[0].x(), 1152);
    EXPECT_GT(ops[1].points[0].y(), 1008);
    EXPECT_EQ(ops[2].text, "Instantaneous Peak: 3.00 ft on Mar 5, 2002");
    EXPECT_EQ(ops[2].points[0], QPointF(1152, 1608));
    EXPECT_EQ(ops[2].font.size, 8);

    const Op* heading = find(ops, "Total");
    const Op* wide = find(ops, "123,456.78");
    const Op* day = find(ops, "1");
    const Op* value = find(ops, "1,234.50");
    ASSERT_TRUE(heading && wide && day && value);
    // Right-aligned texts start at different x positions, so their right ends are compared. The
    // width depends on the font set on the surface, so the op's own font is restored before
    // measuring.
    const auto right = [&](const Op* op) {
        page.setFontBold(op->font.bold);
        page.setFontSize(op->font.size);
        page.setFontItalic(op->font.italic);
        return op->points[0].x() + page.TextWidth(op->text);
    };
    // The last column ends at 15840 - 1472 = 14368. That is 13 column steps of 12216 / 13 = 939.7
    // twips to the right of 2152, where the column of day numbers ends.
    EXPECT_NEAR(right(heading), W - 1472, 1e-6);
    EXPECT_NEAR(right(wide), W - 1472, 1e-6);
    EXPECT_NEAR(right(day), 2152, 1e-6);
    // The heading row stands at 1808 and the last row at 12240 - 1808 = 10432, the same distance
    // from the top and the bottom of the page.
    EXPECT_EQ(heading->points[0].y(), 1808);
    EXPECT_NEAR(wide->points[0].y(), H - 1808, 1e-6);
    EXPECT_TRUE(heading->font.bold);
    EXPECT_TRUE(day->font.bold);
    EXPECT_FALSE(value->font.bold);
    EXPECT_TRUE(ops.back().font.italic); // the footer comes last
}

TEST(AnnualPrintTest, WithoutTotalsAndPeakTheTableKeepsItsPlace)
{
    RecordingSurface page(W, H);
    Shared shared;
    printAnnualPage(page, samplePage(), {}, shared);
    EXPECT_FALSE(find(page.ops(), "Instantaneous Peak: 3.00 ft on Mar 5, 2002"));
    EXPECT_FALSE(find(page.ops(), "Total (x1)"));
    EXPECT_FALSE(find(page.ops(), "123,456.78"));
    ASSERT_TRUE(find(page.ops(), "Max"));
    // The heading row must not move up into the space of the missing peak line. The year column
    // keeps its "Total" heading even though the row of totals is gone.
    EXPECT_EQ(find(page.ops(), "Total")->points[0].y(), 1808);
}

// One sheet described twice: by its size in twips for the recording surface, and by its Qt id for
// the real printer.
struct LandscapePage {
    double width;
    double height;
    QPageSize::PageSizeId size;
    const char* name;
};
// Letter is less wide and so has the narrower columns, while A4 is less high and has the tighter
// rows.
const LandscapePage landscapePages[] = {{16838, 11906, QPageSize::A4, "A4"}, {W, H, QPageSize::Letter, "Letter"}};

using TextBox = testsupport::PdfWord;

// Boxes that only touch, or that overlap by rounding, pass. The 0.5 is in the caller's unit: twips
// for recorded ops, points for words read from a PDF.
bool overlap(const TextBox& a, const TextBox& b) { return a.box.intersected(b.box).width() > 0.5; }

// Wide figures ran into the text of the column on their left ("2.50 634,064.75").
TEST(AnnualPrintTest, EveryCellStaysWithinItsColumnOnA4AndLetter)
{
    AnnualPage content = samplePage();
    // Fills the twelve month columns and the year column with texts of very different widths. The
    // short "2.50" serves the last check, as the text that needs no smaller font.
    for (int c = 2; c <= AnnualYearCol; ++c) {
        content.cells[1][c] = c == AnnualYearCol ? "Total" : "Sep";
        content.cells[2][c] = "634,064.75";
        content.cells[AnnualAvgRow][c] = "2.50";
        content.cells[AnnualMinRow][c] = "634064.75";
        content.cells[AnnualMaxRow][c] = "1266894.9412345";
        content.cells[AnnualTotalRow][c] = c == AnnualYearCol ? "15,202,739,000.28" : "1,266,894.94";
    }
    content.cells[AnnualTotalRow][1] = "Total (acre-feet per day)";
    for (const LandscapePage& p : landscapePages) {
        SCOPED_TRACE(p.name);
        RecordingSurface page(p.width, p.height);
        Shared shared;
        printAnnualPage(page, content, {.totals = true, .peak = true}, shared);

        // The 13 columns after the first share what is left between 2152 and the right margin of
        // 1472, and 2152 + 1472 = 3624. On A4 a column is (16838 - 3624) / 13 = 1016.5 twips wide.
        const double pitch = (p.width - 3624) / 13;
        std::vector<TextBox> boxes;
        for (const Op& op : page.ops()) {
            page.setFontSize(op.font.size);
            page.setFontBold(op.font.bold);
            page.setFontItalic(op.font.italic);
            const double textWidth = page.TextWidth(op.text);
            boxes.push_back({op.text, QRectF(op.points[0], QSizeF(textWidth, page.TextHeight(op.text)))});
            const double y = op.points[0].y();
            // Table rows lie between 1808 and the page height less 1808; the extra 1 keeps the
            // last row in when its position is rounded.
            if (y < 1808 || y > p.height - 1808 + 1)
                continue; // titles, peak line and footer
            // Works the column out from the right end of the text. On Letter a right end at 4031.4
            // gives (4031.4 - 2152) / 939.7 = 2, so column 3. Rounding is needed because a plain
            // cast would turn 1.9999 into 1.
            const int column = int(std::lround((op.points[0].x() + textWidth - 2152) / pitch)) + 1;
            SCOPED_TRACE(op.text.toStdString());
            EXPECT_NEAR(op.points[0].x() + textWidth, 2152 + (column - 1) * pitch, 1e-6); // right end kept
            // Column 1 may reach left as far as the titles' margin at 1152; a later column must
            // not pass the right end of the column before it.
            EXPECT_GE(op.points[0].x(), column == 1 ? 1152 : 2152 + (column - 2) * pitch);
            EXPECT_LE(op.font.size, 8);
        }
        // Compares each pair of texts on the page once, titles and footer included.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(overlap(boxes[i], boxes[j]))
                    << boxes[i].text.toStdString() << " and " << boxes[j].text.toStdString();
        EXPECT_EQ(find(page.ops(), "2.50")->font.size, 8); // a text that fits keeps the table's size
    }
}

TEST(AnnualPrintDialogTest, OpensCheckedAndOnlyItsButtonsSetTheSwitches)
{
    Shared shared;
    frmAnnualTPrint dialog(shared);
    EXPECT_EQ(dialog.windowTitle(), "Print Settings");
    EXPECT_TRUE(dialog.chkTotal->isChecked());
    EXPECT_TRUE(dialog.chkPMax->isChecked());

    dialog.chkTotal->setChecked(false);
    dialog.cmdOK_Click();
    // After OK the switches mirror the boxes: the cleared one is false, the other true.
    EXPECT_FALSE(shared.DialogCancelled);
    EXPECT_FALSE(shared.PrintTotals);
    EXPECT_TRUE(shared.PrintPeak);

    frmAnnualTPrint again(shared);
    // Escape counts as a cancel, and the switch set by the earlier OK must survive it.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&again, &esc);
    EXPECT_TRUE(shared.DialogCancelled);
    EXPECT_TRUE(shared.PrintPeak);

    // Escape has just set the flag, so it is cleared first; otherwise the last check could not
    // show that closing the window leaves it alone.
    shared.DialogCancelled = false;
    frmAnnualTPrint closed(shared);
    closed.show();
    closed.close();
    EXPECT_FALSE(shared.DialogCancelled);
}

// Starts from a period of the whole year 2002 with two records in March, the larger being the peak
// of 3.00 ft on March 5.
class AnnualPrintWindowTest : public TablesFixture {
protected:
    AnnualPrintWindowTest()
    {
        period(at(2002, 1, 1), at(2002, 12, 31));
        addRecord(at(2002, 3, 5, 12), 3.0);
        addRecord(at(2002, 3, 6, 12), 2.0);
        shared.StationName = "Upper Weir";
        // A new fixture object is built for each test, so the static counter gives each one its
        // own file. A test that expects no printout would fail on a file left by another.
        script.setPrintFile(testsupport::tempPath(QStringLiteral("annual%1.pdf").arg(++serial)));
        // Starts in portrait, so that a landscape page shows the print code's own choice and an
        // unchanged printer can be recognised after a cancel.
        script.printer().setPageOrientation(QPageLayout::Portrait);
    }

    // The "-" sends the text to standard output, and -layout keeps texts of one row on one line.
    // If the tool cannot start or runs longer than 30 seconds, the expectation fails and the test
    // does not hang.
    QString pdfText() const
    {
        QProcess tool;
        tool.start("pdftotext", {"-layout", script.printFile(), "-"});
        EXPECT_TRUE(tool.waitForFinished(30000));
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    QString pdfInfo() const
    {
        QProcess tool;
        tool.start("pdfinfo", {script.printFile()});
        EXPECT_TRUE(tool.waitForFinished(30000));
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    static inline int serial = 0;
};

// Stands in for a user who presses OK in the settings dialog. The cast is to a reference, so any
// other dialog type throws std::bad_cast.
int printButton(QDialog& d)
{
    dynamic_cast<frmAnnualTPrint&>(d).cmdOK_Click();
    return QDialog::Accepted;
}

TEST_F(AnnualPrintWindowTest, PrintPutsTheTableOnOneLandscapePageOfAPrinterDevice)
{
    frmAnnualT w(shared, {});
    w.Form_Load();
    // Even as a device, the scripted printer writes to the script's print file, which the helpers
    // read.
    script.setPrinterIsDevice(true);
    script.onModal(printButton);
    w.mnuFilePrint->trigger();

    EXPECT_TRUE(script.printDialogs().empty()); // a printer device prints without asking
    const QString text = pdfText();
    EXPECT_TRUE(text.contains("Mill Creek - Daily Mean Stage (ft)"));
    EXPECT_TRUE(text.contains("Jan-2002 to Dec-2002"));
    EXPECT_TRUE(text.contains("Instantaneous Peak: 3.00 ft on Mar 5, 2002"));
    EXPECT_TRUE(text.contains("Total (x1)"));
    EXPECT_TRUE(text.contains("Upper Weir"));
    const QString info = pdfInfo();
    // The line break in the pattern matters: without it, a count such as 12 would match as well.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n")));
    const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+)").match(info);
    ASSERT_TRUE(size.hasMatch());
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());
}

TEST_F(AnnualPrintWindowTest, PrintedFiguresNeverOverlapOnA4AndLetter)
{
    // Two days a month whose totals need every column's width: 1,266,894.94 a month, 15.2 million a year.
    for (int m = 1; m <= 12; ++m) {
        // In January these two days give 634,064.75 + 632,830.19 = 1,266,894.94, the total
        // asserted below.
        addRecord(at(2002, m, 10, 12), 634064.75);
        addRecord(at(2002, m, 11, 12), 632830.19);
    }
    frmAnnualT w(shared, {});
    w.Form_Load();
    ASSERT_EQ(w.MSFlexGrid1->textMatrix(AnnualTotalRow, 2), "1,266,894.94");
    const QString yearTotal = w.MSFlexGrid1->textMatrix(AnnualTotalRow, AnnualYearCol);
    // Twelve such months and the fixture's 3 and 2 in March make 15,202,744.28, which is 13
    // characters long.
    ASSERT_EQ(yearTotal.size(), 13);
    for (const LandscapePage& p : landscapePages) {
        SCOPED_TRACE(p.name);
        script.printer().setPageSize(QPageSize(p.size));
        script.setPrinterIsDevice(true);
        script.onModal(printButton);
        w.mnuFilePrint->trigger();

        // The words are read inside the loop because the next page size is printed to the same
        // file.
        const std::vector<TextBox> words = testsupport::pdfWords(script.printFile());
        // Texts run together would read as one word: every figure must stand as a word of its own.
        for (int r = 1; r <= AnnualTotalRow; ++r)
            for (int c = 2; c <= AnnualYearCol; ++c) {
                const QString cell = w.MSFlexGrid1->textMatrix(r, c);
                if (cell.isEmpty())
                    continue;
                SCOPED_TRACE(cell.toStdString());
                EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const TextBox& t) { return t.text == cell; }));
            }
        const auto year = std::find_if(words.begin(), words.end(),
                                       [&](const TextBox& t) { return t.text == yearTotal; });
        ASSERT_NE(year, words.end());
        // A PDF point is 20 twips, so the right end is converted before it is compared with the
        // end of the last column. The tolerance of 20 twips is one point.
        EXPECT_NEAR(year->box.right() * 20, p.width - 1472, 20);
        for (std::size_t i = 0; i < words.size(); ++i)
            for (std::size_t j = i + 1; j < words.size(); ++j)
                EXPECT_FALSE(overlap(words[i], words[j]))
                    << words[i].text.toStdString() << " and " << words[j].text.toStdString();
    }
}

TEST_F(AnnualPrintWindowTest, CancelAndTheCloseBoxPrintNothingAndLeaveThePrinterAlone)
{
    // Two ways out of the dialog: the first runs the Cancel button's handler, the second returns
    // Rejected without calling any handler, so the flag is not set by the dialog.
    const struct {
        std::function<int(QDialog&)> answer;
        const char* name;
    } cases[] = {{[](QDialog& d) {
                      dynamic_cast<frmAnnualTPrint&>(d).cmdCancel_Click();
                      return int(QDialog::Rejected);
                  },
                  "Cancel"},
                 {[](QDialog&) { return int(QDialog::Rejected); }, "close box"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmAnnualT w(shared, {});
        w.Form_Load();
        script.setPrinterIsDevice(true);
        // The shared state outlives the window of each case, so both values are set again before
        // each print.
        shared.DialogCancelled = false;
        shared.PrintTotals = true;
        script.onModal(c.answer);
        w.mnuFilePrint->trigger();
        EXPECT_FALSE(QFile::exists(script.printFile()));
        // The printer may be turned to landscape only once the settings dialog has been accepted.
        EXPECT_EQ(script.printer().pageLayout().orientation(), QPageLayout::Portrait);
        EXPECT_TRUE(shared.PrintTotals);
    }
}

// A printer that writes a file (an earlier print to PDF) or none at all gets the print dialog first, so
// that no earlier printout is replaced unasked.
TEST_F(AnnualPrintWindowTest, APrinterWithoutDeviceAsksFirstAndACancelKeepsTheEarlierFile)
{
    QFile earlier(script.printFile());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    // write returns the number of bytes written, and "earlier printout" has 16.
    ASSERT_EQ(earlier.write("earlier printout"), 16);
    earlier.close();

    frmAnnualT w(shared, {});
    w.Form_Load();
    // The settings dialog is accepted, and then the print dialog, which comes up because the
    // printer is no device here, is cancelled.
    script.onModal(printButton);
    script.answerPrintDialog(false);
    w.mnuFilePrint->trigger();
    ASSERT_EQ(script.printDialogs().size(), 1u);
    EXPECT_EQ(script.printDialogs()[0].request.orientation, runtime::Orientation::Landscape);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "earlier printout");
    earlier.close();
    EXPECT_TRUE(script.messages().empty());

    script.onModal(printButton);
    script.answerPrintDialog(true);
    w.mnuFilePrint->trigger();
    // The list of print dialogs still holds the cancelled one, so the second print brings it to 2.
    EXPECT_EQ(script.printDialogs().size(), 2u);
    EXPECT_TRUE(pdfText().contains("Jan-2002 to Dec-2002"));
}

// Qt leaves a printer whose document failed to start marked active; every later print then wrote
// nothing and said nothing.
TEST_F(AnnualPrintWindowTest, AFailedPrintLeavesPrintingUsable)
{
    frmAnnualT w(shared, {});
    w.Form_Load();
    const QString good = script.printFile();
    script.setPrinterIsDevice(true);
    script.setPrintFile(QString()); // no printer set up
    script.onModal(printButton);
    w.mnuFilePrint->trigger();
    EXPECT_EQ(messageTexts(), QStringList({"The printer could not start a document."}));

    // Only the file is restored; window and printer stay the same, so any state left by the failed
    // print would still be in force.
    script.setPrintFile(good);
    EXPECT_EQ(script.printFile(), good);
    script.onModal(printButton);
    w.mnuFilePrint->trigger();
    // The count stays at 1 because the second print adds no message, and the PDF text shows that
    // it did write its page.
    EXPECT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(pdfText().contains("Jan-2002 to Dec-2002"));
}

TEST_F(AnnualPrintWindowTest, ANewPeriodWithoutDaysShowsAndPrintsNoStalePeak)
{
    frmAnnualT w(shared, {});
    w.Form_Load();
    EXPECT_EQ(w.tbPMax->text(), "3.00 ft on Mar 5, 2002");
    // The window stays open while the period moves to a year without records, so a peak kept from
    // the first fill would show up after FillGrid.
    period(at(2010, 1, 1), at(2010, 12, 31));
    w.FillGrid();
    EXPECT_EQ(w.tbPMax->text(), "");

    script.setPrinterIsDevice(true);
    script.onModal(printButton);
    w.mnuFilePrint->trigger();
    const QString text = pdfText();
    // A year without days still prints its table, under its own period title.
    EXPECT_TRUE(text.contains("Jan-2010 to Dec-2010"));
    EXPECT_FALSE(text.contains("Mar 5, 2002"));
}

} // namespace
