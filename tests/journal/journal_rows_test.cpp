/*
 * Tests the rules behind the journal grid on plain row texts, without a window or a database. A
 * row is checked as the text the user typed, then turned into an entry with missing values where
 * cells were empty, and an entry can be turned back into the text shown. Reading numbers is tested
 * in two strengths, a lenient reading and a strict test, and under a German locale as well, since
 * decimal and group signs change places there.
 */
#include "JournalRows.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

using namespace journal;

namespace {

// Builds a row that passes the check: unused, with logger 1 and actual 2. A case then spells out
// just the cell it is about, and an empty pair of braces empties that cell.
JournalRowText dated(const QString& date, const QString& use = {}, const QString& logger = QStringLiteral("1"),
                     const QString& actual = QStringLiteral("2"))
{
    JournalRowText row;
    row.dateTime = date;
    row.use = use;
    row.logger = logger;
    row.actual = actual;
    return row;
}

struct CheckCase {
    const char* name;
    std::vector<JournalRowText> rows;
    JournalFault fault;
};

} // namespace

// The check makes two passes. The first goes down the rows and stops at the first bad date or
// missing value, whichever row comes first; duplicates are looked for only after that pass has
// found nothing.
TEST(CheckJournal, ReportsTheFirstFaultInPassOrder)
{
    JournalRowText notesOnly;
    notesOnly.notes = QStringLiteral("gauge cleaned");
    const QString a = QStringLiteral("3/15/2002 1:05:00 PM");
    const QString b = QStringLiteral("3/16/2002");
    // A row with an empty date is skipped, even with a use mark, but a date of one space counts as
    // text and is bad. Values are demanded only when the mark equals UseMark exactly, so a plain x
    // asks for nothing. A demanded value must be a complete number: 1.5m fails, while -.5E1
    // passes. Duplicates are found by text, so 3/16/2002 and 2002-03-16 may stand together.
    const std::vector<CheckCase> cases = {
        {"EmptyPool", std::vector<JournalRowText>(50), JournalFault::None},
        {"NotesWithoutDatePass", {dated(a), notesOnly}, JournalFault::None},
        {"BadDate", {dated(a), dated(QStringLiteral("3/40/2002"))}, JournalFault::BadDate},
        {"BlankDateTextIsBad", {dated(QStringLiteral(" "))}, JournalFault::BadDate},
        {"UsedWithoutActual", {dated(a, UseMark, QStringLiteral("1"), {})}, JournalFault::MissingValue},
        {"UsedWithoutLogger", {dated(a, UseMark, {}, QStringLiteral("1"))}, JournalFault::MissingValue},
        {"UnusedWithoutValues", {dated(a, {}, {}, {})}, JournalFault::None},
        {"OtherMarkIsNotUsed", {dated(a, QStringLiteral("x"), {}, {})}, JournalFault::None},
        {"UsedWithoutDateIsDropped", {dated({}, UseMark, {}, {})}, JournalFault::None},
        {"UsedWithTextForLogger", {dated(a, UseMark, QStringLiteral("dry"), QStringLiteral("1"))},
         JournalFault::MissingValue},
        {"UsedWithUnitsAfterActual", {dated(a, UseMark, QStringLiteral("1"), QStringLiteral("1.5m"))},
         JournalFault::MissingValue},
        {"UsedWithBlankActual", {dated(a, UseMark, QStringLiteral("1"), QStringLiteral(" "))},
         JournalFault::MissingValue},
        {"UsedWithLocaleAndPlainNumbers", {dated(a, UseMark, QStringLiteral(" 1,234.5 "), QStringLiteral("-.5E1"))},
         JournalFault::None},
        {"UnusedWithText", {dated(a, {}, QStringLiteral("dry"), QStringLiteral("n/a"))}, JournalFault::None},
        {"BadDateInRow5BeforeMissingInRow6",
         {dated(a), dated(b), dated(QStringLiteral("3/17/2002")), dated(QStringLiteral("3/18/2002")),
          dated(QStringLiteral("soon")), dated(QStringLiteral("3/19/2002"), UseMark, {}, {})},
         JournalFault::BadDate},
        {"MissingInRow2BeforeBadDateInRow3", {dated(a), dated(b, UseMark, {}, {}), dated(QStringLiteral("soon"))},
         JournalFault::MissingValue},
        {"SameText", {dated(a), dated(b), dated(a)}, JournalFault::DuplicateDate},
        {"DuplicateAfterAFirstPassFaultIsNotReached", {dated(a), dated(a), dated(QStringLiteral("soon"))},
         JournalFault::BadDate},
        {"SameMomentOtherForm", {dated(QStringLiteral("3/16/2002")), dated(QStringLiteral("2002-03-16"))},
         JournalFault::None},
    };
    for (const CheckCase& c : cases) {
        // Names the case in a failure message, which would otherwise give just the line shared by
        // them all.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkJournal(c.rows), c.fault);
    }
    EXPECT_EQ(faultMessage(JournalFault::BadDate), QStringLiteral("Must have valid date entries."));
    EXPECT_EQ(faultMessage(JournalFault::MissingValue),
              QStringLiteral("All selected rows must have values for logger and actual."));
    EXPECT_EQ(faultMessage(JournalFault::DuplicateDate), QStringLiteral("All dates must be unique."));
}

// The sign follows actual less logger: 1.25 - 1.5 gives -0.25. The result is rounded to the
// decimals given and written with group signs, as in 1,234.5. If either cell is empty or not a
// complete number, the offset is an empty text and not 0.
TEST(OffsetText, ActualLessLoggerWithTheChannelsDecimals)
{
    struct Case {
        const char* logger;
        const char* actual;
        int decimals;
        const char* offset;
    } cases[] = {
        {"1.25", "1.5", 2, "0.25"}, {"1.25", "1.5", 0, "0"},   {"1.5", "1.25", 2, "-0.25"},
        {"0", "1234.5", 1, "1,234.5"}, {"1.25", "", 2, ""},    {"", "1.5", 2, ""},
        {"1.25", "1.5m", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.logger, c.actual).arg(c.decimals).toStdString());
        EXPECT_EQ(offsetText(QString::fromLatin1(c.logger), QString::fromLatin1(c.actual), c.decimals),
                  QString::fromLatin1(c.offset));
    }
}

// This reading never refuses: it takes the number at the start of the text, 12 from "12 ft", and
// gives 0 when there is none. A caller that must tell "dry" from a real zero has to ask
// isCellNumber() first.
TEST(CellNumber, ReadsTheNumberTheCellShows)
{
    EXPECT_DOUBLE_EQ(cellNumber(QStringLiteral("1.5")), 1.5);
    EXPECT_DOUBLE_EQ(cellNumber(QStringLiteral("12 ft")), 12);
    EXPECT_DOUBLE_EQ(cellNumber(QStringLiteral("dry")), 0);
    EXPECT_DOUBLE_EQ(cellNumber(QStringLiteral("1,234.5")), 1234.5);

    testsupport::LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_DOUBLE_EQ(cellNumber(QStringLiteral("1,5")), 1.5);
    // The point is the group sign in German, yet 1.5 is still read as one and a half and not as
    // 15, so plain decimals keep their value under either locale.
    EXPECT_DOUBLE_EQ(cellNumber(QStringLiteral("1.5")), 1.5);
    // Input and output both use the comma here: 1,5 less 1,25 is written as 0,25.
    EXPECT_EQ(offsetText(QStringLiteral("1,25"), QStringLiteral("1,5"), 2), QStringLiteral("0,25"));
}

TEST(IsCellNumber, TakesTheLocalesFormAndPlainDecimalsOnly)
{
    testsupport::LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    // Two forms are accepted: the locale's own, such as 1.234,5, and plain decimals with a point.
    // Signs, exponents, outer spaces and a missing digit on one side of the point are allowed.
    for (const char* number : {"1,5", "1.234,5", "1.5", "-0.25", "+3", "2.", ".5", "1e3", " 7 "})
        EXPECT_TRUE(isCellNumber(QString::fromLatin1(number))) << number;
    // Refused are empty or blank cells, trailing units, two numbers in one cell, mixed-up signs,
    // and a point with no digit at all.
    for (const char* other : {"", " ", "dry", "1.5m", "&H10", "1 2", "1,2,3.4", "."})
        EXPECT_FALSE(isCellNumber(QString::fromLatin1(other))) << other;
    // What passes is stored as the number it shows.
    EXPECT_DOUBLE_EQ(cellNumber(QStringLiteral("-0.25")), -0.25);
    EXPECT_DOUBLE_EQ(cellNumber(QStringLiteral("1.234,5")), 1234.5);
}

// Rows without a date are dropped together with whatever else they hold, here a logger value and
// notes. The rest keep the order of the grid.
TEST(EntriesToSave, KeepsDatedRowsInOrderWithEmptyCellsMissing)
{
    JournalRowText used = dated(QStringLiteral("3/16/2002 8:00:00 AM"), UseMark, QStringLiteral("1.25"),
                                QStringLiteral("1.5"));
    used.discharge = QStringLiteral("3.75");
    used.notes = QStringLiteral("staff gauge");
    // The earlier date is put last on purpose, so that sorting by date would be noticed. Its plain
    // x is not the use mark.
    JournalRowText bare = dated(QStringLiteral("3/15/2002"), QStringLiteral("x"), {}, {});
    JournalRowText undated;
    undated.notes = QStringLiteral("lost");
    undated.logger = QStringLiteral("9");
    const std::vector<JournalRowText> rows{used, undated, bare};

    const std::vector<JournalEntry> entries = entriesToSave(rows);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].used);
    EXPECT_EQ(entries[0].logger, 1.25);
    EXPECT_EQ(entries[0].actual, 1.5);
    EXPECT_EQ(entries[0].discharge, 3.75);
    EXPECT_EQ(entries[0].notes, QStringLiteral("staff gauge"));
    EXPECT_FALSE(entries[1].used);
    // Empty cells come out as missing values; a 0 here would later look like a real reading.
    EXPECT_FALSE(entries[1].logger);
    EXPECT_FALSE(entries[1].actual);
    EXPECT_FALSE(entries[1].discharge);
    EXPECT_LT(entries[1].dateTime, entries[0].dateTime);

    // What the window shows reads back to the entry it came from.
    const JournalRowText shown = rowText(entries[0]);
    EXPECT_EQ(shown.dateTime, used.dateTime);
    EXPECT_EQ(shown.use, UseMark);
    EXPECT_EQ(entriesToSave(std::vector{shown})[0].discharge, 3.75);
}
