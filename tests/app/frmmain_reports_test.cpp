/*
 * Follows the report entries from the menu to the report window. An entry sets shared.ReportKind
 * and opens frmOutputSettings; when that is confirmed, the report's own dialog opens as a second
 * modal. The handlers given to rt.onModal take the place of a user, are used in the order they are
 * queued, and have to be queued before the entry is triggered. The last test runs the real
 * settings and graph dialogs over stored readings.
 */
#include "MainWindowFixture.h"

#include "Twips.h"

#include "ChartColors.h"
#include "GraphPicture.h"
#include "RegistrySettings.h"
#include "Statement.h"
#include "WindowPlacement.h"
#include "frmDailyG.h"
#include "frmOutputSettings.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

TEST_F(MainWindowTest, ReportEntriesAskForTheOutputSettingsOfTheirKind)
{
    ASSERT_TRUE(window->OpenDB(newStation("report.mdb", "Report")));
    struct Case {
        QAction* entry;
        int kind;
    };
    const Case cases[] = {
        {window->mnuOutAnnual, 0}, {window->mnuOutInstG2, 1},  {window->mnuOutDailyG, 2},
        {window->mnuOutInstT, 3},  {window->mnuOutDailyT2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry->objectName().toStdString());
        // -1 is no kind that these entries use, so a value left by the case before cannot pass for
        // a fresh one. The kind is read inside the handler because it has to be set before the
        // settings dialog opens.
        shared.ReportKind = -1;
        int kindShown = -1;
        rt.onModal([&](QDialog&) {
            kindShown = shared.ReportKind;
            shared.DialogCancelled = true; // as Cancel leaves it
            return int(QDialog::Rejected);
        });
        c.entry->trigger();
        ASSERT_FALSE(rt.modals().empty());
        EXPECT_EQ(rt.modals().back().objectName, "frmOutputSettings");
        EXPECT_EQ(kindShown, c.kind);
    }
    // Five entries and five modals: a cancelled settings dialog is not followed by a report
    // window.
    EXPECT_EQ(rt.modals().size(), 5u);
}

TEST_F(MainWindowTest, ConfirmedSettingsOpenTheReportWindow)
{
    ASSERT_TRUE(window->OpenDB(newStation("graph.mdb", "Graph")));
    shared.PeriodStart = 37257; // 1 January 2002
    shared.PeriodCode = "921";
    struct Case {
        QAction* entry;
        const char* window;
    };
    for (const Case& c : {Case{window->mnuOutDailyG2, "frmDailyG"}, Case{window->mnuOutInstG, "frmInstG"},
                          Case{window->mnuOutInstT, "frmInstT"}, Case{window->mnuOutDailyT2, "frmDailyT"},
                          Case{window->mnuOutAnnual, "frmAnnualT"}}) {
        SCOPED_TRACE(c.window);
        rt.onModal([&](QDialog&) {
            shared.DialogCancelled = false; // as OK leaves it
            return int(QDialog::Accepted);
        });
        c.entry->trigger();
        // The list of modals grows over the cases, so the count is a lower bound; back() is the
        // window opened after the settings.
        ASSERT_GE(rt.modals().size(), 2u);
        EXPECT_EQ(rt.modals().back().objectName, c.window);
    }
}

// The whole way a user takes: a station with a few days of readings, Reports > "Graph Daily Values...",
// a range and a series chosen and confirmed, and the daily graph shown with the chart on its picture.
TEST_F(MainWindowTest, DailyGraphFromTheMenuDrawsTheStationsDays)
{
    LoadRegistrySettings(shared); // the graph window's place as a first run finds it
    ASSERT_TRUE(window->OpenDB(newStation("daily.mdb", "Daily")));
    store::Statement insert(shared.StationConn.db(), QStringLiteral("INSERT INTO Records VALUES (?, ?)"));
    for (int day = 1; day <= 4; ++day)
        for (int hour = 0; hour < 24; hour += 3) {
            // 1 January 2002 is 37257, so 37316 is 1 March and the readings run from 2 to 5 March.
            // Day 2 at 21:00 is 37318.875 with the value 4.1; the highest value, 6.1, stays inside
            // the axis of 0 to 10 set below.
            insert.bindDateTime(1, 37316 + day + hour / 24.0); // March 2002
            insert.bindSingle(2, day + hour / 10.0);
            insert.exec();
        }

    QSize pictureSize;
    int widthAtExit = 0;
    bool meanDrawn = false;
    bool maxDrawn = false;
    rt.onModal([&](QDialog& dialog) {
        auto& settings = dynamic_cast<compute::frmOutputSettings&>(dialog);
        settings.DTPicker1->setDate(QDate(2002, 3, 1));
        settings.optDays->click();
        settings.tbN->setText("7");
        settings.updN_Change();
        settings.cbxRating->setChecked(false);
        settings.cbxCal->setChecked(false);
        settings.tbMin->setText("0");
        settings.tbMax->setText("10");
        settings.chkMean->setChecked(true);
        settings.chkMax->setChecked(true);
        settings.cmdOK->click();
        return dialog.result();
    });
    rt.onModal([&](QDialog& dialog) {
        auto& graph = dynamic_cast<reports::frmDailyG&>(dialog);
        graph.show(); // the first resize event draws
        // Format_RGB32 has no transparency, so pixel() returns full alpha and can be compared with
        // the chart colours directly; one exact match per series is enough.
        const QImage image = graph.Picture1->image().convertToFormat(QImage::Format_RGB32);
        pictureSize = image.size();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                meanDrawn |= image.pixel(x, y) == reports::ChartColors[1];
                maxDrawn |= image.pixel(x, y) == reports::ChartColors[3];
            }
        graph.QWidget::resize(700, 450);
        // The width is read back rather than taken as 700, and before Exit, since it is the size
        // at that moment that Exit stores in twips.
        widthAtExit = runtime::pixelsToTwipsX(graph.width());
        graph.mnuFileExit_Click();
        return int(QDialog::Rejected);
    });
    window->mnuOutDailyG->trigger();

    ASSERT_EQ(rt.modals().size(), 2u);
    EXPECT_EQ(rt.modals()[1].objectName, "frmDailyG");
    EXPECT_EQ(shared.ReportKind, 2);
    // Seven was entered but DayCount is 4, the number of days with readings.
    EXPECT_EQ(shared.DailySeries.DayCount(), 4);
    EXPECT_GT(pictureSize.width(), 500);
    EXPECT_GT(pictureSize.height(), 300);
    EXPECT_TRUE(meanDrawn);
    EXPECT_TRUE(maxDrawn);
    EXPECT_TRUE(rt.messages().empty());
    // Exit stored the window's last size.
    EXPECT_EQ(shared.GraphWin.Width, widthAtExit);
    EXPECT_EQ(shared.GraphWin.WindowState, 0);
}
