/*
 * Checks the validation of a rating table entered as text: a case gives a date and rows of two
 * texts, and the first fault found, or none, must match. Some cases hold more than one fault and
 * so fix which one is reported first. A second test pins the wording of the message for each
 * fault.
 */
#include "TableCheck.h"

#include <gtest/gtest.h>

using rating::PointTexts;
using rating::TableFault;

namespace {

struct Case {
    const char* name;
    const char* date;
    std::vector<PointTexts> rows; ///< the rows given; the grid's other rows are empty
    std::optional<TableFault> fault;
};

std::vector<PointTexts> gridOf(std::vector<PointTexts> rows)
{
    // Pads with empty pairs up to 60 rows, so a case needs to list only its leading rows.
    rows.resize(60);
    return rows;
}

} // namespace

TEST(TableCheck, FindsTheFirstFault)
{
    // An empty date without points gives FaultNotComplete, not FaultNoData, so the date is judged
    // before the points. Depths are compared as texts: "2" and "2.0" pass together, a second "2"
    // does not.
    const std::vector<Case> cases = {
        {"nothing entered", "", {}, rating::FaultNotComplete},
        {"date before points", "13/1/2002", {{"1", "x"}}, rating::FaultNotComplete},
        {"no points", "6/1/2002", {}, rating::FaultNoData},
        {"first depth empty", "6/1/2002", {{"", ""}, {"1", "2"}}, rating::FaultNoData},
        {"gap", "6/1/2002", {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"", ""}, {"5", ""}}, rating::FaultGap},
        {"depth without flow", "6/1/2002", {{"1", "1"}, {"2", ""}}, rating::FaultNotComplete},
        {"flow without depth", "6/1/2002", {{"1", "1"}, {"", "2"}}, rating::FaultNotComplete},
        {"depth not a number", "6/1/2002", {{"1", "1"}, {"two", "2"}}, rating::FaultNotComplete},
        {"repeated depth", "6/1/2002", {{"2", "1"}, {"3", "2"}, {"4", "3"}, {"2", "4"}}, rating::FaultDepthNotUnique},
        {"depths differ as texts", "6/1/2002", {{"2", "1"}, {"2.0", "2"}}, std::nullopt},
        {"valid, not in depth order", "6/1/2002 12:00", {{"3", "30"}, {"1", "10"}, {"2", "20"}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rating::tableFault(QString::fromLatin1(c.date), gridOf(c.rows)), c.fault);
    }
}

TEST(TableCheck, MessagesAreTheProgramsOwn)
{
    EXPECT_EQ(rating::tableFaultMessage(rating::FaultNotComplete),
              QStringLiteral("All fields must be completed as date/time or numeric."));
    EXPECT_EQ(rating::tableFaultMessage(rating::FaultDepthNotUnique), QStringLiteral("All depths must be unique."));
    EXPECT_EQ(rating::tableFaultMessage(rating::FaultGap), QStringLiteral("Remove gaps in the data."));
    EXPECT_EQ(rating::tableFaultMessage(rating::FaultNoData), QStringLiteral("Cancel for no data."));
}
