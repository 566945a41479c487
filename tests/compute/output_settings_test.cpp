/*
 * Drives the output settings dialog through its widgets and checks what it shows, refuses and
 * stores. Each test prepares the shared state, opens the dialog for a report kind, edits the boxes
 * and presses OK or Cancel. The period code is a leading 9, a unit digit from 1 for days to 4 for
 * years, and a count, so 9312 means twelve months. Messages go to the scripted runtime, and a
 * counter records how often the station would be saved.
 */
#include "UpDown.h"
#include "frmOutputSettings.h"

#include "DayNumber.h"
#include "ScriptedRuntime.h"
#include "Shared.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

using compute::frmOutputSettings;

double day(int y, int m, int d) { return text::toDayNumber(QDate(y, m, d)); }

class OutputSettingsTest : public ::testing::Test {
protected:
    // A channel other than the first, so settings written to the wrong index are noticed.
    static constexpr int k = 2;

    void SetUp() override
    {
        shared.StationInfo.NumChannels = 3;
        shared.StationInfo.OutputChannel = k;
        shared.StationInfo.TimeIncrement = 1.0 / 24;
        shared.PeriodStart = day(2002, 1, 1);
        shared.PeriodCode = "9312";
        shared.ChannelSettings.GraphMax[k] = 10;
        shared.ChannelSettings.GraphMin[k] = 2;
    }

    // The report kind is set before the dialog is built, and Form_Load is called by hand because
    // it fills the boxes. The dialog works on the fixture's shared state, so it must not outlive
    // the test.
    std::unique_ptr<frmOutputSettings> open(int kind)
    {
        shared.ReportKind = kind;
        auto dialog = std::make_unique<frmOutputSettings>(shared, [this] { ++saves; });
        dialog->Form_Load();
        return dialog;
    }

    runtime::ScriptedRuntime scripted;
    runtime::RuntimeGuard guard{scripted};
    Shared shared;
    int saves = 0;
};

// Kind 0 is the annual table, 1 and 2 are the instantaneous and daily graphs, 3 and 4 the
// instantaneous and daily tables. The flags tell which groups of controls each one shows.
struct KindCase {
    int kind;
    bool table;
    bool factor;
    bool graph;
    bool series;
    const char* pickerFormat;
};

TEST_F(OutputSettingsTest, LoadShowsTheFramesOfTheReportKind)
{
    const KindCase cases[] = {
        {0, true, true, false, false, "MMM, yyyy"},
        {1, false, false, true, false, "MMM dd, yyyy"},
        {2, false, false, true, true, "MMM dd, yyyy"},
        {3, true, false, false, false, "MMM dd, yyyy"},
        {4, true, false, false, false, "MMM dd, yyyy"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        auto d = open(c.kind);
        EXPECT_EQ(d->windowTitle(), "Output Settings");
        // The dialog is not shown here, so isVisible would be false for every control. isVisibleTo
        // asks whether the control would appear if the dialog did.
        EXPECT_EQ(d->fraTable->isVisibleTo(d.get()), c.table);
        EXPECT_EQ(d->tbDigits->isVisibleTo(d.get()), c.table);
        EXPECT_EQ(d->tbFactor->isVisibleTo(d.get()), c.factor);
        EXPECT_EQ(d->lblMonthlyTotals->isVisibleTo(d.get()), c.factor);
        EXPECT_EQ(d->fraGraph->isVisibleTo(d.get()), c.graph);
        EXPECT_EQ(d->chkTotal->isVisibleTo(d.get()), c.series);
        EXPECT_EQ(d->DTPicker1->displayFormat(), c.pickerFormat);
        // The annual table covers a fixed period, so its count and the unit of days are locked.
        EXPECT_EQ(d->tbN->isEnabled(), c.kind != 0);
        EXPECT_EQ(d->optDays->isEnabled(), c.kind != 0);
        EXPECT_TRUE(d->optYears->isEnabled());
    }
}

// The digits row is the same in every table kind: the factor boxes below it in the annual table must
// not push its label away from the up-down control.
TEST_F(OutputSettingsTest, DigitsLabelStandsBesideItsUpDownInEveryTableKind)
{
    auto gapIn = [this](int kind) {
        auto d = open(kind);
        // Positions are only settled by the layout once the dialog is shown.
        d->show();
        // A label narrower than its hint would cut off its text and make the gap look right by
        // accident.
        EXPECT_GE(d->lblDigits->width(), d->lblDigits->sizeHint().width());
        return d->lblDigits->geometry().left() - d->updDigits->geometry().right();
    };
    const int daily = gapIn(4);
    EXPECT_GT(daily, 0);
    EXPECT_LE(daily, 12);
    EXPECT_EQ(gapIn(3), daily);
    EXPECT_EQ(gapIn(0), daily);
}

// The count in the code is cut to the limit of its unit and report kind, and the same limit
// becomes the maximum of the arrows. Five years stay 5 in a daily table, which allows 10, but
// become 3 in a daily graph and 1 in an instantaneous table.
struct LimitCase {
    const char* name;
    int kind;
    QString code;
    QString shownCount;
    int stepMaximum;
};

TEST_F(OutputSettingsTest, CountIsLimitedByUnitAndKind)
{
    const LimitCase cases[] = {
        {"Days100", 4, "91100", "90", 90},
        {"Weeks60", 1, "9260", "52", 52},
        {"Months30InstGraph", 1, "9330", "12", 12},
        {"Months30DailyGraph", 2, "9330", "24", 24},
        {"Months30DailyTable", 4, "9330", "24", 24},
        {"Years5DailyTable", 4, "945", "5", 10},
        {"Years5DailyGraph", 2, "945", "3", 3},
        {"Years5InstTable", 3, "945", "1", 1},
        {"MonthsWithinLimit", 3, "936", "6", 12},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        shared.PeriodCode = c.code;
        auto d = open(c.kind);
        EXPECT_EQ(d->tbN->text(), c.shownCount);
        EXPECT_EQ(d->updN->maximum(), c.stepMaximum);
    }
}

TEST_F(OutputSettingsTest, LoadShowsTheStoredPeriodAndRepairsABadCode)
{
    // The first code is valid; the others have a wrong leading digit, an unknown unit or nothing
    // at all. Those are replaced by twelve months, in the shared state as well as in the boxes.
    for (const QString code : {"9312", "8312", "9512", ""}) {
        SCOPED_TRACE(code.toStdString());
        shared.PeriodCode = code;
        auto d = open(1);
        EXPECT_EQ(shared.PeriodCode, "9312");
        EXPECT_TRUE(d->optMonths->isChecked());
        EXPECT_EQ(d->tbN->text(), "12");
        EXPECT_EQ(d->DTPicker1->date(), QDate(2002, 1, 1));
        // The end date is the last day included, one day before the next period would begin.
        EXPECT_EQ(d->tbEndDate->text(), "Dec 31, 2002");
    }
}

TEST_F(OutputSettingsTest, UnitsStepsAndPickerRecomputeTheEndButTypingDoesNot)
{
    auto d = open(1);
    d->optDays->click();
    // Only the unit changes and the count stays 12, so twelve days from 1 January end on the 12th.
    EXPECT_EQ(d->tbEndDate->text(), "Jan 12, 2002");
    d->updN->upButton()->click();
    EXPECT_EQ(d->tbN->text(), "13");
    EXPECT_EQ(d->tbEndDate->text(), "Jan 13, 2002");
    d->optWeeks->click();
    // Thirteen weeks are 91 days, and the 91st day from 1 January is 1 April.
    EXPECT_EQ(d->tbEndDate->text(), "Apr 01, 2002");
    d->DTPicker1->setDate(QDate(2002, 6, 10));
    EXPECT_EQ(d->tbEndDate->text(), "Sep 08, 2002");

    // Typing a count leaves the end date alone. OK then stores the typed 2 weeks in the code, but
    // takes the period's end from the end box, which still shows the date for 13 weeks.
    d->tbN->setText("2");
    d->cmdOK_Click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(shared.PeriodCode, "922");
    EXPECT_EQ(shared.PeriodStart, day(2002, 6, 10));
    EXPECT_EQ(shared.PeriodEnd, day(2002, 9, 8));
}

TEST_F(OutputSettingsTest, ATypedBeginDateIsTakenWholeWhenTheBoxIsLeft)
{
    struct Case {
        int kind;
        const char* typed;
        QDate begin;
        const char* end;
    };
    for (const Case c : {Case{1, "Jun 10, 2002", QDate(2002, 6, 10), "Jun 09, 2003"},
                         Case{1, "jan 9, 2022", QDate(2022, 1, 9), "Jan 08, 2023"},
                         Case{0, "Mar, 2002", QDate(2002, 3, 1), "Feb 28, 2003"}}) {
        SCOPED_TRACE(c.typed);
        auto d = open(c.kind);
        // Selecting everything first makes the typed text replace the whole date and not just one
        // section of it.
        QTest::keyClick(d->DTPicker1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d->DTPicker1, QString::fromLatin1(c.typed));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        // The event is sent directly, so the test does not depend on a window system giving or
        // taking the focus. Leaving the box is the moment the text is read.
        QApplication::sendEvent(d->DTPicker1, &out);
        EXPECT_EQ(d->DTPicker1->date(), c.begin);
        EXPECT_EQ(d->tbEndDate->text(), QString::fromLatin1(c.end));
    }
}

TEST_F(OutputSettingsTest, StepsStayWithinTheRangeAndStartFromTheTypedCount)
{
    auto d = open(1);
    d->optDays->click();
    d->tbN->setText("90");
    // The limit for days is 90, so the step has no effect.
    d->updN->stepBy(1);
    EXPECT_EQ(d->tbN->text(), "90");
    d->tbN->setText("40");
    // The arrows count from the text in the box and not from a value remembered from the last
    // step: 40 typed becomes 39.
    d->updN->downButton()->click();
    EXPECT_EQ(d->tbN->text(), "39");
    EXPECT_EQ(d->tbEndDate->text(), "Feb 08, 2002");
    d->tbN->setText("1");
    d->updN->stepBy(-1);
    EXPECT_EQ(d->tbN->text(), "1");

    // The digits run from 0 to 10, and a step at either end changes nothing.
    d->tbDigits->setText("10");
    d->updDigits->stepBy(1);
    EXPECT_EQ(d->tbDigits->text(), "10");
    d->tbDigits->setText("0");
    d->updDigits->stepBy(-1);
    EXPECT_EQ(d->tbDigits->text(), "0");
}

TEST_F(OutputSettingsTest, GraphLimitsNotAscendingAreRefusedButThePeriodStaysStored)
{
    // Equal limits, descending limits and text without a number are all refused.
    const std::pair<const char*, const char*> limits[] = {{"0", "0"}, {"5", "3"}, {"abc", ""}};
    for (const auto& [min, max] : limits) {
        SCOPED_TRACE(min);
        // The messages of all cases accumulate, so each case compares with the count at its start.
        const std::size_t shown = scripted.messages().size();
        auto d = open(2);
        d->optDays->click();
        d->tbMin->setText(min);
        d->tbMax->setText(max);
        d->tbIncre->setText("5");
        d->cmdOK_Click();

        ASSERT_EQ(scripted.messages().size(), shown + 1);
        const auto& message = scripted.messages().back();
        EXPECT_EQ(message.text, "Max value must be greater than Min Value");
        EXPECT_EQ(message.icon, runtime::Icon::Exclamation);
        EXPECT_EQ(message.buttons, runtime::Buttons::OK);
        EXPECT_EQ(message.title, "Brindova");
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_EQ(saves, 0);
        EXPECT_EQ(shared.ChannelSettings.GraphMax[k], 10);
        EXPECT_EQ(shared.ChannelSettings.GraphMin[k], 2);
        // The data gap was typed as 5 but keeps its old value, because nothing beyond the period
        // is stored when the limits are refused.
        EXPECT_EQ(shared.StationInfo.TimeIncrement, 1.0 / 24);

        d->cmdCancel_Click();
        EXPECT_TRUE(shared.DialogCancelled);
        // The period was stored before the limits were looked at, and Cancel does not take it
        // back: twelve days from 1 January.
        EXPECT_EQ(shared.PeriodCode, "9112");
        EXPECT_EQ(shared.PeriodEnd, day(2002, 1, 12));
        // The stored code would otherwise carry over, and the next case would open with days in
        // place of months.
        shared.PeriodCode = "9312";
    }
}

TEST_F(OutputSettingsTest, UnreadableCountOrEndDateKeepsTheDialogOpen)
{
    // Three counts are unusable, one of them by being negative; in the last pair the count is good
    // and the end date is not a date.
    const std::pair<const char*, const char*> boxes[] = {{"abc", "Dec 31, 2002"}, {"", "Dec 31, 2002"},
                                                         {"-99999", "Dec 31, 2002"}, {"12", "soon"}};
    for (const auto& [count, end] : boxes) {
        SCOPED_TRACE(count);
        const std::size_t shown = scripted.messages().size();
        auto d = open(1);
        d->tbN->setText(count);
        d->tbEndDate->setText(end);
        d->cmdOK_Click();
        ASSERT_EQ(scripted.messages().size(), shown + 1);
        EXPECT_EQ(scripted.messages().back().icon, runtime::Icon::Exclamation);
        EXPECT_NE(d->result(), QDialog::Accepted);
        // Here the period is what cannot be read, so unlike with bad graph limits the old code
        // stays.
        EXPECT_EQ(shared.PeriodCode, "9312");
        EXPECT_EQ(saves, 0);
    }
}

TEST_F(OutputSettingsTest, TypedTextIsNoCountForTheEndDate)
{
    auto d = open(1);
    d->tbN->setText("many");
    // The click asks for a new end date. Without a usable count there is none, and the box is
    // emptied.
    d->optDays->click();
    EXPECT_EQ(d->tbEndDate->text(), "");
}

struct GapCase {
    const char* typed;
    double days;
};

TEST_F(OutputSettingsTest, DataGapIsStoredInDaysAndOneHourWhenNotPositive)
{
    // The box holds hours and the setting days, so 1.5 is stored as 1.5 / 24 = 0.0625. Group
    // separators and trailing words are accepted. Zero, negative numbers and text without a number
    // all become one hour.
    const GapCase cases[] = {{"1.5", 0.0625},     {"0", 1.0 / 24},   {"-3", 1.0 / 24},
                             {"abc", 1.0 / 24},   {"", 1.0 / 24},    {"1,000.00", 1000.0 / 24},
                             {"2 hours", 2.0 / 24}};
    for (const GapCase& c : cases) {
        SCOPED_TRACE(c.typed);
        auto d = open(3);
        d->tbIncre->setText(c.typed);
        d->cmdOK_Click();
        EXPECT_DOUBLE_EQ(shared.StationInfo.TimeIncrement, c.days);
    }
}

TEST_F(OutputSettingsTest, DataGapShownRegionallyReadsBackUnchanged)
{
    for (const QLocale& locale :
         {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(locale.name().toStdString());
        // The locale must be in place before the dialog opens, since both the display and the
        // reading back depend on it. The number is large enough to need a group separator, which
        // English and German write differently.
        testsupport::LocaleGuard guard(locale);
        shared.StationInfo.TimeIncrement = 1234.5 / 24;
        auto d = open(3);
        EXPECT_EQ(d->tbIncre->text(), locale.toString(1234.5, 'f', 2));
        d->cmdOK_Click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(shared.StationInfo.TimeIncrement, 1234.5 / 24);
    }
}

TEST_F(OutputSettingsTest, SeriesBoxesShowAndStoreTheDigitsOfOutputSeries)
{
    struct SeriesCase {
        std::int16_t stored;
        bool mean, min, max, total;
    };
    // The code is a leading 1 followed by one digit each for mean, minimum, maximum and total, so
    // 11001 ticks mean and total. A number without the fifth digit, such as 1101, ticks none.
    const SeriesCase cases[] = {{11001, true, false, false, true}, {11110, true, true, true, false},
                                {10000, false, false, false, false}, {1101, false, false, false, false},
                                {0, false, false, false, false}};
    for (const SeriesCase& c : cases) {
        SCOPED_TRACE(c.stored);
        shared.ChannelSettings.OutputSeries[k] = c.stored;
        auto d = open(2);
        EXPECT_EQ(d->chkMean->isChecked(), c.mean);
        EXPECT_EQ(d->chkMin->isChecked(), c.min);
        EXPECT_EQ(d->chkMax->isChecked(), c.max);
        EXPECT_EQ(d->chkTotal->isChecked(), c.total);
    }

    auto d = open(2);
    d->chkMean->setChecked(true);
    d->chkMin->setChecked(false);
    d->chkMax->setChecked(false);
    d->chkTotal->setChecked(true);
    // Only mean and total are ticked, and OK puts the digits together again as 11001.
    d->cmdOK_Click();
    EXPECT_EQ(shared.ChannelSettings.OutputSeries[k], 11001);
}

TEST_F(OutputSettingsTest, OkStoresTheChannelSettingsAndSavesTheStation)
{
    // This refers to the live settings, so the checks after OK see what the dialog has stored.
    ChannelSettingsData& c = shared.ChannelSettings;
    c.DigitsOut[k] = 3;
    c.OutputFactor[k] = 1.9835;
    c.OutputFactorString[k] = "acre-ft";
    c.UseRating[k] = 1;
    auto d = open(0);
    EXPECT_EQ(d->tbDigits->text(), "3");
    EXPECT_EQ(d->tbFactor->text(), "1.9835");
    EXPECT_EQ(d->tbLabel->text(), "acre-ft");
    EXPECT_TRUE(d->cbxRating->isChecked());
    EXPECT_FALSE(d->cbxCal->isChecked());

    // A fraction is stored as a whole number, here 2, and the factor is taken from the start of
    // its text.
    d->tbDigits->setText("2.5");
    d->tbFactor->setText("0.0864 per day");
    d->tbLabel->setText("");
    d->cbxRating->setChecked(false);
    d->cbxCal->setChecked(true);
    // Set beforehand to show that OK clears the flag left by an earlier Cancel.
    shared.DialogCancelled = true;
    d->cmdOK_Click();

    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_FALSE(shared.DialogCancelled);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(c.DigitsOut[k], 2);
    EXPECT_DOUBLE_EQ(c.OutputFactor[k], 0.0864);
    EXPECT_EQ(c.OutputFactorString[k], "");
    EXPECT_EQ(c.UseRating[k], 0);
    EXPECT_EQ(c.UseOffsets[k], 1);
    // The annual table has no graph limits, so the stored ones stay as they were.
    EXPECT_EQ(c.GraphMax[k], 10);
    // The annual table stores one year, although the period came in as twelve months.
    EXPECT_EQ(shared.PeriodCode, "941");
}

TEST_F(OutputSettingsTest, IncludePointsFollowsTheBoxAndGraphLimitsAreStored)
{
    shared.IncludePoints = true;
    auto d = open(1);
    EXPECT_TRUE(d->chbPoints->isChecked());
    EXPECT_EQ(d->tbMax->text(), "10");
    d->chbPoints->setChecked(false);
    d->tbMin->setText("-0.5");
    // A unit typed after the number is ignored.
    d->tbMax->setText("12.25 ft");
    d->cmdOK_Click();
    EXPECT_FALSE(shared.IncludePoints);
    EXPECT_EQ(shared.ChannelSettings.GraphMin[k], -0.5);
    EXPECT_EQ(shared.ChannelSettings.GraphMax[k], 12.25);
}


TEST(UpDownTest, ArrowsKeepTheHeightTheirBoxIsPlacedAt)
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* arrows = new compute::UpDown(&window);
    // The arrows follow the height of the box they are attached to, so its resize must not leave
    // them with a height other than the one in use.
    arrows->setBuddy(box);
    box->setGeometry(0, 0, 60, 19);
    arrows->setGeometry(60, 0, 16, 19);
    window.show(); // a hidden box gets its resize when it is first shown
    EXPECT_EQ(arrows->height(), 19);
    // A later resize of the box alone carries the arrows along.
    box->resize(60, 30);
    EXPECT_EQ(arrows->height(), 30);
}

TEST(OutputSettingsPeriodTest, TheAnnualPeriodStartsOnTheFirstOfTheChosenMonthAsShownAndStored)
{
    // For the annual table the picked day is replaced by the first of its month: 20 May 2003 gives
    // 1 May 2003 to 30 April 2004. The instantaneous table keeps the day and ends on 19 May 2004.
    const struct {
        int kind;
        QDate picked;
        const char* shownEnd;
        double start;
        double end;
        const char* name;
    } cases[] = {
        {0, QDate(2003, 5, 20), "Apr 30, 2004", day(2003, 5, 1), day(2004, 4, 30), "annual table, mid-month pick"},
        {0, QDate(2003, 12, 31), "Nov 30, 2004", day(2003, 12, 1), day(2004, 11, 30),
         "annual table, last day of a month"},
        {0, QDate(2004, 2, 29), "Jan 31, 2005", day(2004, 2, 1), day(2005, 1, 31), "annual table, leap day"},
        {3, QDate(2003, 5, 20), "May 19, 2004", day(2003, 5, 20), day(2004, 5, 19),
         "instantaneous table keeps the day"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own runtime and shared state, so no stored period carries over to the
        // next one.
        runtime::ScriptedRuntime scripted;
        runtime::RuntimeGuard guard{scripted};
        Shared shared;
        shared.StationInfo.OutputChannel = 1;
        shared.PeriodStart = day(2002, 3, 15);
        shared.PeriodCode = "941";
        shared.ReportKind = c.kind;
        frmOutputSettings d(shared, {});
        d.Form_Load();
        d.DTPicker1->setDate(c.picked);
        EXPECT_EQ(d.tbEndDate->text(), c.shownEnd);
        d.cmdOK_Click();
        EXPECT_FALSE(shared.DialogCancelled);
        // The stored start must agree with the end on display, so both are checked against the
        // adjusted date and not against the day picked.
        EXPECT_EQ(shared.PeriodStart, c.start);
        EXPECT_EQ(shared.PeriodEnd, c.end);
        EXPECT_EQ(shared.PeriodCode, "941");
    }
}

} // namespace
