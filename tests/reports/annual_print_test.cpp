#include "TablesFixture.h"

#include "AnnualTablePrint.h"
#include "RecordingSurface.h"
#include "TestEnvironment.h"
#include "frmAnnualT.h"
#include "frmAnnualTPrint.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

using namespace reports;
using Op = RecordingSurface::Op;

namespace {

constexpr double W = 15840; // a landscape Letter page, twips
constexpr double H = 12240;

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
    const auto right = [&](const Op* op) {
        page.setFontBold(op->font.bold);
        page.setFontSize(op->font.size);
        page.setFontItalic(op->font.italic);
        return op->points[0].x() + page.TextWidth(op->text);
    };
    EXPECT_NEAR(right(heading), W - 1472, 1e-6);
    EXPECT_NEAR(right(wide), W - 1472, 1e-6);
    EXPECT_NEAR(right(day), 2152, 1e-6);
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
    EXPECT_EQ(find(page.ops(), "Total")->points[0].y(), 1808);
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
    EXPECT_FALSE(shared.DialogCancelled);
    EXPECT_FALSE(shared.PrintTotals);
    EXPECT_TRUE(shared.PrintPeak);

    frmAnnualTPrint again(shared);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&again, &esc);
    EXPECT_TRUE(shared.DialogCancelled);
    EXPECT_TRUE(shared.PrintPeak);

    shared.DialogCancelled = false;
    frmAnnualTPrint closed(shared);
    closed.show();
    closed.close();
    EXPECT_FALSE(shared.DialogCancelled);
}

class AnnualPrintWindowTest : public TablesFixture {
protected:
    AnnualPrintWindowTest()
    {
        period(at(2002, 1, 1), at(2002, 12, 31));
        addRecord(at(2002, 3, 5, 12), 3.0);
        addRecord(at(2002, 3, 6, 12), 2.0);
        shared.StationName = "Upper Weir";
        script.setPrintFile(testsupport::tempPath(QStringLiteral("annual%1.pdf").arg(++serial)));
        script.printer().setPageOrientation(QPageLayout::Portrait);
    }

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

int printButton(QDialog& d)
{
    dynamic_cast<frmAnnualTPrint&>(d).cmdOK_Click();
    return QDialog::Accepted;
}

TEST_F(AnnualPrintWindowTest, PrintPutsTheTableOnOneLandscapePageOfAPrinterDevice)
{
    frmAnnualT w(shared, {});
    w.Form_Load();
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
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n")));
    const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+)").match(info);
    ASSERT_TRUE(size.hasMatch());
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());
}

TEST_F(AnnualPrintWindowTest, CancelAndTheCloseBoxPrintNothingAndLeaveThePrinterAlone)
{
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
        shared.DialogCancelled = false;
        shared.PrintTotals = true;
        script.onModal(c.answer);
        w.mnuFilePrint->trigger();
        EXPECT_FALSE(QFile::exists(script.printFile()));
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
    ASSERT_EQ(earlier.write("earlier printout"), 16);
    earlier.close();

    frmAnnualT w(shared, {});
    w.Form_Load();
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

    script.setPrintFile(good);
    EXPECT_EQ(script.printFile(), good);
    script.onModal(printButton);
    w.mnuFilePrint->trigger();
    EXPECT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(pdfText().contains("Jan-2002 to Dec-2002"));
}

TEST_F(AnnualPrintWindowTest, ANewPeriodWithoutDaysShowsAndPrintsNoStalePeak)
{
    frmAnnualT w(shared, {});
    w.Form_Load();
    EXPECT_EQ(w.tbPMax->text(), "3.00 ft on Mar 5, 2002");
    period(at(2010, 1, 1), at(2010, 12, 31));
    w.FillGrid();
    EXPECT_EQ(w.tbPMax->text(), "");

    script.setPrinterIsDevice(true);
    script.onModal(printButton);
    w.mnuFilePrint->trigger();
    const QString text = pdfText();
    EXPECT_TRUE(text.contains("Jan-2010 to Dec-2010"));
    EXPECT_FALSE(text.contains("Mar 5, 2002"));
}

} // namespace
