/*
 * Drives the annual summary window through its widgets and checks the table, titles, peak box,
 * layout and remembered place. A test adds readings to the fixture's record, builds the window on
 * the shared state and calls Form_Load, which fills the controls; show follows where geometry or
 * visibility matters. Closing through the exit action writes the place back to shared.AnnualWin,
 * so the tests of remembering read that struct afterwards. The struct holds twips while Qt works
 * in pixels, hence the conversions and tolerances.
 */
#include "TablesFixture.h"

#include "Twips.h"
#include "TitleLabel.h"
#include "WindowPlacement.h"
#include "frmAnnualT.h"

#include <QAction>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>

#include <gtest/gtest.h>

using reports::frmAnnualT;

namespace {

class AnnualWindowTest : public TablesFixture {
protected:
    AnnualWindowTest()
    {
        // The order is height, width, the two 100s of the position, then the window state, where 0
        // is normal and 2 maximized. This runs before the test body, so a body can still change
        // the state before it builds its window.
        shared.AnnualWin = {6500, 9200, 100, 100, 0};
        // A period from July puts July in column 2 and June in column 13. A day of the month
        // stands in the row of its number plus one, so 5 March is row 6, column 10.
        period(at(2002, 7, 1), at(2003, 6, 30));
    }
};

TEST_F(AnnualWindowTest, ShowsTheChosenStatisticWhileThePeakFollowsTheDailyMaximums)
{
    // 5 Mar 2003: two readings an hour's weight each, mean 2, max 3, total 4.
    addRecord(at(2003, 3, 5), 1.0);
    addRecord(at(2003, 3, 5, 12), 3.0);
    addRecord(at(2002, 8, 10, 12), 3.0); // the same maximum, earlier
    reports::ReportServices services;
    services.projectName = [] { return QStringLiteral("North Basin"); };
    frmAnnualT w(shared, services);
    w.Form_Load();

    EXPECT_EQ(w.windowTitle(), "Summary Table - North Basin");
    EXPECT_EQ(w.lblTitle1->text(), "Mill Creek - Daily Mean Stage (ft)");
    EXPECT_EQ(w.lblTitle2->text(), "Jul-2002 to Jun-2003");
    const grid::Grid& g = *w.MSFlexGrid1;
    ASSERT_EQ(g.rows(), 38);
    ASSERT_EQ(g.cols(), 15);
    EXPECT_EQ(g.rowHeight(37), 190);
    EXPECT_EQ(g.colWidth(0), 200);
    EXPECT_EQ(g.colWidth(14), 900);
    EXPECT_EQ(g.textMatrix(1, 2), "Jul");
    EXPECT_EQ(g.textMatrix(6, 10), "2.00");
    EXPECT_EQ(g.textMatrix(11, 3), "3.00");
    // Both days reach 3.00, and the earlier one wins the tie.
    EXPECT_EQ(w.tbPMax->text(), "3.00 ft on Aug 10, 2002");

    w.mnuTotal->trigger();
    EXPECT_TRUE(w.mnuTotal->isChecked());
    EXPECT_FALSE(w.mnuMeans->isChecked());
    EXPECT_EQ(w.lblTitle1->text(), "Mill Creek - Daily Total Stage (ft)");
    EXPECT_EQ(g.textMatrix(6, 10), "4.00");
    // The bottom right corner adds the daily totals: 4 for 5 March and 3 for 10 August.
    EXPECT_EQ(g.textMatrix(37, 14), "7.00");
    EXPECT_EQ(w.tbPMax->text(), "3.00 ft on Aug 10, 2002");

    // Choosing the checked item again keeps it checked.
    w.mnuTotal->trigger();
    EXPECT_TRUE(w.mnuTotal->isChecked());
}

TEST_F(AnnualWindowTest, EveryReadingOfTheLastDayCountsAndNoneOfTheNext)
{
    addRecord(at(2002, 7, 1, 12), 1.0);
    addRecord(at(2003, 6, 30, 23, 50), 7.0);
    // Midnight opening 1 July is already past the period, while 23:50 on the evening before still
    // belongs to 30 June, in row 31 of column 13.
    addRecord(at(2003, 7, 1), 99.0);
    frmAnnualT w(shared, {});
    w.Form_Load();
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(31, 13), "7.00");
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(2, 2), "1.00");
}

TEST_F(AnnualWindowTest, AnEmptyPeriodKeepsHeadingsAndShowsNoPeak)
{
    // The one reading lies after the period, so there is a record but no value to show: the
    // averages stay blank and a single message is raised.
    addRecord(at(2005, 1, 1), 1.0);
    frmAnnualT w(shared, {});
    w.Form_Load();
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 14), "Total");
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(34, 1), "Avg");
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(34, 14), "");
    EXPECT_EQ(w.tbPMax->text(), "");
    EXPECT_EQ(messageTexts(), QStringList({"No data within dates!"}));
}

TEST_F(AnnualWindowTest, GridFollowsTheWindowAboveItsThresholds)
{
    addRecord(at(2002, 7, 1, 12), 1.0);
    frmAnnualT w(shared, {});
    w.Form_Load();
    // Fitted to the client area under the menu bar before and after the first show, whatever the frame:
    // as wide as it less 275 twips and reaching 75 twips short of its bottom.
    const QRect beforeShow = w.MSFlexGrid1->geometry();
    w.show();
    const QWidget& client = *w.MSFlexGrid1->parentWidget();
    // The 30 twips of slack absorb rounding to whole pixels, and also QRect::bottom(), which is
    // one pixel less than top plus height.
    const auto near = [](int pixels, int twips) { return std::abs(runtime::pixelsToTwipsX(pixels) - twips) <= 30; };
    EXPECT_TRUE(near(w.MSFlexGrid1->width(), runtime::pixelsToTwipsX(client.width()) - 275))
        << w.MSFlexGrid1->width() << " of " << client.width();
    EXPECT_TRUE(near(client.height() - w.MSFlexGrid1->geometry().bottom(), 75))
        << w.MSFlexGrid1->geometry().bottom() << " of " << client.height();
    EXPECT_EQ(w.MSFlexGrid1->geometry(), beforeShow);

    const int gridWidth = w.MSFlexGrid1->width();
    // 1800 twips is below the width at which the grid still follows the window, so the grid keeps
    // the width it had.
    w.resize(runtime::twipsToPixelsX(1800), w.height());
    EXPECT_EQ(w.MSFlexGrid1->width(), gridWidth);
}

TEST_F(AnnualWindowTest, EscOnTheGridClosesNothing)
{
    addRecord(at(2002, 7, 1, 12), 1.0);
    frmAnnualT w(shared, {});
    w.Form_Load();
    w.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns and needs no focus. A key the grid ignores
    // passes on to its parent widgets, so the window's own handling is covered too.
    QCoreApplication::sendEvent(w.MSFlexGrid1, &esc);
    EXPECT_TRUE(w.isVisible());
}

// The first title line was cut at its design width, so the unit at its end never showed; a very long
// one then pushed the peak caption and box past the window's right edge.
TEST_F(AnnualWindowTest, TheFirstTitleLineShowsItsWholeTextWithEveryControlInsideTheWindow)
{
    addRecord(at(2002, 7, 1, 12), 1.0);
    // Design keeps the label at its design width, Grows widens it and moves the peak caption and
    // box to the right, and Elided means that even the widened label cannot hold the text.
    enum Fit { Design, Grows, Elided };
    const struct {
        const char* station;
        Fit fit;
    } cases[] = {{"Mill Creek", Design},
                 {"Mill Creek at Harlow Farm", Grows},
                 {"Mill Creek below the old county road bridge at Harlow Farm, north branch, upstream of the weir",
                  Elided}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.station);
        shared.ChannelSettings.RecSta[1] = c.station;
        frmAnnualT w(shared, {});
        w.Form_Load();
        w.show();
        // The cast is needed for shownText(), the text as painted, which may be shorter than
        // text().
        auto* title = dynamic_cast<reports::TitleLabel*>(w.lblTitle1);
        ASSERT_TRUE(title);
        const QRect place = title->geometry();
        EXPECT_LT(place.right(), w.Label7->x());
        EXPECT_EQ(w.tbPMax->x(), w.Label7->x());
        // A title that fits keeps the design layout.
        EXPECT_EQ(w.Label7->x() == runtime::twipsToPixelsX(4560), c.fit == Design);
        // Comparing two booleans tests both directions: the design width must hold for the short
        // name and must not hold for the longer ones.
        EXPECT_EQ(place.width() == runtime::twipsToPixelsX(3495), c.fit == Design);
        const QWidget* client = title->parentWidget();
        // Child geometry is relative to the direct parent, so deeper descendants could not be
        // compared with the client rectangle.
        for (const QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_TRUE(client->rect().contains(control->geometry()));
        }
        EXPECT_TRUE(title->text().endsWith("Stage (ft)")); // the printout takes the whole text
        EXPECT_EQ(title->shownText() == title->text(), c.fit != Elided);
        if (c.fit == Elided) {
            EXPECT_TRUE(title->shownText().endsWith(QChar(0x2026)));
            // The tooltip event is sent by hand, so the test does not wait for a real hover.
            QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), title->mapToGlobal(QPoint(2, 2)));
            QCoreApplication::sendEvent(title, &hover);
            EXPECT_EQ(QToolTip::text(), title->text());
            // A wider window shows more of it.
            const int shown = title->shownText().size();
            w.resize(w.width() + 200, w.height());
            EXPECT_GT(title->shownText().size(), shown);
            EXPECT_TRUE(client->rect().contains(w.tbPMax->geometry()));
            // The tooltip belongs to the whole application, not to this window, so it is dismissed
            // before the window goes.
            QToolTip::hideText();
        }
    }
}

TEST_F(AnnualWindowTest, ClosingRemembersTheNormalPlaceAndAlwaysTheState)
{
    addRecord(at(2002, 7, 1, 12), 1.0);
    {
        frmAnnualT w(shared, {});
        w.Form_Load();
        w.show();
        // The remembered place is the client area's, so a window reopened unchanged keeps it exactly.
        EXPECT_EQ(w.geometry(), runtime::twipsRect(100, 100, 9200, 6500));
        // At 96 dpi a pixel is 15 twips, so these sizes are exactly 520 by 330 pixels and come
        // back as the same twips when the window closes.
        w.resize(runtime::twipsToPixelsX(7800), runtime::twipsToPixelsY(4950));
        w.mnuFileExit->trigger();
    }
    EXPECT_EQ(shared.AnnualWin.Width, 7800);
    EXPECT_EQ(shared.AnnualWin.Height, 4950);
    EXPECT_EQ(shared.AnnualWin.WindowState, 0);

    shared.AnnualWin.WindowState = 2;
    {
        frmAnnualT w(shared, {});
        w.Form_Load();
        // Form_Load already sets the state flag; the window has not been shown here.
        EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
        w.mnuFileExit->trigger();
    }
    EXPECT_EQ(shared.AnnualWin.WindowState, 2);
    // Closing while maximized stores the state but leaves the size of the last normal place, 7800,
    // untouched.
    EXPECT_EQ(shared.AnnualWin.Width, 7800);
}

TEST_F(AnnualWindowTest, OpensMaximizedFromTheStoredStateWithTheGridFittedAndTheNormalPlaceKept)
{
    addRecord(at(2002, 7, 1, 12), 1.0);
    shared.AnnualWin.WindowState = 2;
    frmAnnualT w(shared, {});
    w.Form_Load();
    w.show();
    QCoreApplication::processEvents(); // the platform's new geometry comes as an event
    ASSERT_TRUE(w.isMaximized());
    const QRect normal = runtime::twipsRect(100, 100, 9200, 6500);
    EXPECT_GT(w.width(), normal.width());
    EXPECT_GT(w.height(), normal.height());
    // The grid follows the maximized client area as it does any other size.
    const QWidget& client = *w.MSFlexGrid1->parentWidget();
    EXPECT_NEAR(runtime::pixelsToTwipsX(client.width() - w.MSFlexGrid1->width()), 275, 30);
    EXPECT_NEAR(runtime::pixelsToTwipsY(client.height() - w.MSFlexGrid1->geometry().bottom()), 75, 30);

    // Restoring must land on the stored place, which shows that opening maximized did not
    // overwrite the normal geometry.
    w.showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.geometry(), normal);
    w.showMaximized();
    QCoreApplication::processEvents();
    w.mnuFileExit->trigger();
    EXPECT_EQ(shared.AnnualWin.WindowState, 2);
    // At 96 dpi 9200 twips is 613.3 pixels, so the exact number could not survive a trip through
    // pixels; an unchanged place has to keep its stored twips.
    EXPECT_EQ(shared.AnnualWin.Width, 9200);
    EXPECT_EQ(shared.AnnualWin.Height, 6500);
}

} // namespace
