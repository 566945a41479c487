/*
 * Checks what a report request leaves in the shared state and whether it lets the report go ahead.
 * The request opens the output settings dialog, which a scripted runtime answers by calling the
 * dialog's own button handlers, so no user is needed. The period, the report kind and the cancel
 * flag all live in one Shared object, and a counter records how often the save callback ran.
 */
#include "ReportRequest.h"
#include "frmOutputSettings.h"

#include "DayNumber.h"
#include "ScriptedRuntime.h"
#include "Shared.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

using compute::frmOutputSettings;

double day(int y, int m, int d) { return text::toDayNumber(QDate(y, m, d)); }

class ReportRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shared.StationInfo.NumChannels = 1;
        shared.StationInfo.OutputChannel = 1;
        shared.PeriodStart = day(2002, 1, 1);
        shared.PeriodCode = "921";
        // A graph needs a maximum other than zero for its channel, or OK is refused.
        shared.ChannelSettings.GraphMax[1] = 100;
    }

    bool request(int kind) { return compute::requestReport(shared, kind, [this] { ++saves; }); }

    void answerWith(void (frmOutputSettings::*handler)())
    {
        // The handler is captured by value, since the script runs only after this function has
        // returned. The reference cast throws if some other dialog is opened.
        scripted.onModal([handler](QDialog& dialog) {
            auto& settings = dynamic_cast<frmOutputSettings&>(dialog);
            (settings.*handler)();
            return settings.result();
        });
    }

    // Declared before the guard, which refers to it and so must be destroyed first.
    runtime::ScriptedRuntime scripted;
    runtime::RuntimeGuard guard{scripted};
    Shared shared;
    int saves = 0;
};

TEST_F(ReportRequestTest, AnnualTableFixesTwelveMonthsFromTheFirstEvenWhenCancelled)
{
    struct Case {
        QDate start, expectedStart, expectedEnd;
    };
    // The start moves back to the first of its month and the end is a year later less one day, so
    // a period from March 2003 ends on the leap day of 2004.
    const Case cases[] = {
        {{2002, 3, 15}, {2002, 3, 1}, {2003, 2, 28}},
        {{2003, 3, 10}, {2003, 3, 1}, {2004, 2, 29}},
        {{2002, 12, 31}, {2002, 12, 1}, {2003, 11, 30}},
        {{2002, 1, 1}, {2002, 1, 1}, {2002, 12, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toString().toStdString());
        // Set afresh for each case, because the request before rewrote both the start and the
        // code.
        shared.PeriodStart = text::toDayNumber(c.start);
        shared.PeriodCode = "9312";
        answerWith(&frmOutputSettings::cmdCancel_Click);
        EXPECT_FALSE(request(compute::AnnualTable));
        EXPECT_EQ(shared.PeriodStart, text::toDayNumber(c.expectedStart));
        EXPECT_EQ(shared.PeriodEnd, text::toDayNumber(c.expectedEnd));
        EXPECT_EQ(shared.PeriodCode, "941");
        EXPECT_EQ(saves, 0);
    }
}

TEST_F(ReportRequestTest, ReportFollowsOkAndCancel)
{
    answerWith(&frmOutputSettings::cmdOK_Click);
    EXPECT_TRUE(request(compute::DailyGraph));
    EXPECT_EQ(shared.ReportKind, 2);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(shared.PeriodEnd, day(2002, 1, 7));

    answerWith(&frmOutputSettings::cmdCancel_Click);
    EXPECT_FALSE(request(compute::InstantaneousTable));
    // The new kind is stored even though the request was cancelled.
    EXPECT_EQ(shared.ReportKind, 3);
    EXPECT_EQ(saves, 1);

    ASSERT_EQ(scripted.modals().size(), 2u);
    EXPECT_EQ(scripted.modals()[0].objectName, "frmOutputSettings");
    EXPECT_EQ(scripted.modals()[0].windowTitle, "Output Settings");
}

TEST_F(ReportRequestTest, CloseBoxLeavesTheEarlierAnswer)
{
    for (const bool earlier : {true, false}) {
        SCOPED_TRACE(earlier);
        shared.DialogCancelled = earlier;
        // The result is taken from the flag, which closing the dialog does not touch: a flag left
        // false lets the report go ahead, though nothing is saved.
        EXPECT_EQ(request(compute::InstantaneousGraph), !earlier); // no handler: closed without a button
        EXPECT_EQ(shared.DialogCancelled, earlier);
        EXPECT_EQ(saves, 0);
    }
}

TEST_F(ReportRequestTest, RefusedOkThenCancelShowsNoReportButKeepsThePeriod)
{
    shared.ChannelSettings.GraphMax[1] = 0;
    scripted.onModal([](QDialog& dialog) {
        auto& settings = dynamic_cast<frmOutputSettings&>(dialog);
        // Refused with one message, and the dialog can still be cancelled afterwards.
        settings.cmdOK_Click();
        settings.cmdCancel_Click();
        return settings.result();
    });
    EXPECT_FALSE(request(compute::InstantaneousGraph));
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(shared.PeriodEnd, day(2002, 1, 7));
    EXPECT_EQ(shared.PeriodCode, "921");
}

} // namespace
