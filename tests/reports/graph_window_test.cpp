#include "AppInfo.h"
#include "ChannelSeries.h"
#include "ChartColors.h"
#include "DbError.h"
#include "GraphCommands.h"
#include "GraphPicture.h"
#include "RecordingSurface.h"
#include "StationFixture.h"
#include "Statement.h"
#include "TestEnvironment.h"
#include "Twips.h"
#include "WindowPlacement.h"
#include "frmDailyG.h"
#include "frmInstG.h"

#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace reports;
using Kind = RecordingSurface::Kind;

namespace {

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
        c.GraphMin[1] = 0;
        c.GraphMax[1] = 10;
        c.OutputSeries[1] = 11010;
        shared.GraphWin = {6510, 9210, 105, 210, 0}; // whole pixels at 96 dots per inch
    }

    // Hourly readings on the given days of March 2002; the value is the day number.
    void addDays(const std::vector<int>& days)
    {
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

    static int linesOf(const RecordingSurface& s, int series)
    {
        int n = 0;
        for (const auto& op : s.ops())
            n += op.kind == Kind::Polyline && op.colour == ChartColors[static_cast<std::size_t>(series)];
        return n;
    }

    static bool hasText(const RecordingSurface& s, const QString& t)
    {
        const auto all = texts(s);
        return std::find(all.begin(), all.end(), t) != all.end();
    }

    static QString pdfText(const QString& pdf)
    {
        QProcess tool;
        tool.start("pdftotext", {pdf, "-"});
        EXPECT_TRUE(tool.waitForFinished(30000));
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    ReportServices services;
};

QString footerLine() { return runtime::appInfo().title + " v"; }

bool allWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

} // namespace

TEST_F(GraphWindowTest, DailyGraphDrawsTheSwitchedOnSeriesBrokenAtMissingDays)
{
    addDays({1, 2, 3, 5, 6});
    frmDailyG w(shared, services);
    RecordingSurface page(14000, 9000);
    w.LoadGraph(false, page);

    EXPECT_TRUE(hasText(page, "Upper Weir - Daily Mean, Max Stage"));
    EXPECT_TRUE(hasText(page, "North Basin"));
    EXPECT_TRUE(hasText(page, "Date"));
    EXPECT_TRUE(hasText(page, "f"));
    // Days 1-3 and 5-6 are two runs for each shown series; Min and Total are off.
    EXPECT_EQ(linesOf(page, 1), 2);
    EXPECT_EQ(linesOf(page, 2), 0);
    EXPECT_EQ(linesOf(page, 3), 2);
    EXPECT_EQ(linesOf(page, 4), 0);
    EXPECT_EQ(shared.DailySeries.DayCount(), 5);
    EXPECT_GT(script.busyCount(), 0);
    EXPECT_EQ(script.busyDepth(), 0);
}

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
    EXPECT_FALSE(w.Loading);
    EXPECT_EQ(w.windowTitle(), "Daily Values Graph - North Basin");
    EXPECT_EQ(w.size(), QSize(runtime::twipsToPixelsX(9210), runtime::twipsToPixelsY(6510)));
    EXPECT_EQ(w.pos(), QPoint(runtime::twipsToPixelsX(210), runtime::twipsToPixelsY(105)));
    // Fitted before the first show: showing it must not leave a band or cut anything.
    const QRect beforeShow = w.Picture1->geometry();
    EXPECT_EQ(w.Picture1->image().size(), w.Picture1->size());

    // Too narrow and too low to fit: the picture keeps both sides.
    w.QWidget::resize(runtime::twipsToPixelsX(300), runtime::twipsToPixelsY(450));
    w.resize();
    EXPECT_EQ(w.Picture1->size(), beforeShow.size());

    // Shown, whatever frame the window has, the picture is the client area under the menu bar.
    w.QWidget::resize(runtime::twipsToPixelsX(9210), runtime::twipsToPixelsY(6510));
    w.show();
    const auto clientUnderMenu = [&w] {
        const int top = w.menuBar->geometry().bottom() + 1;
        return QRect(0, top, w.width(), w.height() - top);
    };
    EXPECT_EQ(w.Picture1->geometry(), clientUnderMenu());
    EXPECT_EQ(beforeShow, clientUnderMenu());
    for (const QSize twips : {QSize(12000, 7000), QSize(2000, 1400), QSize(9211, 6509)}) {
        SCOPED_TRACE(twips.width());
        w.QWidget::resize(runtime::twipsToPixelsX(twips.width()), runtime::twipsToPixelsY(twips.height()));
        EXPECT_EQ(w.Picture1->geometry(), clientUnderMenu());
        EXPECT_EQ(w.Picture1->image().size(), w.Picture1->size());
    }
}

TEST_F(GraphWindowTest, ClosingMaximizedKeepsTheNormalPlaceForBothWindows)
{
    {
        frmDailyG w(shared, services);
        w.Form_Load();
        w.QWidget::resize(runtime::twipsToPixelsX(12000), runtime::twipsToPixelsY(7200));
        w.Form_Unload();
        EXPECT_EQ(shared.GraphWin.Width, 12000);
        EXPECT_EQ(shared.GraphWin.Height, 7200);
        EXPECT_EQ(shared.GraphWin.Left, 210);
        EXPECT_EQ(shared.GraphWin.WindowState, 0);

        w.setWindowState(Qt::WindowMaximized);
        w.Form_Unload();
        EXPECT_EQ(shared.GraphWin.Width, 12000);
        EXPECT_EQ(shared.GraphWin.WindowState, 2);
    }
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
    const QImage drawn = w.Picture1->image();
    w.mnuEditRefresh->trigger();
    EXPECT_EQ(w.Picture1->image(), drawn);
}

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
    EXPECT_TRUE(details.contains(QRegularExpression("Pages: +1\n")));
    const QRegularExpressionMatch size = QRegularExpression("Page size: +([0-9.]+) x ([0-9.]+)").match(details);
    ASSERT_TRUE(size.hasMatch());
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble()); // landscape
}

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
        runtime::ScriptedRuntime rt;
        runtime::RuntimeGuard installed(rt);
        shared.ReportKind = 4;
        shared.PeriodEnd = shared.PeriodStart + c.days;
        shared.ChannelSettings.GraphMax[1] = c.max;
        if (c.settingsOK)
            rt.onModal([&, ok = *c.settingsOK](QDialog&) {
                shared.DialogCancelled = !ok;
                return 0;
            });
        EXPECT_EQ(treeGraphNeedsSettings(shared), c.settingsOK.has_value());

        openGraphFromTree(shared, services, nullptr);

        std::vector<QString> shown;
        for (const auto& m : rt.modals())
            shown.push_back(m.objectName);
        EXPECT_EQ(shown, c.windows);
        EXPECT_EQ(shared.ReportKind, c.settingsOK ? 1 : 4);
        if (!rt.modals().empty() && rt.modals().back().objectName == "frmInstG") {
            EXPECT_EQ(rt.modals().back().windowTitle, "Instantaneous Graph - North Basin");
        }
    }
}
