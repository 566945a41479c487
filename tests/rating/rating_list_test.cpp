/*
 * Tests the window that lists a channel's ratings, and the upkeep that runs when it loads. Ratings
 * are stored first, the window is loaded, and its grid is compared as text; menu commands then
 * delete ratings or open an editor. The editors are not really run: the scripted runtime answers
 * in their place and notes which one was asked for and on what date. Because list and editors
 * share the rating date and the cancelled flag in `shared`, many tests check those after a
 * command.
 */
#include "RatingFixture.h"

#include "Database.h"
#include "Grid.h"
#include "RatingUpkeep.h"
#include "TestEnvironment.h"
#include "frmRating.h"

#include "DateWriting.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using rating::frmRating;

// Holds the list window and the record of the editors it opened. window() must come before g(),
// row() or any command, and a later call builds a new window from the stored state.
class RatingList : public RatingFixture {
protected:
    frmRating& window()
    {
        w = std::make_unique<frmRating>(shared);
        w->Form_Load();
        return *w;
    }
    // Looks the grid up on each call, so it follows `w` when window() builds a new one. A
    // reference kept across window() would dangle.
    grid::Grid& g() { return *w->MSFlexGrid1; }
    // Returns all cells of a row including the narrow first column, so the expected lists begin
    // with an empty string.
    QStringList row(int r)
    {
        QStringList cells;
        for (int c = 0; c < g().cols(); ++c)
            cells << g().textMatrix(r, c);
        return cells;
    }
    /// Answers the next editor with `result`, recording which one opened on which date.
    void answerEditor(int result, bool cancelled)
    {
        // Each call supplies the answer for one more editor. The date is copied while the editor
        // is being opened, since `shared` holds just the latest one, and the flag is set as the
        // real editor would leave it.
        script.onModal([this, result, cancelled](QDialog& dialog) {
            opened << dialog.objectName();
            openedOn.push_back(shared.RatingDate);
            shared.DialogCancelled = cancelled;
            return result;
        });
    }

    std::unique_ptr<frmRating> w;
    // Names and dates are filled together, so the same index in both lists belongs to the same
    // editor.
    QStringList opened;
    std::vector<double> openedOn;
};

TEST_F(RatingList, NewStationShowsOnlyTheHeadingRow)
{
    window();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Rating - Mill Creek Stage"));
    EXPECT_EQ(w->lblRecDesc->text(), QStringLiteral("Stage"));
    EXPECT_EQ(w->lblRecLabel->text(), QStringLiteral("ft"));
    EXPECT_EQ(w->lblRecDesc->textFormat(), Qt::PlainText);
    EXPECT_EQ(w->lblRecLabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(g().rows(), 1);
    EXPECT_EQ(g().cols(), 5);
    EXPECT_EQ(row(0), (QStringList{"", "DateTime", "Rating", "", "Notes"}));
    // With no rating to select, the current row is the heading row, which the edit and delete
    // commands below must leave alone.
    EXPECT_EQ(g().row(), 0);
    EXPECT_EQ(g().col(), 1);
    EXPECT_TRUE(shared.DialogCancelled);

    w->mnuEditRow_Click();
    EXPECT_TRUE(script.modals().empty());
    w->mnuDeleteRow_Click();
    EXPECT_FALSE(shared.DialogCancelled); // set even when nothing went
    EXPECT_TRUE(headers().empty());
}

TEST_F(RatingList, RowsShowEachRatingOldestFirstWithTheNewestActive)
{
    // The ratings are stored out of date order, so the order in the grid has to come from sorting.
    addTable(day(2002, 6, 1), {{1, 10}, {2, 40}});
    addEquation(day(2001, 3, 15, 14, 30), 0.3, 1.6, 2.5);
    // Without an exponent the text simply ends after the caret.
    addHeader({2, day(2003, 1, 1), 0.5, std::nullopt, 4.0, QStringLiteral("after the flood"), 0.0});
    addEquation(day(2004, 1, 1), 0, 1, 1, 1); // another channel's
    window();
    ASSERT_EQ(g().rows(), 4);
    EXPECT_EQ(row(1), (QStringList{"", "3/15/2001 2:30:00 PM", "Equation", "Q = 2.5*(ght - 0.3)^1.6", ""}));
    EXPECT_EQ(row(2), (QStringList{"", "6/1/2002", "Table", "", ""}));
    EXPECT_EQ(row(3), (QStringList{"", "1/1/2003", "Equation", "Q = 4*(ght - 0.5)^", "after the flood"}));
    // The newest rating, in the last row, is the one selected after loading.
    EXPECT_EQ(g().row(), 3);
    EXPECT_EQ(g().col(), 1);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(g().colWidth(c), (std::array{300, 1500, 1200, 1800, 3000})[c]);
}

TEST_F(RatingList, EquationTextUsesTheLocaleDecimalSign)
{
    testsupport::LocaleGuard locale{QLocale(QLocale::German, QLocale::Germany)};
    addEquation(day(2002, 6, 1), 0.3, 1.6, 2.5);
    window();
    EXPECT_EQ(g().textMatrix(1, 1), QStringLiteral("01.06.2002"));
    EXPECT_EQ(g().textMatrix(1, 3), QStringLiteral("Q = 2,5*(ght - 0,3)^1,6"));
    // The date text reads back in the same locale, so the row's commands find their rating.
    answerEditor(QDialog::Rejected, true);
    w->mnuEditRow_Click();
    ASSERT_EQ(openedOn.size(), 1u);
    EXPECT_EQ(openedOn[0], day(2002, 6, 1));
}

TEST_F(RatingList, UpkeepGivesTablesTheirHeadersAndHeadersTheirKind)
{
    addPoints(day(2002, 6, 1), {{1, 10}, {2, 40}});
    // Four points now exist under two dates of insertion but one rating date, so they must yield a
    // single header.
    addPoints(day(2002, 6, 1), {{3, 90}}); // the same table, met again later
    addPoints(day(2002, 6, 1), {{1, 5}}, 1);
    // Headers without a kind: the upkeep should mark this one as an equation, and leave the same
    // row of channel 1 as it is.
    addHeader({2, day(2000, 1, 1), 0.1, 1.5, 3.0, std::nullopt, std::nullopt});
    addHeader({1, day(2000, 1, 1), 0.1, 1.5, 3.0, std::nullopt, std::nullopt});
    window();
    // mid(1, 2) takes the date and kind columns.
    EXPECT_EQ(row(1).mid(1, 2), (QStringList{"1/1/2000", "Equation"}));
    EXPECT_EQ(row(2).mid(1, 2), (QStringList{"6/1/2002", "Table"}));

    rating::SyncRatingList(shared); // a second run adds nothing
    const std::vector<StoredHeader> h = headers();
    // Channel 1 keeps its one header with a Null kind, and its points got no header. Channel 2 has
    // its equation, now marked 0, and the header created for its table.
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].chan, 1); // other channels are left to their own list
    EXPECT_FALSE(h[0].RatingTable);
    EXPECT_EQ(h[1].RatingTable, 0.0);
    EXPECT_EQ(h[2].chan, 2);
    EXPECT_EQ(h[2].DateTime, day(2002, 6, 1));
    EXPECT_EQ(h[2].RatingTable, 1.0);
    EXPECT_FALSE(h[2].A || h[2].r || h[2].c || h[2].notes);
}

TEST_F(RatingList, UpkeepReachesEveryTableOfALongHistory)
{
    // Day numbers count whole days, so adding i gives 250 different dates and thus 250 tables
    // without a header. With the heading row the grid has 251 rows.
    for (int i = 0; i < 250; ++i)
        addPoints(day(2000, 1, 1) + i, {{1, 1}});
    window();
    EXPECT_EQ(g().rows(), 251);
    EXPECT_EQ(g().textMatrix(250, 2), QStringLiteral("Table"));
}

TEST_F(RatingList, UpkeepSkipsWhatFailsAndStillOpens)
{
    // Without the points table the search for tables must fail, yet the header below still has to
    // get its kind and no message may appear.
    shared.StationConn.db().exec(QStringLiteral("DROP TABLE ConversionT"));
    addHeader({2, day(2000, 1, 1), 0.1, 1.5, 3.0, std::nullopt, std::nullopt});
    window();
    EXPECT_TRUE(script.messages().empty());
    EXPECT_EQ(g().textMatrix(1, 2), QStringLiteral("Equation"));
}

TEST_F(RatingList, DeletingOneKindLeavesTheOtherKindOfTheSameDate)
{
    const double june = day(2002, 6, 1);
    struct Case {
        const char* name;
        int row;
        const char* remaining;
        size_t points;
    };
    // The equation sorts before the table of the same date, so it is row 1. Deleting it leaves the
    // table with its 2 points; deleting the table, row 2, takes its points too and leaves 0.
    for (const Case c : {Case{"equation", 1, "Table", 2}, Case{"table", 2, "Equation", 0}}) {
        SCOPED_TRACE(c.name);
        // Both cases run in one station file, so the rows left by the first are cleared.
        shared.StationConn.db().exec(QStringLiteral("DELETE FROM ConversionEq; DELETE FROM ConversionT"));
        addEquation(june, 0.3, 1.6, 2.5);
        addTable(june, {{1, 10}, {2, 40}});
        addTable(june, {{1, 10}}, 1);
        window();
        ASSERT_EQ(g().rows(), 3);
        g().setRow(c.row);
        w->mnuDeleteRow_Click();
        EXPECT_FALSE(shared.DialogCancelled);
        EXPECT_EQ(shared.RatingDate, june);
        ASSERT_EQ(g().rows(), 2);
        EXPECT_EQ(g().textMatrix(1, 2), QLatin1String(c.remaining));
        EXPECT_EQ(headers().size(), 2u); // channel 1's table header stays
        // The extra point is the one of channel 1's table, which has the same date and must
        // survive.
        EXPECT_EQ(points().size(), c.points + 1);
    }
}

TEST_F(RatingList, EditRowOpensTheEditorOfTheRowsKind)
{
    addEquation(day(2001, 3, 15, 14, 30), 0.3, 1.6, 2.5);
    addTable(day(2002, 6, 1), {{1, 10}});
    window();
    // The answers are queued in the order the commands will ask for them: the double click gets
    // the first, the menu command the second.
    answerEditor(QDialog::Accepted, false);
    answerEditor(QDialog::Rejected, true);
    g().setRow(1);
    w->MSFlexGrid1_DblClick();
    g().setRow(2);
    w->mnuEditRow_Click();
    EXPECT_EQ(opened, (QStringList{"frmConversionEq", "frmConversionT"}));
    EXPECT_EQ(openedOn, (std::vector{day(2001, 3, 15, 14, 30), day(2002, 6, 1)}));
    EXPECT_TRUE(shared.DialogCancelled); // the last editor's own answer
    EXPECT_EQ(g().row(), 2); // refilled

    // The heading row has no rating, so the command opens no third editor.
    g().setRow(0);
    w->mnuEditRow_Click();
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(RatingList, NewRatingsOpenTheirEditorsOnTheNewRatingDate)
{
    window();
    answerEditor(QDialog::Accepted, false);
    answerEditor(QDialog::Accepted, false);
    w->mnuNewEquation_Click();
    w->mnuNewTable_Click();
    EXPECT_EQ(opened, (QStringList{"frmConversionEq", "frmConversionT"}));
    // The date passed on is the marker for a new rating, not that of a selected row.
    EXPECT_EQ(openedOn, (std::vector{NewRatingDate, NewRatingDate}));
}

TEST_F(RatingList, OkTakesOverTheConvertedNameAndUnitsCancelDoesNot)
{
    // With no converted name stored, the box offers the recorded one, "Stage".
    shared.ChannelSettings.ConvDesc[2].clear();
    window();
    EXPECT_EQ(w->tbConvDesc->text(), QStringLiteral("Stage"));
    EXPECT_EQ(w->tbConvLabel->text(), QStringLiteral("cfs"));
    w->tbConvLabel->setText(QStringLiteral("m3/s"));
    w->cmdCancel_Click();
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_TRUE(shared.DialogCancelled);
    EXPECT_EQ(shared.ChannelSettings.ConvLabel[2], QStringLiteral("cfs"));
    // The offered name was a suggestion in the box; Cancel must not store it.
    EXPECT_TRUE(shared.ChannelSettings.ConvDesc[2].isEmpty());

    window();
    w->tbConvLabel->setText(QStringLiteral("m3/s"));
    w->cmdOK_Click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_FALSE(shared.DialogCancelled);
    EXPECT_EQ(shared.ChannelSettings.ConvLabel[2], QStringLiteral("m3/s"));
    // OK stores the suggested name although nobody edited it.
    EXPECT_EQ(shared.ChannelSettings.ConvDesc[2], QStringLiteral("Stage"));
}

TEST_F(RatingList, EnterPressesTheFocusedButtonAndTheListHasNoDefault)
{
    window();
    w->show();
    // The changed units make an unwanted OK visible, as they would end up in the channel settings.
    w->tbConvLabel->setText(QStringLiteral("m3/s"));
    w->tbConvLabel->setFocus();
    QTest::keyClick(w->tbConvLabel, Qt::Key_Return);
    EXPECT_TRUE(w->isVisible());
    w->cmdCancel->setFocus();
    QTest::keyClick(w->cmdCancel, Qt::Key_Return);
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_TRUE(shared.DialogCancelled);
    EXPECT_EQ(shared.ChannelSettings.ConvLabel[2], QStringLiteral("cfs"));

    window();
    w->show();
    w->cmdOK->setFocus();
    QTest::keyClick(w->cmdOK, Qt::Key_Return);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_FALSE(shared.DialogCancelled);
}

TEST_F(RatingList, CancelLeavesTheFlagOfTheLastThingDone)
{
    addEquation(day(2002, 6, 1), 0.3, 1.6, 2.5);
    addEquation(day(2003, 6, 1), 0.3, 1.6, 2.5);
    window();
    // The delete clears the flag, and Cancel afterwards does not set it again: a rating has really
    // gone, so the caller must not take the visit for cancelled.
    w->mnuDeleteRow_Click();
    w->cmdCancel_Click();
    EXPECT_FALSE(shared.DialogCancelled);

    window();
    w->mnuDeleteRow_Click();
    // Here the cancelled editor comes after the delete and sets the flag again, so the last action
    // decides.
    answerEditor(QDialog::Rejected, true);
    w->mnuNewTable_Click();
    w->cmdCancel_Click();
    EXPECT_TRUE(shared.DialogCancelled);
}

TEST_F(RatingList, AFailedRefillIsReportedAndTheListKeepsWhatItShowed)
{
    addEquation(day(2002, 6, 1), 0.3, 1.6, 2.5);
    addTable(day(2003, 1, 1), {{1.0, 10.0}});
    window();
    const QStringList equation = row(1);
    const QStringList table = row(2);
    // Row 1 is chosen because a successful refill would select the newest rating in row 2. Staying
    // on row 1 thus shows that the selection was not touched.
    g().setRow(1);
    // Another program holds the station file past the wait for it.
    store::Database other = store::Database::open(shared.DbPath);
    // The exclusive transaction keeps the fixture's own connection from reading until it is rolled
    // back.
    other.exec("BEGIN EXCLUSIVE");

    w->FillGrid();

    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_TRUE(script.messages()[0].text.startsWith(QStringLiteral("The ratings of this station could not be read.")));
    EXPECT_EQ(g().rows(), 3);
    EXPECT_EQ(row(1), equation);
    EXPECT_EQ(row(2), table);
    EXPECT_EQ(g().row(), 1);
    // The lock has to go before headers() can read the file through the other connection.
    other.exec("ROLLBACK");
    EXPECT_EQ(headers().size(), 2u);
}

TEST_F(RatingList, ShowRatingListRunsTheLoadedListModally)
{
    addEquation(day(2002, 6, 1), 0.3, 1.6, 2.5);
    script.onModal([this](QDialog& dialog) {
        // Casting to a reference throws if some other dialog was opened, instead of handing on a
        // null pointer.
        auto& list = dynamic_cast<frmRating&>(dialog);
        EXPECT_EQ(list.MSFlexGrid1->rows(), 2);
        EXPECT_TRUE(shared.DialogCancelled);
        // The list is closed by its own handler, so the result returned here and the cleared flag
        // are those of a real OK.
        list.cmdOK_Click();
        return dialog.result();
    });
    rating::showRatingList(shared);
    ASSERT_EQ(script.modals().size(), 1u);
    EXPECT_EQ(script.modals()[0].objectName, QStringLiteral("frmRating"));
    EXPECT_FALSE(shared.DialogCancelled);
}
