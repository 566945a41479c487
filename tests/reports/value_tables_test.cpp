/*
 * Drives the instantaneous and daily tables as a user would and compares their grids, labels and
 * messages with known records. A test adds records and perhaps journal or equation entries, sets
 * the period in the shared state, then loads or refreshes a form, which fills its grid from the
 * station data. Row 0 holds the headings, and column 0 is left out by the row helper, so its first
 * text is grid column 1. Dialogs, messages and the clipboard go through the fixture's script, so
 * no real window has to be answered.
 */
#include "TablesFixture.h"

#include "DateWriting.h"
#include "Twips.h"
#include "frmDailyT.h"
#include "frmInstT.h"

#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

using reports::frmDailyT;
using reports::frmInstT;

namespace {

reports::ReportServices project(const QString& name)
{
    reports::ReportServices services;
    // The lambda keeps its own copy of the name, because the services outlive the argument they
    // were made from.
    services.projectName = [name] { return name; };
    return services;
}

using ValueTablesTest = TablesFixture;

TEST_F(ValueTablesTest, InstTableListsEveryValueWithItsDateAndTheChannelsDecimals)
{
    addRecord(at(2002, 3, 1), 1.5);
    addRecord(at(2002, 3, 1, 6, 30), 2.25);
    // A record without a value gets no row: four records give three rows plus the heading.
    addRecord(at(2002, 3, 2), std::nullopt);
    addRecord(at(2002, 3, 3), 1234.5);
    period(at(2002, 3, 1), at(2002, 3, 3));
    frmInstT w(shared, project("North Basin"));
    w.Form_Load();

    EXPECT_EQ(w.windowTitle(), "Instantaneous Table - North Basin");
    EXPECT_EQ(w.Label1->text(), "Mill Creek - Stage");
    const grid::Grid& g = *w.MSFlexGrid1;
    ASSERT_EQ(g.rows(), 4);
    ASSERT_EQ(g.cols(), 3);
    EXPECT_EQ(row(g, 0), QStringList({"DateTime", "ft"}));
    // A time of midnight is left off the date, while 6:30 is written out in full.
    EXPECT_EQ(row(g, 1), QStringList({"3/1/2002", "1.50"}));
    EXPECT_EQ(row(g, 2), QStringList({"3/1/2002 6:30:00 AM", "2.25"}));
    EXPECT_EQ(row(g, 3), QStringList({"3/3/2002", "1,234.50"}));
    EXPECT_EQ(g.colWidth(0), 300);
    EXPECT_EQ(g.colWidth(1), 2000);
    EXPECT_EQ(g.colWidth(2), 1300);
}

TEST_F(ValueTablesTest, InstTableShowsAValueWithoutOffsetAsZero)
{
    addJournal(at(2002, 3, 1), std::nullopt, 11.0, true);
    addRecord(at(2002, 3, 2), 100.0);
    shared.ChannelSettings.UseOffsets[1] = 1;
    period(at(2002, 3, 1), at(2002, 3, 3));
    frmInstT w(shared, {});
    w.RefreshTable();
    // With offsets switched on and none recorded in the journal, the record of 100.0 still gets
    // its row but reads 0.00, neither 100.00 nor blank.
    ASSERT_EQ(w.MSFlexGrid1->rows(), 2);
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 2), "0.00");
}

TEST_F(ValueTablesTest, RatingSwitchTakesTheRatingsLabelAndDescription)
{
    addEquation(at(2001, 1, 1), 0, 1, 2); // q = 2v
    addRecord(at(2002, 3, 1, 12), 1.5);
    shared.ChannelSettings.UseRating[1] = 1;
    // Both ends of the period are the same date, yet the noon record is listed: the end date
    // covers its whole day.
    period(at(2002, 3, 1), at(2002, 3, 1));

    frmInstT inst(shared, {});
    inst.RefreshTable();
    EXPECT_EQ(inst.Label1->text(), "Mill Creek - Discharge");
    EXPECT_EQ(row(*inst.MSFlexGrid1, 0), QStringList({"DateTime", "cfs"}));
    // The equation doubles the stored value, 2 * 1.5 = 3.00, and name and unit change from Stage
    // in ft to Discharge in cfs along with it.
    EXPECT_EQ(inst.MSFlexGrid1->textMatrix(1, 2), "3.00");

    frmDailyT daily(shared, {});
    daily.RefreshTable();
    EXPECT_EQ(daily.Label1->text(), "Mill Creek - Discharge (cfs)");
}

TEST_F(ValueTablesTest, DailyTableHasARowForEveryDayAndValuesOnlyWhereThereIsData)
{
    for (int day = 1; day <= 31; ++day) {
        if (day <= 10 || day >= 20)
            addRecord(at(2002, 1, day, 12), day + 0.3456);
    }
    period(at(2002, 1, 1), at(2002, 1, 31));
    frmDailyT w(shared, project("North Basin"));
    w.Form_Load();

    EXPECT_EQ(w.windowTitle(), "Daily Summary Table - North Basin");
    EXPECT_EQ(w.Label1->text(), "Mill Creek - Stage (ft)");
    const grid::Grid& g = *w.MSFlexGrid1;
    // One heading and 31 days, so the grid row equals the day of the month, also across the gap
    // from the 11th to the 19th.
    ASSERT_EQ(g.rows(), 32);
    ASSERT_EQ(g.cols(), 6);
    EXPECT_EQ(row(g, 0), QStringList({"Date", "Mean", "Min", "Max", "Total"}));
    EXPECT_EQ(row(g, 12), QStringList({"1/12/2002", "", "", "", ""}));
    // One record a day makes mean, minimum, maximum and total equal; 10.3456 is rounded to 10.35.
    EXPECT_EQ(row(g, 10), QStringList({"1/10/2002", "10.35", "10.35", "10.35", "10.35"}));
    for (int day = 11; day <= 19; ++day)
        EXPECT_EQ(row(g, day).mid(1), QStringList({"", "", "", ""})) << day;
    EXPECT_EQ(row(g, 31), QStringList({"1/31/2002", "31.35", "31.35", "31.35", "31.35"}));
    EXPECT_EQ(g.width(), runtime::twipsToPixelsX(5500));
}

TEST_F(ValueTablesTest, NoDataLeavesOnlyTheHeadingsAndTheDates)
{
    // The station does have data, but in June, outside the period asked for.
    addRecord(at(2002, 6, 1), 1.0);
    period(at(2002, 1, 1), at(2002, 1, 3));

    frmInstT inst(shared, {});
    inst.RefreshTable();
    EXPECT_EQ(inst.MSFlexGrid1->rows(), 1);

    frmDailyT daily(shared, {});
    daily.RefreshTable();
    // The daily table keeps a row for each of the three dates, whereas the instantaneous one has
    // only its heading. Both report the missing data once.
    ASSERT_EQ(daily.MSFlexGrid1->rows(), 4);
    EXPECT_EQ(row(*daily.MSFlexGrid1, 3), QStringList({"1/3/2002", "", "", "", ""}));
    EXPECT_EQ(messageTexts(), QStringList({"No data within dates!", "No data within dates!"}));
}

TEST_F(ValueTablesTest, NewSettingsFromTheDailyTableRebuildItForTheNewPeriodOnly)
{
    for (int day = 1; day <= 10; ++day)
        addRecord(at(2002, 1, day, 12), day);
    addRecord(at(2002, 1, 20, 12), 20);
    addRecord(at(2002, 1, 20, 18), 20);
    shared.PeriodCode = "9131";
    period(at(2002, 1, 1), at(2002, 1, 31));
    frmDailyT w(shared, {});
    w.RefreshTable();
    ASSERT_EQ(w.MSFlexGrid1->rows(), 32);

    // The scripted answer plays the settings dialog: it changes the shared period and clears the
    // cancel flag before accepting, as the form reads both from the shared state.
    script.onModal([&](QDialog&) {
        period(at(2002, 1, 15), at(2002, 1, 20));
        shared.DialogCancelled = false;
        return QDialog::Accepted;
    });
    w.mnuEditSettings->trigger();

    const grid::Grid& g = *w.MSFlexGrid1;
    // Six days from the 15th to the 20th plus the heading; the rows and values of the old period
    // must be gone.
    ASSERT_EQ(g.rows(), 7);
    EXPECT_EQ(shared.ReportKind, 4);
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(row(g, r).mid(1), QStringList({"", "", "", ""})) << r;
    // Two records of 20 on the same day separate the columns: the mean stays 20 while the total is
    // 40.
    EXPECT_EQ(row(g, 6), QStringList({"1/20/2002", "20.00", "20.00", "20.00", "40.00"}));
}

TEST_F(ValueTablesTest, CopyPutsTheSelectedCellsOnTheClipboard)
{
    for (int day = 1; day <= 3; ++day)
        addRecord(at(2002, 1, day, 12), day);
    period(at(2002, 1, 1), at(2002, 1, 3));
    frmDailyT w(shared, {});
    w.RefreshTable();
    grid::Grid& g = *w.MSFlexGrid1;

    // Row and column set one corner of the selection, RowSel and ColSel the opposite one. The
    // corner has to come first, since setting it again, as below, shrinks the selection to a
    // single cell.
    g.setRow(1);
    g.setCol(1);
    g.setRowSel(2);
    g.setColSel(3);
    w.mnuEditCopy->trigger();
    // Cells are separated by tabs and rows by a lone carriage return, with none after the last
    // row.
    EXPECT_EQ(script.clipboardText(), "1/1/2002\t1.00\t1.00\r1/2/2002\t2.00\t2.00");

    g.setRow(3);
    g.setCol(4);
    w.mnuEditCopy->trigger();
    EXPECT_EQ(script.clipboardText(), "3.00");
}

TEST_F(ValueTablesTest, ADatabaseFailureIsReportedAndTheTableKept)
{
    addRecord(at(2002, 1, 1, 12), 1.0);
    period(at(2002, 1, 1), at(2002, 1, 1));
    frmInstT w(shared, {});
    w.RefreshTable();
    ASSERT_EQ(w.MSFlexGrid1->rows(), 2);

    // Without its table the next query fails, which must give one critical message and leave the
    // value from the first refresh in the grid.
    shared.StationConn.db().exec("DROP TABLE Records");
    w.RefreshTable();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].icon, runtime::Icon::Critical);
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 2), "1.00");
}

} // namespace
