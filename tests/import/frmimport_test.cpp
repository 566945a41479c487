/*
 * Runs the import setup window on real station files and checks what OK, a refusal or a failure
 * leaves in the database, in shared and in calls. A typical test makes a station, changes shared,
 * opens the window, edits through its widgets and calls cmdOK_Click. A successful OK compacts the
 * file, fits the Records columns and Information rows to the channel count, and runs save and then
 * rebuild. If it is refused or fails, calls stays empty and result() stays 0. Answers to questions
 * must be queued before the click that asks them.
 */
#include "ImportSetupFixture.h"

#include "Grid.h"
#include "InformationStore.h"
#include "Database.h"
#include "StationFile.h"
#include "StationSchema.h"
#include "Statement.h"
#include "TestEnvironment.h"
#include "UpDown.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <sys/stat.h>
#include <unistd.h>

using setup::frmImport;

namespace {

// The inode tells a file rewritten in place from a new file put under the same name, which path
// and size can't show. A path that can't be looked up gives 0.
ino_t inodeOf(const QString& path)
{
    struct stat st {};
    return ::stat(path.toLocal8Bit().constData(), &st) == 0 ? st.st_ino : 0;
}

// The whole file: compaction keeps the inode, so only the bytes tell whether the station was touched.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Counts from 1, as the channel columns do: numbered("chan", 3) gives chan1, chan2, chan3.
QStringList numbered(const QString& prefix, int count)
{
    QStringList names;
    for (int k = 1; k <= count; ++k)
        names << prefix + QString::number(k);
    return names;
}

} // namespace

class ImportSetup : public ImportSetupFixture {};

// Sets the row rule the other tests build on: row 0 holds the headings, row 1 the date field, and
// channel k stands in row k + 1. Two channels therefore make four rows, and channel 2 is in row 3.
TEST_F(ImportSetup, FormLoadShowsTheStationsLayoutAndChannels)
{
    makeStation(2);
    // Type 2 is a layout with widths. With type 0 or 1 the Width column would be 1 wide, not the
    // 800 expected below.
    shared.StationInfo.ImportType = 2;
    shared.StationInfo.ImportDtWidth = 15;
    shared.ChannelSettings.ImportWidth[2] = 7;
    // The names and the headings differ: RecDesc shows under Label, column 3, and RecSta under
    // Description, column 4.
    shared.ChannelSettings.RecLabel[2] = QStringLiteral("ft");
    shared.ChannelSettings.RecDesc[2] = QStringLiteral("Stage");
    shared.ChannelSettings.RecSta[2] = QStringLiteral("Upper weir");
    frmImport& f = window();

    EXPECT_EQ(f.windowTitle(), QStringLiteral("Import Setup - Creek"));
    // The window has no owner to take the small face from; in a larger one the captions are cut off.
    for (const QLabel* label : {f.Label4, f.Label1}) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_LE(label->sizeHint().width(), label->width());
    }
    EXPECT_EQ(f.tbChan->text(), QStringLiteral("2"));
    ASSERT_EQ(f.cmbFileType->count(), 4);
    EXPECT_EQ(f.cmbFileType->itemText(3), QStringLiteral("Campbell Sci: YYYY  MM DD  HHMM  Chan1  Chan2 ..    "));
    EXPECT_EQ(f.cmbFileType->currentIndex(), 2);
    grid::Grid& g = *f.MSFlexGrid1;
    ASSERT_EQ(g.rows(), 4);
    ASSERT_EQ(g.cols(), 5);
    const QStringList headings{"Channel", "Width", "Units", "Label", "Description"};
    const int widths[] = {800, 800, 1000, 1200, 2800};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(g.textMatrix(0, c), headings[c]);
        EXPECT_EQ(g.colWidth(c), widths[c]);
    }
    EXPECT_EQ(g.textMatrix(1, 1), QStringLiteral("15"));
    EXPECT_EQ(g.textMatrix(1, 3), QStringLiteral("date"));
    const QStringList row3{"2", "7", "ft", "Stage", "Upper weir"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(g.textMatrix(3, c), row3[c]);
}

TEST_F(ImportSetup, OkWithoutChangeCompactsStoresAndRebuildsTheNodeLast)
{
    makeStation(2);
    for (int i = 0; i < 2000; ++i)
        addRecord(37000 + i, {1.5, 2.5});
    // Keeps one record of 2000. SQLite normally leaves the freed pages in the file, so there is
    // something for compaction to give back and the size can be seen to drop.
    shared.StationConn.db().exec(QStringLiteral("DELETE FROM Records WHERE DateTime > 37000"));
    const ino_t before = inodeOf(shared.DbPath);
    const qint64 size = QFileInfo(shared.DbPath).size();
    frmImport& f = window();
    f.cmdOK_Click();

    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(calls, (QStringList{"save", "rebuild"}));
    EXPECT_EQ(inodeOf(shared.DbPath), before) << "compacted in place";
    EXPECT_LT(QFileInfo(shared.DbPath).size(), size);
    // Compaction works beside the station under its path with "zpw" added, and must not leave that
    // behind.
    EXPECT_FALSE(QFile::exists(shared.DbPath + QStringLiteral("zpw")));
    ASSERT_TRUE(shared.StationConn.isOpen());
    EXPECT_EQ(shared.StationConn.path(), shared.DbPath);
    // The one record that was left has to come through the compaction with its reading.
    EXPECT_EQ(channelValues(2), (std::vector<std::optional<double>>{2.5}));
    EXPECT_TRUE(script.messages().empty());
}

// Raises the count in two single steps, so the grid ends with 6 + 2 = 8 rows. Existing records
// have no reading for the new channels, which must show as NULL and not as 0.
TEST_F(ImportSetup, RaisingFourToSixAddsColumnsRowsAndNewChannelSettings)
{
    makeStation(4);
    shared.StationInfo.ImportType = 2;
    addRecord(37000, {1, 2, 3, 4});
    frmImport& f = window();
    f.updChan->stepBy(1);
    f.updChan->stepBy(1);
    ASSERT_EQ(f.MSFlexGrid1->rows(), 8);
    for (int k : {5, 6}) {
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(k + 1, 0), QString::number(k));
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(k + 1, 1), QStringLiteral("9"));
        EXPECT_TRUE(f.MSFlexGrid1->textMatrix(k + 1, 3).isEmpty());
    }
    // Row 7 is channel 6 and column 3 its label, which is stored in recdesc; in the zero-based
    // list read back below it is element 5.
    f.MSFlexGrid1->setTextMatrix(7, 3, QStringLiteral("Flow"));
    f.cmdOK_Click();

    EXPECT_EQ(recordsColumns(), QStringList{"DateTime"} + numbered(QStringLiteral("chan"), 6));
    EXPECT_EQ(channelValues(6), (std::vector<std::optional<double>>{std::nullopt}));
    EXPECT_EQ(informationRows(), 6);
    // Skips the four channels that were there before and looks at the two new rows, which carry
    // the default width of 9.
    EXPECT_EQ(informationColumn(QStringLiteral("importwidth")).mid(4), (QStringList{"9", "9"}));
    EXPECT_EQ(informationColumn(QStringLiteral("recdesc")).at(5), QStringLiteral("Flow"));
    EXPECT_EQ(informationColumn(QStringLiteral("channels")).at(0), QStringLiteral("6"));
    EXPECT_EQ(shared.StationInfo.NumChannels, 6);
    // A new channel starts as a new station's channel does.
    EXPECT_EQ(shared.ChannelSettings.DigitsOut[6], 2);
    EXPECT_EQ(shared.ChannelSettings.GraphMax[6], 10.0);
    EXPECT_EQ(shared.ChannelSettings.OutputSeries[6], 11000);
    EXPECT_EQ(informationColumn(QStringLiteral("outputfactor")).at(5), QStringLiteral("1.0"));
}

TEST_F(ImportSetup, LoweringSixToFourAsksAndYesDropsTheColumnsWithTheirReadings)
{
    makeStation(6);
    // Points at a channel that is about to go. It has to follow the decrease and ends at 4, the
    // last channel left.
    shared.StationInfo.OutputChannel = 6;
    addRecord(37000, {1, 2, 3, 4, 5, 6});
    frmImport& f = window();
    f.updChan->stepBy(-2);
    // Queued first, because the question is asked and answered inside cmdOK_Click.
    script.answerMsgBox(runtime::Answer::Yes);
    f.cmdOK_Click();

    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, QStringLiteral("You have decreased the number of channels. Data will be "
                                                        "erased.  Do you want to continue?"));
    EXPECT_EQ(script.messages()[0].buttons, runtime::Buttons::YesNo);
    EXPECT_EQ(script.messages()[0].icon, runtime::Icon::Exclamation);
    EXPECT_EQ(recordsColumns(), QStringList{"DateTime"} + numbered(QStringLiteral("chan"), 4));
    EXPECT_EQ(channelValues(4), (std::vector<std::optional<double>>{4}));
    EXPECT_EQ(informationRows(), 4);
    EXPECT_EQ(informationColumn(QStringLiteral("outputchannel")).at(0), QStringLiteral("4"));
    EXPECT_EQ(calls, (QStringList{"save", "rebuild"}));
}

// The bytes of the file must not change, so the question has to come before the compaction as well
// as before the columns are dropped.
TEST_F(ImportSetup, DecliningTheDecreaseChangesNothingAndStaysOpen)
{
    makeStation(3);
    // Read before the window is made, so the comparison also covers the loading: opening the
    // window may not write to the station.
    const QByteArray before = fileBytes(shared.DbPath);
    frmImport& f = window();
    f.updChan->stepBy(-1);
    script.answerMsgBox(runtime::Answer::No);
    f.cmdOK_Click();

    EXPECT_EQ(f.result(), 0);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(fileBytes(shared.DbPath) == before);
    // DateTime and the three channels.
    EXPECT_EQ(recordsColumns().size(), 4);
    EXPECT_EQ(shared.StationInfo.NumChannels, 3);
}

// What counts as a decrease is measured against the channel columns in Records, not the stored
// count. With 2 stored and 3 in the table, a plain OK at 2 would drop chan3 and has to ask; OK at
// 3 drops nothing.
TEST_F(ImportSetup, TheDecreaseQuestionCountsTheChannelsRecordsHolds)
{
    // The stored count says 2, but Records holds a third channel with readings.
    makeStation(2);
    store::addChannelColumn(shared.StationConn.db(), 3);
    addRecord(37000, {1, 2, 3});

    frmImport& f = window();
    script.answerMsgBox(runtime::Answer::No);
    f.cmdOK_Click();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_TRUE(script.messages()[0].text.startsWith(QStringLiteral("You have decreased the number of channels.")));
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(channelValues(3), (std::vector<std::optional<double>>{3}));

    // This call destroys the first window, so `f` must not be used from here on.
    frmImport& again = window();
    again.tbChan->setText(QStringLiteral("3"));
    again.cmdOK_Click();
    EXPECT_EQ(script.messages().size(), 1u) << "keeping every channel the table holds asks nothing";
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(channelValues(3), (std::vector<std::optional<double>>{3}));
}

TEST_F(ImportSetup, AStationHeldByAnotherProgramIsRefusedAndTheWindowStaysOpen)
{
    makeStation(2);
    addRecord(37000, {1, 2});
    store::Database other = store::Database::open(shared.DbPath);
    // Takes SQLite's write lock and holds it until the ROLLBACK below. Reading still works, so the
    // window loads as usual and it is OK that fails.
    other.exec(QStringLiteral("BEGIN IMMEDIATE"));
    const QByteArray before = fileBytes(shared.DbPath);
    frmImport& f = window();
    f.tbChan->setText(QStringLiteral("3"));
    f.cmdOK_Click();

    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_TRUE(script.messages()[0].text.startsWith(
        QStringLiteral("The station database could not be compacted, so nothing was changed: ")));
    EXPECT_TRUE(script.messages()[0].text.contains(QStringLiteral("another program is using it")));
    EXPECT_EQ(f.result(), 0);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(fileBytes(shared.DbPath) == before);
    EXPECT_EQ(shared.StationInfo.NumChannels, 2);

    other.exec(QStringLiteral("ROLLBACK"));
    // The same window is used again and still holds the typed 3: after a refusal the user can
    // simply press OK once more, without entering anything again.
    f.cmdOK_Click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(recordsColumns().size(), 4);
}

// The count is brought into 1 to 99 when the window loads: 150 and 32767 show as 99, -5 as 1. The
// grid follows the shown value, so 99 channels make 101 rows with the last channel in row 100.
TEST_F(ImportSetup, AStoredChannelCountOutOfRangeOpensWithinRange)
{
    const struct Case {
        int stored;
        int shown;
    } cases[] = {{150, 99}, {32767, 99}, {-5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        makeStation(2);
        store::Statement set(shared.StationConn.db(), QStringLiteral("UPDATE Information SET channels = ?"));
        set.bind(1, std::int64_t(c.stored));
        set.exec();
        store::StationPanelTexts panel;
        // makeStation has already loaded the settings, so the value written straight into the
        // table reaches shared, and with it the window, only through this second load.
        store::loadStationInfo(shared.StationConn.db(), panel, shared.StationInfo, shared.ChannelSettings);

        frmImport& f = window();
        EXPECT_EQ(f.tbChan->text(), QString::number(c.shown));
        EXPECT_EQ(f.MSFlexGrid1->rows(), c.shown + 2);
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(c.shown + 1, 0), QString::number(c.shown));
    }
}

// A row that comes back is filled from the settings in shared, not from what was typed before it
// went. Channel 4 is in row 5: its "12" and "edited" are lost, and the 6 and "Temp" set at the
// start return.
TEST_F(ImportSetup, LoweringThenRaisingBringsBackTheStoredValues)
{
    makeStation(4);
    shared.ChannelSettings.ImportWidth[4] = 6;
    shared.ChannelSettings.RecDesc[4] = QStringLiteral("Temp");
    frmImport& f = window();
    f.MSFlexGrid1->setTextMatrix(5, 1, QStringLiteral("12"));
    f.MSFlexGrid1->setTextMatrix(5, 3, QStringLiteral("edited"));
    f.updChan->stepBy(-1);
    EXPECT_EQ(f.MSFlexGrid1->rows(), 5);
    f.updChan->stepBy(1);
    EXPECT_EQ(f.MSFlexGrid1->textMatrix(5, 1), QStringLiteral("6"));
    EXPECT_EQ(f.MSFlexGrid1->textMatrix(5, 3), QStringLiteral("Temp"));
}

// A typed count followed by a step can move the grid by several rows at once. Typing 6 over 4 and
// stepping up gives 7, so channels 5, 6 and 7 are all new and all need their number and width, not
// just the last one.
TEST_F(ImportSetup, ACountTypedThenSteppedFillsEveryRowThatAppears)
{
    makeStation(4);
    shared.ChannelSettings.ImportWidth[3] = 6;
    shared.ChannelSettings.RecDesc[3] = QStringLiteral("Temp");
    frmImport& f = window();
    grid::Grid& g = *f.MSFlexGrid1;
    f.tbChan->setText(QStringLiteral("6"));
    f.updChan->stepBy(1);
    ASSERT_EQ(g.rows(), 9);
    for (int k : {5, 6, 7}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(g.textMatrix(k + 1, 0), QString::number(k));
        EXPECT_EQ(g.textMatrix(k + 1, 1), QStringLiteral("9"));
    }
    // Down from a typed count, the rows that come back are the stored channels.
    f.tbChan->setText(QStringLiteral("2"));
    // One up from the typed 2 makes 3, so channel 3 is in row 4 with its settings from shared.
    f.updChan->stepBy(1);
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(g.textMatrix(4, 0), QStringLiteral("3"));
    EXPECT_EQ(g.textMatrix(4, 1), QStringLiteral("6"));
    EXPECT_EQ(g.textMatrix(4, 3), QStringLiteral("Temp"));
    f.tbChan->setText(QStringLiteral("5"));
    f.updChan->stepBy(1);
    f.cmdOK_Click();
    // The count ended at 6. Channel 3 keeps its width of 6 through all the changes, and the others
    // have the default 9.
    EXPECT_EQ(informationColumn(QStringLiteral("importwidth")), (QStringList{"9", "9", "6", "9", "9", "9"}));
    EXPECT_EQ(informationColumn(QStringLiteral("recdesc")).at(2), QStringLiteral("Temp"));
}

// The type is an index into the four layouts, 0 to 3, and the two values tried lie just outside at
// either end. Pressing OK replaces the stored value with the 0 shown, even though nothing was
// chosen in the list.
TEST_F(ImportSetup, AStoredFileTypeOutsideTheLayoutsShowsTheFirstAndOkStoresIt)
{
    for (std::int16_t stored : {std::int16_t(4), std::int16_t(-1)}) {
        SCOPED_TRACE(stored);
        makeStation(1);
        shared.StationInfo.ImportType = stored;
        frmImport& f = window();
        EXPECT_EQ(f.cmbFileType->currentIndex(), 0);
        EXPECT_EQ(f.MSFlexGrid1->colWidth(1), 1); // the first layout has no widths
        f.cmdOK_Click();
        EXPECT_EQ(shared.StationInfo.ImportType, 0);
        EXPECT_EQ(informationColumn(QStringLiteral("importtype")).at(0), QStringLiteral("0"));
    }
}

TEST_F(ImportSetup, CsvLayoutsHideTheWidthColumnButWidthsAreStored)
{
    makeStation(1);
    frmImport& f = window();
    const int expected[] = {1, 1, 800, 800};
    // Counting down leaves the window on type 0 for the OK below, so the width is then entered
    // while its column is hidden.
    for (int type = 3; type >= 0; --type) {
        f.cmbFileType->setCurrentIndex(type);
        EXPECT_EQ(f.MSFlexGrid1->colWidth(1), expected[type]) << "type " << type;
    }
    // Row 2 is channel 1. OK reads the cell although its column is hidden, so widths are not lost
    // while a CSV layout is chosen.
    f.MSFlexGrid1->setTextMatrix(2, 1, QStringLiteral("11"));
    f.cmdOK_Click();
    EXPECT_EQ(shared.StationInfo.ImportType, 0);
    EXPECT_EQ(informationColumn(QStringLiteral("importwidth")).at(0), QStringLiteral("11"));
}

// A channel width is read leniently: leading blanks are skipped, text after the number is ignored,
// 7.6 rounds to 8, and a cell without a number gives 0. The date width in row 1 is stricter and is
// refused when it is not a number.
TEST_F(ImportSetup, WidthCellsReadTheirLeadingNumberRounded)
{
    struct Case {
        const char* cell;
        int stored;
    };
    for (const Case c : {Case{"7.6", 8}, Case{"abc", 0}, Case{" 12 chars", 12}, Case{"", 0}}) {
        SCOPED_TRACE(c.cell);
        makeStation(1);
        frmImport& f = window();
        f.MSFlexGrid1->setTextMatrix(2, 1, QString::fromLatin1(c.cell));
        f.cmdOK_Click();
        EXPECT_EQ(shared.ChannelSettings.ImportWidth[1], c.stored);
        EXPECT_EQ(informationColumn(QStringLiteral("importwidth")).at(0), QString::number(c.stored));
    }
}

// Nothing steps the count here, so OK itself has to bring the grid to four channels before it
// reads the cells. Without that, channels 3 and 4 would have no rows to take their width of 9
// from.
TEST_F(ImportSetup, ATypedCountIsFollowedByTheGrid)
{
    makeStation(2);
    frmImport& f = window();
    f.tbChan->setText(QStringLiteral("4"));
    f.cmdOK_Click();
    EXPECT_EQ(shared.StationInfo.NumChannels, 4);
    EXPECT_EQ(f.MSFlexGrid1->rows(), 6);
    EXPECT_EQ(f.MSFlexGrid1->textMatrix(4, 0), QStringLiteral("3"));
    EXPECT_EQ(informationColumn(QStringLiteral("importwidth")), (QStringList{"9", "9", "9", "9"}));
    EXPECT_EQ(recordsColumns().size(), 5);
}

// A refusal has to be complete: one message, the window still open, nothing saved, the file
// unchanged and the old count kept in shared. The counts tried are no number at all and the values
// just outside 1 to 99.
TEST_F(ImportSetup, ACountOrDateWidthThatIsNotANumberIsRefused)
{
    struct Case {
        const char* count;
        const char* dateWidth;
        const char* message;
    };
    const Case cases[] = {
        {"abc", "14", "The number of channels must be a whole number from 1 to 99."},
        {"0", "14", "The number of channels must be a whole number from 1 to 99."},
        {"100", "14", "The number of channels must be a whole number from 1 to 99."},
        {"1", "wide", "The width of the date field must be a whole number."},
    };
    for (const Case& c : cases) {
        // The std::string in the middle makes this a concatenation, as two character pointers
        // can't be added.
        SCOPED_TRACE(c.count + std::string(" / ") + c.dateWidth);
        makeStation(1);
        const QByteArray before = fileBytes(shared.DbPath);
        // The script keeps messages from earlier rows, so the check below looks for exactly one
        // more.
        const std::size_t shown = script.messages().size();
        calls.clear();
        frmImport& f = window();
        f.tbChan->setText(QString::fromLatin1(c.count));
        f.MSFlexGrid1->setTextMatrix(1, 1, QString::fromLatin1(c.dateWidth));
        f.cmdOK_Click();
        ASSERT_EQ(script.messages().size(), shown + 1);
        EXPECT_EQ(script.messages().back().text, QString::fromLatin1(c.message));
        EXPECT_EQ(f.result(), 0);
        EXPECT_TRUE(calls.isEmpty());
        EXPECT_TRUE(fileBytes(shared.DbPath) == before);
        EXPECT_EQ(shared.StationInfo.NumChannels, 1);
    }
}

// The leftover folder has the name compaction needs for its own work. The count was raised to 3 in
// the window, yet Records must keep its three columns, DateTime and two channels, and shared its
// count of 2.
TEST_F(ImportSetup, AFailedCompactionIsReportedAndLeavesTheStationOpenAndWhole)
{
    makeStation(2);
    addRecord(37000, {1, 2});
    // A leftover that can't be removed: a folder with a file in it.
    QDir().mkpath(shared.DbPath + QStringLiteral("zpw/stale"));
    frmImport& f = window();
    f.updChan->stepBy(1);
    f.cmdOK_Click();

    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_TRUE(script.messages()[0].text.startsWith(QStringLiteral("The station database could not be compacted")));
    EXPECT_EQ(f.result(), 0);
    EXPECT_TRUE(calls.isEmpty());
    // Asserted, because the reads that follow go through this connection.
    ASSERT_TRUE(shared.StationConn.isOpen());
    EXPECT_EQ(recordsColumns().size(), 3);
    EXPECT_EQ(channelValues(2), (std::vector<std::optional<double>>{2}));
    EXPECT_EQ(shared.StationInfo.NumChannels, 2);
}

// The columns are dropped as one unit: when chan6 can't go, chan5 has to come back with its
// reading. Information and the count in shared must stay at 6 as well, or they would no longer
// match Records.
TEST_F(ImportSetup, ASchemaChangeThatFailsHalfwayIsRolledBack)
{
    makeStation(6);
    addRecord(37000, {1, 2, 3, 4, 5, 6});
    // chan5 drops, then chan6 refuses to, being indexed.
    shared.StationConn.db().exec(QStringLiteral("CREATE INDEX SixIndex ON Records (chan6)"));
    frmImport& f = window();
    f.updChan->stepBy(-2);
    script.answerMsgBox(runtime::Answer::Yes);
    f.cmdOK_Click();

    // The first message is the question about the decrease, the second reports the failure.
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_TRUE(script.messages()[1].text.startsWith(QStringLiteral("The channel columns")));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(recordsColumns(), QStringList{"DateTime"} + numbered(QStringLiteral("chan"), 6));
    EXPECT_EQ(channelValues(5), (std::vector<std::optional<double>>{5}));
    EXPECT_EQ(informationRows(), 6);
    EXPECT_EQ(shared.StationInfo.NumChannels, 6);
}

// The station file itself can still be written, but nothing can be created beside it. Whichever
// step of OK fails on that, the file must afterwards open and hold its record.
TEST_F(ImportSetup, AReadOnlyStationFolderLeavesAStationThatStillOpens)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the super-user";
    const QString folder = testsupport::tempPath(QStringLiteral("readonly"));
    QDir().mkpath(folder);
    makeStation(2);
    addRecord(37000, {1, 2});
    // Closed before the move and opened again under the new path, so that the connection and the
    // paths in shared name the same file.
    shared.StationConn.close();
    const QString path = folder + QStringLiteral("/creek.mdb");
    QFile::rename(shared.DbPath, path);
    shared.DbPath = shared.ConnStr = path;
    shared.StationConn.open(path);
    // Read and execute without write: files in the folder can be opened, but none can be added or
    // removed.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    frmImport& f = window();
    f.updChan->stepBy(1);
    f.cmdOK_Click();
    // Given back before the checks, so that these open the station under normal conditions and the
    // folder can be cleared away later.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    EXPECT_EQ(script.messages().size(), 1u);
    // A second connection reads what is really on disk, whatever state the window's own connection
    // is in.
    store::Connection again;
    store::openStationFile(again, path);
    store::Statement q(again.db(), QStringLiteral("SELECT count(*) FROM Records"));
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.columnInt(0), 1);
    EXPECT_EQ(shared.StationInfo.NumChannels, 2);
}

TEST_F(ImportSetup, ShowImportSetupRunsTheWindowModally)
{
    makeStation(1);
    // The handler plays the user while the window is up: it types a count, presses OK and returns
    // the result. It has to be set before showImportSetup, which runs the window.
    script.onModal([](QDialog& dialog) {
        // A cast to a reference throws if some other dialog is shown, so the test fails here
        // instead of going on with the wrong window.
        auto& f = dynamic_cast<frmImport&>(dialog);
        EXPECT_EQ(f.tbChan->text(), QStringLiteral("1")) << "loaded before it is shown";
        f.tbChan->setText(QStringLiteral("2"));
        f.cmdOK_Click();
        return f.result();
    });
    setup::showImportSetup(shared, {[this] { calls << QStringLiteral("rebuild"); }});
    ASSERT_EQ(script.modals().size(), 1u);
    EXPECT_EQ(script.modals()[0].objectName, QStringLiteral("frmImport"));
    EXPECT_EQ(script.modals()[0].windowTitle, QStringLiteral("Import Setup - Creek"));
    EXPECT_EQ(shared.StationInfo.NumChannels, 2);
    EXPECT_EQ(calls, (QStringList{"save", "rebuild"}));
}
