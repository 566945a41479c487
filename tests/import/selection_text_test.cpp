/*
 * Checks the two directions between grid cells and selection text: splitting accepts CR, LF and CR
 * LF as row ends, while joining writes tabs between cells and a CR between rows.
 */
#include "SelectionText.h"

#include <gtest/gtest.h>

using grid::joinSelectionText;
using grid::splitSelectionText;

namespace {

struct SplitCase {
    QString text;
    std::vector<QStringList> rows;
    const char* name;
};

} // namespace

TEST(SelectionText, SplitsRowsAtEveryKindOfLineEnd)
{
    // In the mixed case LF ends "a", the CR after it ends an empty row, the next CR ends "b", and
    // CR LF together end a second empty row before "c".
    const std::vector<SplitCase> cases = {
        {"1\t2\r3\t4", {{"1", "2"}, {"3", "4"}}, "carriage returns"},
        {"1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}, "CR LF with a final line end"},
        {"1\t2\n3\t4\n", {{"1", "2"}, {"3", "4"}}, "line feeds alone"},
        {"a\n\rb\r\r\nc", {{"a"}, {""}, {"b"}, {""}, {"c"}}, "mixed, with empty rows between"},
        {"\t\tx", {{"", "", "x"}}, "empty cells before a text"},
        {"only", {{"only"}}, "one cell"},
        {"\r", {{""}}, "one empty row"},
        {"", {}, "nothing"},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitSelectionText(c.text), c.rows);
    }
}

TEST(SelectionText, JoinsWithTabsAndCarriageReturnsOnly)
{
    EXPECT_EQ(joinSelectionText({{"DateTime", "Logger"}, {"1/1/02", ""}, {"", "3.5"}}),
              "DateTime\tLogger\r1/1/02\t\r\t3.5");
    // One empty cell and no rows at all both join to an empty text, which splits back into no
    // rows.
    EXPECT_EQ(joinSelectionText({{""}}), "");
    EXPECT_EQ(joinSelectionText({}), "");
}
