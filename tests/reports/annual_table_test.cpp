/*
 * Checks the annual table's cells as texts: a heading row, a row for each day of the month, then
 * the average, minimum, maximum and total rows, with a column for each month and one for the year.
 * The expected figures are worked from the values as shown, not from the raw series. The texts
 * follow the current locale, so a LocaleGuard must be alive while cells are made and compared.
 */
#include "AnnualTable.h"

#include "DayNumber.h"
#include "NumberWriting.h"
#include "TestEnvironment.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace reports;

namespace {

double day(int year, int month, int d) { return text::dateSerial(year, month, d); }

// A daily series whose mean, minimum, maximum and total are the same value on each day.
DailySeriesData series(const std::vector<std::pair<double, double>>& days)
{
    // The vectors run in parallel: the same index in each belongs to the same day.
    DailySeriesData s;
    for (const auto& [date, v] : days) {
        s.DayDate.push_back(date);
        s.DayMean.push_back(v);
        s.DayMin.push_back(v);
        s.DayMax.push_back(v);
        s.DayTotal.push_back(v);
    }
    return s;
}

// Both end rows are included, so rows 34 to 37 give four texts.
QStringList column(const AnnualCells& cells, int c, int fromRow, int toRow)
{
    QStringList out;
    for (int r = fromRow; r <= toRow; ++r)
        out << cells[r][c];
    return out;
}

TEST(AnnualTableTest, HeadingsStartAtThePeriodsMonthAndDaysLandInTheirMonthsColumn)
{
    // The layout gives the first month, the digits shown, the factor for the totals and the text
    // in brackets after "Total".
    const AnnualLayout layout{7, 2, 1, "cfs-days"};
    const AnnualCells cells = annualCells(series({{day(2003, 3, 5), 4.0}}), AnnualStatistic::Means, layout);

    QStringList months;
    for (int c = 2; c <= 14; ++c)
        months << cells[1][c];
    EXPECT_EQ(months, QStringList({"Jul", "Aug", "Sep", "Oct", "Nov", "Dec", "Jan", "Feb", "Mar", "Apr", "May",
                                   "Jun", "Total"}));
    // March comes eight months after July, and the first month stands in column 2, so 8 + 2 = 10.
    EXPECT_EQ(monthColumn(3, 7), 10);
    // Day 5 stands in row 6, because row 1 holds the headings.
    EXPECT_EQ(cells[6][10], "4.00");
    EXPECT_EQ(cells[2][1], "1");
    EXPECT_EQ(cells[32][1], "31");
    EXPECT_EQ(column(cells, 1, 33, 37), QStringList({"", "Avg", "Min", "Max", "Total (cfs-days)"}));
    EXPECT_TRUE(cells[0][1].isEmpty());
    EXPECT_TRUE(cells[1][1].isEmpty());
}

TEST(AnnualTableTest, MonthAndYearFiguresComeFromTheCellsAsShown)
{
    const AnnualLayout layout{1, 2, 2, "x2"};
    const DailySeriesData s = series({{day(2002, 1, 1), 2.5},
                                      {day(2002, 1, 2), 1234.5},
                                      {day(2002, 1, 3), 3.004},
                                      {day(2002, 3, 1), 10.666},
                                      {day(2002, 3, 2), 10.674}});
    const AnnualCells cells = annualCells(s, AnnualStatistic::Means, layout);

    EXPECT_EQ(column(cells, 2, 2, 4), QStringList({"2.50", "1,234.50", "3.00"}));
    // January: 2.5 + 1234.5 + 3 as shown; the smallest shows as 2.5, not 2.50.
    EXPECT_EQ(column(cells, 2, 34, 37), QStringList({"413.33", "2.5", "1234.5", "2,480.00"}));
    // February has no day: its figures stay empty and it counts nowhere in the year.
    EXPECT_EQ(column(cells, 3, 34, 37), QStringList({"", "", "", ""}));
    // Both 10.666 and 10.674 show as 10.67, so the total is 2 x 21.34 = 42.68.
    EXPECT_EQ(column(cells, 4, 34, 37), QStringList({"10.67", "10.67", "10.67", "42.68"}));
    // The year: each month's average weighs the same; the totals already hold the factor.
    EXPECT_EQ(column(cells, 14, 34, 37), QStringList({"212.00", "2.5", "1234.5", "2,522.68"}));
}

TEST(AnnualTableTest, CommaDecimalLocaleReadsItsOwnCellsBack)
{
    testsupport::LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    const AnnualCells cells = annualCells(series({{day(2002, 1, 1), 2.5}, {day(2002, 1, 2), 1234.5}}),
                                          AnnualStatistic::Means, {1, 2, 1, ""});
    EXPECT_EQ(column(cells, 2, 2, 3), QStringList({"2,50", "1.234,50"}));
    // The average is 1237 / 2 = 618.5. The minimum and maximum carry no group separator, unlike
    // the average and the total.
    EXPECT_EQ(column(cells, 2, 34, 37), QStringList({"618,50", "2,5", "1234,5", "1.237,00"}));
}

// The figures come from the numbers the cells show, so a locale whose texts do not read back as
// three-digit groups (Indian lakh grouping, Arabic-Indic digits) still gets every day counted.
TEST(AnnualTableTest, MonthAndYearFiguresHoldInEveryLocale)
{
    const struct {
        QLocale locale;
        const char* name;
    } locales[] = {{QLocale(QLocale::English, QLocale::India), "en_IN"},
                   {QLocale(QLocale::Arabic, QLocale::Egypt), "ar_EG"},
                   {QLocale(QLocale::German, QLocale::Germany), "de_DE"},
                   {QLocale(QLocale::English, QLocale::UnitedStates), "en_US"}};
    const DailySeriesData s =
        series({{day(2002, 1, 1), 123456.784}, {day(2002, 1, 2), 1000000}, {day(2002, 1, 3), 2.5}});
    for (const auto& l : locales) {
        SCOPED_TRACE(l.name);
        testsupport::LocaleGuard guard(l.locale);
        const AnnualCells cells = annualCells(s, AnnualStatistic::Means, {1, 2, 2, ""});
        // 123456.784 shows as 123456.78, so the sum is 1123459.28, a third of it 374486.43 and
        // twice it 2246918.56. The unrounded value would end the total in .57.
        const QStringList figures{text::formatNumber(374486.43, 2), text::generalNumber(2.5),
                                  text::generalNumber(1000000), text::formatNumber(2246918.56, 2)};
        EXPECT_EQ(column(cells, 2, 34, 37), figures);
        // One month: the year repeats the month's figures as shown.
        EXPECT_EQ(column(cells, 14, 34, 37), figures);
    }
    testsupport::LocaleGuard india(QLocale(QLocale::English, QLocale::India));
    const AnnualCells cells = annualCells(s, AnnualStatistic::Means, {1, 2, 1, ""});
    EXPECT_EQ(column(cells, 2, 2, 4), QStringList({"1,23,456.78", "10,00,000.00", "2.50"}));
    EXPECT_EQ(column(cells, 2, 34, 37), QStringList({"3,74,486.43", "2.5", "1000000", "11,23,459.28"}));
}

TEST(AnnualTableTest, EachStatisticFillsTheDayCellsFromItsOwnSeries)
{
    // Each series holds a different value, so a cell filled from the wrong one is noticed.
    DailySeriesData s;
    s.DayDate = {day(2002, 1, 1)};
    s.DayMean = {1};
    s.DayMin = {2};
    s.DayMax = {3};
    s.DayTotal = {4};
    const struct {
        AnnualStatistic statistic;
        const char* cell;
        const char* word;
    } cases[] = {{AnnualStatistic::Means, "1", "Mean"},
                 {AnnualStatistic::Minimums, "2", "Minimum"},
                 {AnnualStatistic::Maximums, "3", "Maximum"},
                 {AnnualStatistic::Totals, "4", "Total"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(annualCells(s, c.statistic, {1, 0, 1, ""})[2][2], c.cell);
        EXPECT_EQ(statisticWord(c.statistic), c.word);
    }
    EXPECT_EQ(annualTitle("Mill Creek", AnnualStatistic::Totals, "Stage", "ft"), "Mill Creek - Daily Total Stage (ft)");
    EXPECT_EQ(annualPeriodTitle(day(2002, 1, 1), day(2002, 12, 31)), "Jan-2002 to Dec-2002");
}

TEST(AnnualTableTest, PeakIsTheEarliestLargestDailyMaximum)
{
    DailySeriesData s = series({{day(2002, 3, 5), 0}, {day(2002, 4, 1), 0}, {day(2002, 5, 1), 0}});
    // Two days share the largest maximum, and the earlier one must win. The mean of 9999 in May
    // must not count, since the peak is taken from the maximums.
    s.DayMax = {1234.5, 1234.5, 7};
    s.DayMean = {1, 1, 9999};
    const std::optional<DailyPeak> peak = dailyPeak(s);
    ASSERT_TRUE(peak);
    EXPECT_EQ(peak->date, day(2002, 3, 5));
    EXPECT_EQ(peakText(*peak, 2, "cfs"), "1,234.50 cfs on Mar 5, 2002");
    // A series without days has no peak, so the optional comes back empty.
    EXPECT_FALSE(dailyPeak(DailySeriesData{}));
}

} // namespace
