/*
 * Checks the daily and instantaneous graph windows by what they draw, place, copy and print.
 * Readings go into the fixture's station database and settings into the shared state, which a
 * window reads when it draws. Drawing is checked through the operations a recording surface
 * collects, or through the window's picture; printing is checked by running the PDF tools on the
 * file produced. A scripted runtime answers dialogs and records messages, clipboard images and
 * busy states, so its answers must be set before the action that needs them.
 */
#include "AppInfo.h"
#include "ChannelSeries.h"
#include "ChartColors.h"
#include "DbError.h"
#include "GraphCommands.h"
#include "GraphPicture.h"
#include "RecordingSurface.h"
#include "StationFixture.h"
#include "Statement.h"
#include "PdfWords.h"
#include "TestEnvironment.h"
#include "Twips.h"
#include "WindowPlacement.h"
#include "frmDailyG.h"
#include "frmInstG.h"

#include <QCoreApplication>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QWindow>

#include <gtest/gtest.h>

using namespace reports;
using Kind = RecordingSurface::Kind;

namespace {

// Starts each test with one configured output channel and no readings added by this class, so a
// test that needs data calls addDays() first. Windows take the shared state by reference here, and
// tests change it between draws to steer the next one.
class GraphWindowTest : public StationFixture {
protected:
    GraphWindowTest()
    {
        services.projectName = [] { return QStringLiteral("North Basin"); };
        shared.StationName = "Upper Weir";
        shared.StationInfo.OutputChannel = 1;
        shared.PeriodStart = at(2002, 3, 1);
        shared.PeriodEnd = at(2002, 3, 7);
        shared.PeriodCode = "9117";
        ChannelSettingsData& c = shared.ChannelSettings;
        c.RecSta[1] = "Upper Weir";
        c.RecDesc[1] = "Stage";
        c.RecLabel[1] = "ft";
        c.ConvDesc[1] = "Flow";
        c.ConvLabel[1] = "cfs";
        // The value axis runs from 0 to 10. Tests switch drawing off by making both ends equal,
        // for example by setting GraphMax to 0.
        c.GraphMin[1] = 0;
        c.GraphMax[1] = 10;
        c.OutputSeries[1] = 11010;
        // The order is height, width, top, left and window state, in twips. At 15 twips to the
        // pixel this is a window 614 wide and 434 high, placed 14 pixels from the left and 7 from
        // the top. Whole pixels let the sizes survive the conversion to pixels and back unchanged.
        shared.GraphWin = {6510, 9210, 105, 210, 0}; // whole pixels at 96 dots per inch
    }

    // Hourly readings on the given days of March 2002; the value is the day number.
    void addDays(const std::vector<int>& days)
    {
        // A listed day gets 24 equal readings, so its mean and its maximum are both the day
        // number: day 5 gives 5 for both. Days left out have no records at all, which is what
        // makes a gap.
        for (int d : days)
            for (int h = 0; h < 24; ++h)
                addRecord(at(2002, 3, d, h), d);
    }

    static std::vector<QString> texts(const RecordingSurface& s)
    {
        std::vector<QString> out;
        for (const auto& op : s.ops())
            if (op.kind == Kind::Text)
                out.push_back(op.text);
        return out;
    }

    // Counts the separate runs of a series by its colour. A series broken by missing days is drawn
    // as several polylines, so the count is the number of unbroken stretches and not of points.
    static int linesOf(const RecordingSurface& s, int series)
    {
        int n = 0;
        for (const auto& op : s.ops())
            n += op.kind == Kind::Polyline && op.colour == ChartColors[static_cast<std::size_t>(series)];
        return n;
    }

    // Compares whole text operations, not parts of them. A label drawn letter by letter is
    // therefore found only by its single letters, as with "f" for the axis label "ft".
    static bool hasText(const RecordingSurface& s, const QString& t)
    {
        const auto all = texts(s);
        return std::find(all.begin(), all.end(), t) != all.end();
    }

    static QString pdfText(const QString& pdf)
    {
        QProcess tool;
        tool.start("pdftotext", {pdf, "-"});
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void. If the tool does not finish, the caller goes on with whatever text was
        // read.
        EXPECT_TRUE(tool.waitForFinished(30000));
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    ReportServices services;
};

// Stops after the "v" so that a search with contains() matches whatever version number follows.
QString footerLine() { return runtime::appInfo().title + " v"; }

// Tells an untouched picture from a drawn one and stops at the first pixel that differs. An image
// without pixels counts as white.
bool allWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// One row of the first page rendered at `dpi` without smoothing, as grey levels.
QImage pdfRow(const QString& pdf, int dpi, int row)
{
    const QString stem = pdf + "-row";
    QProcess tool;
    // With -singlefile the tool writes exactly stem.png, without a page number in the name. The
    // height of 1 keeps a single row and the oversized width is cut to the page. Smoothing is off
    // so that line edges stay hard and can be counted in whole dots.
    tool.start("pdftoppm", {"-r", QString::number(dpi), "-aa", "no", "-aaVector", "no", "-gray", "-png", "-singlefile",
                            "-f", "1", "-l", "1", "-y", QString::number(row), "-H", "1", "-W", "100000", pdf, stem});
    EXPECT_TRUE(tool.waitForFinished(30000));
    return QImage(stem + ".png");
}

} // namespace

// Day 4 is missing, so the runs are days 1 to 3 and days 5 to 6, while the day count is 5 because
// missing days are not counted.
TEST_F(GraphWindowTest, DailyGraphDrawsTheSwitchedOnSeriesBrokenAtMissingDays)
{
    addDays({1, 2, 3, 5, 6});
    frmDailyG w(shared, services);
    RecordingSurface page(14000, 9000);
    w.LoadGraph(false, page);

    EXPECT_TRUE(hasText(page, "Upper Weir - Daily Mean, Max Stage"));
    EXPECT_TRUE(hasText(page, "North Basin"));
    EXPECT_TRUE(hasText(page, "Date"));
    // The axis label "ft" is drawn as separate letters, so one of them is looked for.
    EXPECT_TRUE(hasText(page, "f"));
    // Days 1-3 and 5-6 are two runs for each shown series; Min and Total are off.
    EXPECT_EQ(linesOf(page, 1), 2);
    EXPECT_EQ(linesOf(page, 2), 0);
    EXPECT_EQ(linesOf(page, 3), 2);
    EXPECT_EQ(linesOf(page, 4), 0);
    EXPECT_EQ(shared.DailySeries.DayCount(), 5);
    EXPECT_GT(script.busyCount(), 0);
    // A depth of 0 means that each busy state entered while drawing was also left.
    EXPECT_EQ(script.busyDepth(), 0);
}

// With the rating switched on, the title and axis label come from ConvDesc and ConvLabel ("Flow",
// "cfs") in place of RecDesc and RecLabel ("Stage", "ft"). The equation is dated 2001, before the
// readings it has to cover.
TEST_F(GraphWindowTest, RatedInstantaneousGraphTakesTheConversionTexts)
{
    shared.ChannelSettings.UseRating[1] = 1;
    addEquation(at(2001, 1, 1), 1, 1, 0);
    addDays({2});
    frmInstG w(shared, services);
    RecordingSurface page(14000, 9000);
    w.LoadGraph(false, page);

    EXPECT_TRUE(hasText(page, "Upper Weir - Flow"));
    EXPECT_TRUE(hasText(page, "c"));
    EXPECT_TRUE(hasText(page, "s"));
    EXPECT_EQ(linesOf(page, 1), 1);
    EXPECT_TRUE(script.messages().empty());
}

// Covers two separate reasons for an empty page: no readings, which is also reported with a
// message, and then readings with an axis from 5 to 5, which has no height to scale values on. The
// same surface serves both draws, so it must still be empty at the end.
TEST_F(GraphWindowTest, NothingIsDrawnWithoutDataOrAxisRange)
{
    frmDailyG w(shared, services);
    RecordingSurface page(14000, 9000);
    w.LoadGraph(false, page);
    EXPECT_TRUE(page.ops().empty());
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, compute::NoDataMessage);

    addDays({2});
    shared.ChannelSettings.GraphMin[1] = 5;
    shared.ChannelSettings.GraphMax[1] = 5;
    w.LoadGraph(false, page);
    EXPECT_TRUE(page.ops().empty());
}

TEST_F(GraphWindowTest, LoadPlacesTheWindowAndFitsThePicture)
{
    frmDailyG w(shared, services);
    w.Form_Load();
    // Form_Load must leave the flag cleared, because Form_Resize draws nothing while it is set.
    EXPECT_FALSE(w.Loading);
    EXPECT_EQ(w.windowTitle(), "Daily Values Graph - North Basin");
    EXPECT_EQ(w.size(), QSize(runtime::twipsToPixelsX(9210), runtime::twipsToPixelsY(6510)));
    EXPECT_EQ(w.pos(), QPoint(runtime::twipsToPixelsX(210), runtime::twipsToPixelsY(105)));
    // Fitted before the first show: showing it must not leave a band or cut anything.
    const QRect beforeShow = w.Picture1->geometry();
    EXPECT_EQ(w.Picture1->image().size(), w.Picture1->size());

    // Too narrow and too low to fit: the picture keeps both sides.
    w.QWidget::resize(runtime::twipsToPixelsX(300), runtime::twipsToPixelsY(450));
    // The window's own resize() takes no arguments and hides QWidget::resize, hence the qualified
    // calls for setting a size. It is called by hand here because Qt holds back resize events for
    // a widget that is not shown yet. The window is 20 by 30 pixels at this point.
    w.resize();
    EXPECT_EQ(w.Picture1->size(), beforeShow.size());

    // Shown, whatever frame the window has, the picture is the client area under the menu bar.
    w.QWidget::resize(runtime::twipsToPixelsX(9210), runtime::twipsToPixelsY(6510));
    w.show();
    const auto clientUnderMenu = [&w] {
        // QRect::bottom() is the last row inside the rectangle, so the first free row is one
        // further down: a bar 22 pixels high at the top has bottom() 21 and the picture starts at
        // row 22.
        const int top = w.menuBar->geometry().bottom() + 1;
        return QRect(0, top, w.width(), w.height() - top);
    };
    EXPECT_EQ(w.Picture1->geometry(), clientUnderMenu());
    EXPECT_EQ(beforeShow, clientUnderMenu());
    // One size larger than the start, one much smaller, and one that is no whole number of pixels:
    // 9211 and 6509 are not multiples of 15, so the picture has to follow the rounded window size
    // and not the twips.
    for (const QSize twips : {QSize(12000, 7000), QSize(2000, 1400), QSize(9211, 6509)}) {
        SCOPED_TRACE(twips.width());
        w.QWidget::resize(runtime::twipsToPixelsX(twips.width()), runtime::twipsToPixelsY(twips.height()));
        EXPECT_EQ(w.Picture1->geometry(), clientUnderMenu());
        EXPECT_EQ(w.Picture1->image().size(), w.Picture1->size());
    }
}

TEST_F(GraphWindowTest, ShownWindowIsThePictureEdgeToEdge)
{
    // Under a window manager the frame comes after the show; the picture must not wait for it.
    addDays({1, 2, 3});
    frmDailyG w(shared, services);
    w.Form_Load();
    w.show();
    // Waits until the window system has really exposed the window, for at most 200 rounds of up to
    // 10 ms of events and 5 ms of sleep, about three seconds. Running out of rounds is no failure
    // in itself; the checks below then run on the window as it is.
    for (int i = 0; i < 200 && !(w.windowHandle() && w.windowHandle()->isExposed()); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    // The empty first size stands for no resize, so the first round checks the window just as
    // Form_Load and show() left it.
    for (const QSize twips : {QSize(0, 0), QSize(11000, 7600), QSize(4000, 3000)}) {
        SCOPED_TRACE(twips.width());
        if (!twips.isEmpty())
            w.QWidget::resize(runtime::twipsToPixelsX(twips.width()), runtime::twipsToPixelsY(twips.height()));
        QCoreApplication::processEvents();
        const int top = w.menuBar->geometry().bottom() + 1;
        EXPECT_EQ(w.Picture1->geometry(), QRect(0, top, w.width(), w.height() - top));
        // The chart's white margins reach the client area's right and bottom edges: no band of the
        // window's own background.
        const QImage shot = w.grab().toImage();
        // The bottom right corner, the right edge just under the menu bar and the bottom left
        // corner: a strip left uncovered on the right or at the bottom would touch at least one of
        // them. The mask drops the alpha byte before the comparison with white.
        for (const QPoint p : {QPoint(shot.width() - 1, shot.height() - 1), QPoint(shot.width() - 1, top),
                               QPoint(0, shot.height() - 1)})
            EXPECT_EQ(shot.pixel(p) & 0xffffff, 0xffffffu) << p.x() << "," << p.y();
    }
}

// Form_Unload stores the place in the shared state, from which the next graph window of either
// class opens. A maximized window stores state 2 but keeps the normal size, so that restoring it
// later has a size to go back to.
TEST_F(GraphWindowTest, ClosingMaximizedKeepsTheNormalPlaceForBothWindows)
{
    {
        frmDailyG w(shared, services);
        w.Form_Load();
        w.QWidget::resize(runtime::twipsToPixelsX(12000), runtime::twipsToPixelsY(7200));
        w.Form_Unload();
        // 12000 twips are 800 pixels and 7200 are 480, so the way back to twips gives exactly the
        // same numbers.
        EXPECT_EQ(shared.GraphWin.Width, 12000);
        EXPECT_EQ(shared.GraphWin.Height, 7200);
        EXPECT_EQ(shared.GraphWin.Left, 210);
        EXPECT_EQ(shared.GraphWin.WindowState, 0);

        w.setWindowState(Qt::WindowMaximized);
        w.Form_Unload();
        EXPECT_EQ(shared.GraphWin.Width, 12000);
        EXPECT_EQ(shared.GraphWin.WindowState, 2);
    }
    // A window of the other class, built after the first one is gone, picks up the maximized state
    // from the shared settings alone.
    frmInstG inst(shared, services);
    inst.Form_Load();
    EXPECT_TRUE(inst.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(inst.windowTitle(), "Instantaneous Graph - North Basin");
}

TEST_F(GraphWindowTest, ResizeDrawsOnceLoadedAndCopyTakesThePicture)
{
    addDays({1, 2, 3});
    frmDailyG w(shared, services);
    w.Form_Load();
    // Setting the flag by hand imitates a resize that arrives during loading; the picture must
    // stay blank although there are readings to draw.
    w.Loading = true;
    w.Form_Resize();
    EXPECT_TRUE(allWhite(w.Picture1->image()));

    w.Loading = false;
    w.Form_Resize();
    EXPECT_FALSE(allWhite(w.Picture1->image()));

    w.mnuEditCopy->trigger();
    EXPECT_EQ(script.clipboardImage(), w.Picture1->image());

    // Settings that leave nothing to draw keep the picture as it was.
    shared.ChannelSettings.GraphMax[1] = 0;
    // The axis now runs from 0 to 0. A refresh that cleared the picture before finding out that
    // there is nothing to draw would lose the old chart and fail the comparison below.
    const QImage drawn = w.Picture1->image();
    w.mnuEditRefresh->trigger();
    EXPECT_EQ(w.Picture1->image(), drawn);
}

// LoadGraph lets the database error through to its caller, while the window's event handlers turn
// it into a message. Exactly one message may come from loading and resizing together, and the busy
// state must be left even though drawing ended in an exception.
TEST_F(GraphWindowTest, DatabaseFailureDuringResizeIsReported)
{
    store::Statement(shared.StationConn.db(), "DROP TABLE Records").exec();
    frmInstG w(shared, services);
    RecordingSurface page(14000, 9000);
    EXPECT_THROW(w.LoadGraph(false, page), store::DbError);

    w.Form_Load();
    w.Form_Resize();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].icon, runtime::Icon::Critical);
    EXPECT_EQ(script.busyDepth(), 0);
}

TEST_F(GraphWindowTest, PrintPutsChartAndFooterOnALandscapePage)
{
    addDays({1, 2, 3});
    const QString pdf = testsupport::tempPath("graph.pdf");
    script.setPrintFile(pdf);
    frmDailyG w(shared, services);
    w.Form_Load();

    // No answer has been scripted yet, and the dialog then counts as cancelled. It is still
    // recorded, which is why the confirmed dialog below is entry 1 of two.
    w.mnuFilePrint_Click(); // cancelled: nothing printed
    EXPECT_FALSE(QFile::exists(pdf));

    script.answerPrintDialog(true);
    w.mnuFilePrint->trigger();
    ASSERT_EQ(script.printDialogs().size(), 2u);
    EXPECT_EQ(script.printDialogs()[1].request.title, "Print");
    EXPECT_EQ(script.printDialogs()[1].request.orientation, runtime::Orientation::Landscape);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString page = pdfText(pdf);
    EXPECT_TRUE(page.contains("Upper Weir - Daily Mean, Max Stage"));
    EXPECT_TRUE(page.contains("North Basin"));
    EXPECT_TRUE(page.contains(footerLine()));

    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString details = QString::fromUtf8(info.readAllStandardOutput());
    // The line break in the pattern rules out counts that merely begin with 1, such as 12.
    EXPECT_TRUE(details.contains(QRegularExpression("Pages: +1\n")));
    // The tool gives width before height, about 842 x 595 points for A4 on its side, so landscape
    // means that the first number is the larger one.
    const QRegularExpressionMatch size = QRegularExpression("Page size: +([0-9.]+) x ([0-9.]+)").match(details);
    ASSERT_TRUE(size.hasMatch());
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble()); // landscape
}

// Prints each paper size twice, first the footer alone and then chart and footer together. Taking
// the known footer words out of the full page leaves the chart's words, and no word box of one
// group may then touch a box of the other.
TEST_F(GraphWindowTest, PrintedFooterStaysClearOfTheChartOnA4AndLetterLandscape)
{
    addDays({1, 2, 3, 4, 5, 6, 7});
    shared.StationName = "Gauge House";
    frmDailyG w(shared, services);
    for (const QPageSize::PageSizeId size : {QPageSize::A4, QPageSize::Letter}) {
        SCOPED_TRACE(QPageSize::name(size).toStdString());
        script.printer().setPageSize(QPageSize(size));
        // The footer alone, from a page on which nothing else is drawn.
        const QString footerOnly = testsupport::tempPath("footer.pdf");
        script.setPrintFile(footerOnly);
        script.answerPrintDialog(true);
        // An axis without height suppresses the chart but not the footer, even with readings
        // present.
        shared.ChannelSettings.GraphMax[1] = shared.ChannelSettings.GraphMin[1];
        w.mnuFilePrint_Click();
        const std::vector<testsupport::PdfWord> footer = testsupport::pdfWords(footerOnly);
        // Guards the comparison below: with no footer words found, there would be nothing to
        // overlap and the test would pass without checking anything.
        ASSERT_GE(footer.size(), 4u);

        const QString full = testsupport::tempPath("chart.pdf");
        script.setPrintFile(full);
        script.answerPrintDialog(true);
        shared.ChannelSettings.GraphMax[1] = 10;
        w.mnuFilePrint_Click();
        std::vector<testsupport::PdfWord> chart;
        for (const testsupport::PdfWord& word : testsupport::pdfWords(full)) {
            // A word belongs to the footer only if its text and its position agree to within half
            // a point. Text alone would not do, since the chart may hold the same word elsewhere.
            const bool isFooter = std::any_of(footer.begin(), footer.end(), [&](const testsupport::PdfWord& f) {
                return f.text == word.text && std::abs(f.box.top() - word.box.top()) < 0.5 &&
                       std::abs(f.box.left() - word.box.left()) < 0.5;
            });
            if (!isFooter)
                chart.push_back(word);
        }
        // The bottom of the chart: its date labels, the axis label and the value axis' "0".
        for (const char* expected : {"3/1/02", "3/8/02", "Date", "0"})
            EXPECT_TRUE(std::any_of(chart.begin(), chart.end(), [&](const testsupport::PdfWord& c) { return c.text == expected; }))
                << expected;
        for (const testsupport::PdfWord& f : footer)
            for (const testsupport::PdfWord& c : chart)
                EXPECT_FALSE(f.box.intersects(c.box)) << f.text.toStdString() << " on " << c.text.toStdString();
    }
    EXPECT_TRUE(script.messages().empty());
}

// Four dots at 600 per inch are 4/600 of an inch, and 300 x 4/600 gives the 2 dots expected in the
// rendered row.
TEST_F(GraphWindowTest, PrintedLinesKeepTheirWeightAtAnyResolution)
{
    // Four pixels of a 600 dots-per-inch printer: two dots at 300, however finely the PDF is made.
    addDays({1, 2, 3});
    const QString pdf = testsupport::tempPath("weight.pdf");
    script.setPrintFile(pdf);
    script.answerPrintDialog(true);
    frmDailyG w(shared, services);
    w.mnuFilePrint_Click();
    // The short side of A4 is 210 mm or 8.27 inches, about 2480 dots at 300 per inch, so row 1240
    // lies halfway down and crosses the frame's upright side.
    const QImage row = pdfRow(pdf, 300, 1240); // half the height of a landscape A4 page
    ASSERT_FALSE(row.isNull());
    // From the right edge inwards, the first dark run is the frame's right side.
    int x = row.width() - 1;
    // Grey levels above 100 count as paper. If the row holds no dark dot, x stops at 0, the width
    // stays 0 and the check fails.
    while (x > 0 && qGray(row.pixel(x, 0)) > 100)
        --x;
    int width = 0;
    while (x - width > 0 && qGray(row.pixel(x - width, 0)) <= 100)
        ++width;
    EXPECT_EQ(width, 2);
}

// A cancelled dialog gives no message, while a database error gives one critical message naming
// the missing table. The absent file shows that the chart's data is read before the document is
// started, so a failure leaves no half-made print behind.
TEST_F(GraphWindowTest, FailedPrintIsReportedAndACancelStaysSilent)
{
    addDays({1, 2, 3});
    frmDailyG w(shared, services);
    w.mnuFilePrint_Click(); // cancelled
    EXPECT_TRUE(script.messages().empty());

    // A database that fails while the chart is computed: nothing is printed.
    const QString pdf = testsupport::tempPath("failed.pdf");
    script.setPrintFile(pdf);
    store::Statement(shared.StationConn.db(), "DROP TABLE Records").exec();
    script.answerPrintDialog(true);
    w.mnuFilePrint_Click();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_TRUE(script.messages()[0].text.contains("Records")) << script.messages()[0].text.toStdString();
    EXPECT_EQ(script.messages()[0].icon, runtime::Icon::Critical);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(script.busyDepth(), 0);

}

TEST_F(GraphWindowTest, PrinterThatCannotStartIsReported)
{
    addDays({1, 2, 3});
    runtime::ScriptedRuntime rt;
    // Puts a fresh runtime in place of the fixture's for this test, so the messages are looked for
    // in rt and not in script. The guard is declared after rt and is therefore destroyed before
    // it.
    runtime::RuntimeGuard installed(rt);
    rt.setPrintFile(testsupport::tempPath("no-such-folder/graph.pdf"));
    rt.answerPrintDialog(true);
    frmInstG w(shared, services);
    w.mnuFilePrint_Click();
    ASSERT_EQ(rt.messages().size(), 1u);
    EXPECT_EQ(rt.messages()[0].text, "The printer could not start a document.");
    EXPECT_EQ(rt.messages()[0].icon, runtime::Icon::Critical);
}

// No readings are added, yet a page is still produced. The channel's description "Stage" would be
// part of the chart's title, so its absence shows that no chart was drawn.
TEST_F(GraphWindowTest, PrintWithoutDataHoldsOnlyTheFooter)
{
    const QString pdf = testsupport::tempPath("empty.pdf");
    script.setPrintFile(pdf);
    script.answerPrintDialog(true);
    frmInstG w(shared, services);
    w.mnuFilePrint_Click();
    const QString page = pdfText(pdf);
    EXPECT_FALSE(page.contains("Stage"));
    EXPECT_TRUE(page.contains(footerLine()));
}

TEST_F(GraphWindowTest, TreeDoubleClickAsksForSettingsOnlyForLongPeriodsWithoutAxisRange)
{
    struct Case {
        const char* name;
        int days;
        double max;
        // Empty when the settings must not be asked for; otherwise it holds whether the user
        // confirms. It thus serves both as the expected result and as the scripted answer.
        std::optional<bool> settingsOK; // asked for the settings, and the answer
        std::vector<QString> windows;
    };
    const std::vector<Case> cases = {
        {"month", 30, 0, {}, {"frmInstG"}},
        {"two years with a range", 730, 10, {}, {"frmInstG"}},
        {"two years, settings cancelled", 730, 0, false, {"frmOutputSettings"}},
        {"two years, settings confirmed", 730, 0, true, {"frmOutputSettings", "frmInstG"}},
    };
    shared.SaveStationInfo = [] {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runtime for each case, so that the recorded windows of one case do not run on into
        // the next.
        runtime::ScriptedRuntime rt;
        runtime::RuntimeGuard installed(rt);
        shared.ReportKind = 4;
        shared.PeriodEnd = shared.PeriodStart + c.days;
        shared.ChannelSettings.GraphMax[1] = c.max;
        if (c.settingsOK)
            rt.onModal([&, ok = *c.settingsOK](QDialog&) {
                // The code under test learns the outcome from this shared flag, as the handler
                // returns 0 for both answers.
                shared.DialogCancelled = !ok;
                return 0;
            });
        EXPECT_EQ(treeGraphNeedsSettings(shared), c.settingsOK.has_value());

        openGraphFromTree(shared, services, nullptr);

        std::vector<QString> shown;
        for (const auto& m : rt.modals())
            shown.push_back(m.objectName);
        // In the confirmed case the axis is still 0 to 0 after the dialog, since the handler
        // changes no settings, and the graph opens all the same: the answer decides, not a second
        // look at the range.
        EXPECT_EQ(shown, c.windows);
        // Asking for the settings leaves the kind at 1, even when the dialog is cancelled. Without
        // the question the 4 set above stays.
        EXPECT_EQ(shared.ReportKind, c.settingsOK ? 1 : 4);
        if (!rt.modals().empty() && rt.modals().back().objectName == "frmInstG") {
            EXPECT_EQ(rt.modals().back().windowTitle, "Instantaneous Graph - North Basin");
        }
    }
}
