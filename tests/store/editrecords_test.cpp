/*
 * Drives the record editor and its delete dialog with no user present: the scripted runtime hands
 * each modal dialog to a function that works its widgets, and keeps the messages and modals for
 * later checks. The fixture opens a generated station whose row and channel values can be computed
 * with timeOf and valueOf. A test opens the station, loads the editor, works the dialog and then
 * compares the database with the grid's model. A callback that recounts the records takes the main
 * window's place and shows when the editor reports back.
 */
#include "DayNumber.h"
#include "RecordsModel.h"
#include "RecordsStation.h"
#include "ScriptedRuntime.h"
#include "Shared.h"
#include "Twips.h"
#include "frmDelete.h"
#include "frmEditRecords.h"
#include "StationSchema.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace recordsstation;
using runtime::ScriptedRuntime;

namespace {

// What the last recount found. The updates counter tells a refresh that found the same records
// from no refresh at all.
struct Summary {
    int count = 0;
    double first = 0;
    double last = 0;
    int updates = 0;
};

class EditRecordsTest : public ::testing::Test {
protected:
    // The static counter gives each call a new file name, also when one test opens several
    // stations. Call this before loadedEditor, which reads the connection, name and captions set
    // here.
    void openStation(int rows)
    {
        static int n = 0;
        shared.StationConn.open(makeStation(QStringLiteral("edit%1.mdb").arg(n++), rows));
        shared.StationName = "Weir Creek";
        shared.StationInfo.NumChannels = channels;
        // Channel arrays are used from index 1, so index, channel number and grid column agree;
        // column 0 is the time.
        for (int i = 1; i <= channels; ++i) {
            shared.ChannelSettings.RecSta[i] = QStringLiteral("Site%1").arg(i);
            shared.ChannelSettings.RecDesc[i] = QStringLiteral("Desc%1").arg(i);
        }
    }

    store::Database& db() { return shared.StationConn.db(); }

    /// Stands in for the main window's record summary: recounts Records.
    void updateRecordSummary()
    {
        const std::vector<double> times = readTimes(db());
        summary.count = static_cast<int>(times.size());
        summary.first = times.empty() ? 0 : times.front();
        summary.last = times.empty() ? 0 : times.back();
        ++summary.updates;
    }

    // Form_Load is called directly, which gives a filled editor without running it as a modal. The
    // callback holds a pointer to the fixture, so the editor must not outlive the test.
    std::unique_ptr<frmEditRecords> loadedEditor()
    {
        auto editor = std::make_unique<frmEditRecords>(shared, [this] { updateRecordSummary(); });
        editor->Form_Load();
        return editor;
    }

    /// Runs the editor's Delete button; `drive` works the dialog as the user would.
    void deleteThroughDialog(frmEditRecords& editor, std::function<void(frmDelete&)> drive)
    {
        // The handler has to be in place before the click, because the click runs the dialog and
        // returns only after the handler has finished. The cast to a reference throws if some
        // other dialog comes up, so a wrong one cannot pass unnoticed.
        rt.onModal([drive](QDialog& d) {
            drive(dynamic_cast<frmDelete&>(d));
            return d.result();
        });
        editor.cmdDelete_Click();
    }

    static void setPicker(QDateTimeEdit* picker, double day) { picker->setDateTime(text::toDateTime(day)); }

    ScriptedRuntime rt;
    // Declared after rt, so it is destroyed first and never refers to a runtime that is already
    // gone.
    runtime::RuntimeGuard guard{rt};
    Shared shared;
    Summary summary;
};

double today() { return text::toDayNumber(QDate::currentDate()); }

} // namespace

TEST_F(EditRecordsTest, LoadShowsTheRecordsUnderTheChannelCaptions)
{
    openStation(3);
    auto editor = loadedEditor();
    EXPECT_EQ(editor->windowTitle(), "Edit Records - Weir Creek");
    const QAbstractItemModel* model = editor->DataGrid1->model();
    ASSERT_EQ(model->columnCount(), channels + 1);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "DateTime");
    EXPECT_EQ(model->headerData(4, Qt::Horizontal).toString(), "Site4 Desc4");
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(editor->DataGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(editor->DataGrid1->currentIndex(), model->index(0, 0));
    // The busy state was entered once and left again; a depth above 0 would mean that loading
    // forgot to end it.
    EXPECT_EQ(rt.busyCount(), 1);
    EXPECT_EQ(rt.busyDepth(), 0);
}

TEST_F(EditRecordsTest, LongChannelCaptionsFitTheirColumns)
{
    openStation(3);
    // The captions are changed after the station is opened and before the editor loads, as loading
    // is when they are read.
    shared.ChannelSettings.RecSta[2] = "Upper Creek at Mill Road below the weir";
    shared.ChannelSettings.RecDesc[2] = "Water temperature";
    auto editor = loadedEditor();
    editor->show();
    QHeaderView* header = editor->DataGrid1->horizontalHeader();
    const QFontMetrics metrics(header->font());
    for (int i = 1; i <= channels; ++i) {
        SCOPED_TRACE(i);
        const QString caption = editor->DataGrid1->model()->headerData(i, Qt::Horizontal).toString();
        // Strictly greater, because a section exactly as wide as its text would leave no room for
        // the margins around it.
        EXPECT_GT(header->sectionSize(i), metrics.horizontalAdvance(caption));
    }
}

TEST_F(EditRecordsTest, DialogPreselectsTheActiveColumnAndRecord)
{
    struct Case {
        const char* name;
        int row;
        int column;
        int expectedEntry;
    };
    openStation(5);
    auto editor = loadedEditor();
    // The expected entry equals the grid column: column 0, the time, selects entry 0, "All
    // Channels", and column 4 selects "Chan 4 (Desc4)".
    for (const Case c : {Case{"DateTimeColumn", 2, 0, 0}, Case{"ChannelFour", 3, 4, 4}, Case{"LastChannel", 4, 5, 5}}) {
        SCOPED_TRACE(c.name);
        editor->DataGrid1->setCurrentIndex(editor->DataGrid1->model()->index(c.row, c.column));
        // The dialog takes its preselection from the editor's current cell, so the cell is set
        // before Form_Load.
        frmDelete dialog(*editor);
        dialog.Form_Load();
        EXPECT_EQ(dialog.windowTitle(), "Delete");
        ASSERT_EQ(dialog.cboChannels->count(), channels + 1);
        EXPECT_EQ(dialog.cboChannels->itemText(0), "All Channels");
        EXPECT_EQ(dialog.cboChannels->itemText(4), "Chan 4 (Desc4)");
        EXPECT_EQ(dialog.cboChannels->currentIndex(), c.expectedEntry);
        // Both pickers start on the active record, so pressing OK without touching them covers
        // that one record only.
        EXPECT_EQ(dialog.fromDate(), timeOf(c.row));
        EXPECT_EQ(dialog.toDate(), timeOf(c.row));
        EXPECT_EQ(dialog.DTPicker1->displayFormat(), "M/d/yy h:mm AP");
        // The dialog is placed relative to the Delete button, with the offset given in twips, 1440
        // to the inch. At 96 dots per inch the vertical 1200 twips come to 80 pixels.
        const QPoint button = editor->cmdDelete->pos();
        EXPECT_EQ(dialog.pos(), editor->pos() + button -
                                    QPoint(runtime::twipsToPixelsX(2200), runtime::twipsToPixelsY(1200)));
    }
}

TEST_F(EditRecordsTest, EmptyTableShowsTodayAndChangesNothing)
{
    openStation(0);
    auto editor = loadedEditor();
    // Entry 1 takes the path that blanks a channel and entry 0 the one that deletes whole records;
    // neither may complain about an empty table.
    for (int entry : {1, 0}) {
        SCOPED_TRACE(entry);
        deleteThroughDialog(*editor, [&](frmDelete& d) {
            EXPECT_EQ(d.fromDate(), today());
            EXPECT_EQ(d.toDate(), today());
            d.cmdSelectALl_Click();
            EXPECT_EQ(d.fromDate(), today());
            EXPECT_EQ(d.toDate(), today());
            d.cboChannels->setCurrentIndex(entry);
            d.cmdOK_Click();
        });
    }
    EXPECT_TRUE(rt.messages().empty());
    EXPECT_EQ(editor->records()->rowCount(), 0);
}

TEST_F(EditRecordsTest, SelectAllSpansTheRecordsAndMakesTheLastActive)
{
    // More records than one page, so the last one is read apart from the first screen.
    const int rows = store::RecordsModel::pageRows * 3 + 5;
    openStation(rows);
    auto editor = loadedEditor();
    // Column 2 is chosen to show that Select All moves the active row to the end but keeps the
    // active column.
    editor->DataGrid1->setCurrentIndex(editor->DataGrid1->model()->index(1, 2));
    frmDelete dialog(*editor);
    dialog.Form_Load();
    dialog.cmdSelectALl_Click();
    EXPECT_EQ(dialog.fromDate(), timeOf(0));
    EXPECT_EQ(dialog.toDate(), timeOf(rows - 1));
    EXPECT_EQ(editor->DataGrid1->currentIndex(), editor->DataGrid1->model()->index(rows - 1, 2));
}

TEST_F(EditRecordsTest, OkDeletesTheRangeAndTheGridShowsItAtOnce)
{
    struct Case {
        const char* name;
        int entry;
        int fromRow;
        int toRow;
        int rowsLeft;
        int blankedInRow2; ///< channel whose value in row 2 is blank afterwards, 0 for none
    };
    // In AllChannelsRange rows 1 to 3 of five go, so two are left. ChannelFromEqualTo keeps all
    // five rows and empties channel 3 of row 2. The two reversed ranges, From on row 3 and To on
    // row 1, must leave everything as it was.
    const Case cases[] = {
        {"AllChannelsFromEqualTo", 0, 2, 2, 4, 0},
        {"AllChannelsRange", 0, 1, 3, 2, 0},
        {"ChannelFromEqualTo", 3, 2, 2, 5, 3},
        {"FromLaterThanTo", 0, 3, 1, 5, 0},
        {"ChannelFromLaterThanTo", 3, 3, 1, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openStation(5);
        auto editor = loadedEditor();
        // Neither Accepted nor Rejected has the value -1, so a dialog that never finished fails
        // the check.
        int result = -1;
        deleteThroughDialog(*editor, [&](frmDelete& d) {
            d.cboChannels->setCurrentIndex(c.entry);
            setPicker(d.DTPicker1, timeOf(c.fromRow));
            setPicker(d.DTPicker2, timeOf(c.toRow));
            QObject::connect(&d, &QDialog::finished, [&](int r) { result = r; });
            d.cmdOK_Click();
        });
        // A reversed range closes the dialog as if it had been cancelled, and without a message.
        EXPECT_EQ(result, c.fromRow > c.toRow ? QDialog::Rejected : QDialog::Accepted);
        const std::vector<Row> stored = readRows(db());
        ASSERT_EQ(static_cast<int>(stored.size()), c.rowsLeft);
        store::RecordsModel* grid = editor->records();
        ASSERT_EQ(grid->rowCount(), c.rowsLeft);
        // The grid is compared with a fresh read of the table, row by row, so a model still
        // showing the old records fails even if the deletion itself worked.
        for (int i = 0; i < c.rowsLeft; ++i) {
            EXPECT_EQ(grid->dateTime(i), stored[i].time);
            for (int k = 1; k <= channels; ++k)
                EXPECT_EQ(grid->value(i, k), stored[i].values[k - 1]);
        }
        // Only with all five rows left is index 2 still the original row 2. With blankedInRow2 at
        // 3, channel 3 must be empty and the others filled; with 0, which equals no channel, all
        // must be filled.
        if (c.rowsLeft == 5) {
            for (int k = 1; k <= channels; ++k)
                EXPECT_EQ(stored[2].values[k - 1].has_value(), k != c.blankedInRow2) << k;
        }
        EXPECT_TRUE(rt.messages().empty());
        shared.StationConn.close();
    }
}

TEST_F(EditRecordsTest, TypedPickerTimesDeleteExactlyTheTimesTyped)
{
    openStation(0);
    // The other two records each differ from the morning one in a single part of the typed text:
    // evening in AM or PM, november in month 11 instead of 1. A part read wrongly would therefore
    // hit another record or none.
    const double morning = text::toDayNumber(QDate(2022, 1, 9), QTime(6, 0));
    const double evening = text::toDayNumber(QDate(2022, 1, 9), QTime(18, 0));
    const double november = text::toDayNumber(QDate(2022, 11, 9), QTime(6, 0));
    for (const double when : {morning, evening, november})
        store::appendRecord(db(), when, std::vector<std::optional<double>>(channels, 1.0));
    // Loaded only after the records are added, so that the grid starts out with them.
    auto editor = loadedEditor();
    deleteThroughDialog(*editor, [](frmDelete& d) {
        // Typed over the whole text and left with Tab, as a user fills them; "A" stands for AM.
        const std::pair<QDateTimeEdit*, const char*> typing[] = {{d.DTPicker1, "1/9/22 6:00 AM"},
                                                                 {d.DTPicker2, "1/9/22 6:00 A"}};
        for (const auto& [picker, typed] : typing) {
            // Selecting everything first makes the typed text replace the old one instead of going
            // into a single section.
            QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(picker, QString::fromLatin1(typed));
            // The event is sent straight to the picker, so the result does not depend on the
            // window system giving it real focus. Leaving the field is what completes a text such
            // as "6:00 A".
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(picker, &out);
        }
        EXPECT_EQ(d.DTPicker2->text(), "1/9/22 6:00 AM");
        d.cmdOK_Click();
    });
    const std::vector<double> left = readTimes(db());
    EXPECT_EQ(left, (std::vector<double>{evening, november}));
}

TEST_F(EditRecordsTest, FailedDeletionSaysSoAndChangesNothing)
{
    openStation(5);
    auto editor = loadedEditor();
    // Another program in the middle of writing: reading goes on, writing has to wait.
    store::Database other = store::Database::open(db().path());
    other.exec("BEGIN IMMEDIATE");
    // Entry 0 tries to delete whole records and entry 2 to blank channel 2, so both kinds of
    // writing run into the lock.
    for (int entry : {0, 2}) {
        SCOPED_TRACE(entry);
        bool closed = false;
        deleteThroughDialog(*editor, [&](frmDelete& d) {
            QObject::connect(&d, &QDialog::finished, [&] { closed = true; });
            d.cboChannels->setCurrentIndex(entry);
            d.cmdSelectALl_Click();
            d.cmdOK_Click();
        });
        // After a failure the dialog stays open, so the user can try again with the same range.
        EXPECT_FALSE(closed);
    }
    other.exec("ROLLBACK");
    // One message for each of the two attempts.
    ASSERT_EQ(rt.messages().size(), 2u);
    EXPECT_TRUE(rt.messages()[0].text.startsWith("The deletion failed; no record was changed."));
    EXPECT_EQ(rt.messages()[0].icon, runtime::Icon::Exclamation);
    const std::vector<Row> stored = readRows(db());
    ASSERT_EQ(stored.size(), 5u);
    // Row 4, channel 2 lies in the range of both attempts, so it would be gone or blank had either
    // gone through.
    EXPECT_EQ(stored[4].values[1], valueOf(4, 2));
    EXPECT_EQ(editor->records()->rowCount(), 5);
}

TEST_F(EditRecordsTest, RecordLockedAgainstReadingLeavesTodayInThePickers)
{
    openStation(5);
    // The editor is loaded before the lock is taken, so the lock is met only by the dialog. It
    // then falls back to today instead of failing.
    auto editor = loadedEditor();
    store::Database other = store::Database::open(db().path());
    other.exec("BEGIN EXCLUSIVE");
    other.exec("DELETE FROM Records"); // takes the lock that keeps readers out
    frmDelete dialog(*editor);
    dialog.Form_Load();
    EXPECT_EQ(dialog.fromDate(), today());
    EXPECT_EQ(dialog.toDate(), today());
    other.exec("ROLLBACK");
}

TEST_F(EditRecordsTest, ClosingTheEditorRefreshesTheRecordSummary)
{
    openStation(5);
    // The order matters. The first pass deletes rows 0 and 1, leaving three records that start at
    // row 2; the second deletes nothing, so it expects the same figures but one more update.
    for (const bool byOk : {true, false}) {
        SCOPED_TRACE(byOk);
        const int before = summary.updates;
        // This handler is still running when deleteThroughDialog sets another for the inner
        // dialog, so the two modals are nested as they are in real use.
        rt.onModal([&](QDialog& d) {
            auto& editor = dynamic_cast<frmEditRecords&>(d);
            if (byOk) {
                deleteThroughDialog(editor, [](frmDelete& del) {
                    setPicker(del.DTPicker1, timeOf(0));
                    setPicker(del.DTPicker2, timeOf(1));
                    del.cmdOK_Click();
                });
                // Deleting does not refresh the summary by itself; that happens once, when the
                // editor closes.
                EXPECT_EQ(summary.updates, before);
                editor.cmdOK_Click();
            } else {
                editor.reject(); // the title bar's close button
            }
            return editor.result();
        });
        showRecordEditor(shared, [this] { updateRecordSummary(); });
        EXPECT_EQ(summary.updates, before + 1);
        EXPECT_EQ(summary.count, 3);
        EXPECT_EQ(summary.first, timeOf(2));
        EXPECT_EQ(summary.last, timeOf(4));
    }
    // The first pass ran the editor and the delete dialog, the second the editor alone. The outer
    // dialog is listed first.
    EXPECT_EQ(rt.modals().size(), 3u);
    EXPECT_EQ(rt.modals()[0].windowTitle, "Edit Records - Weir Creek");
}

TEST_F(EditRecordsTest, UnreadableRecordsGiveAMessageInsteadOfTheEditor)
{
    openStation(2);
    // Asking for one channel more than the table has makes reading fail before a dialog is shown.
    // With no editor run there is nothing to refresh, so the summary callback stays uncalled.
    shared.StationInfo.NumChannels = channels + 1; // a channel that Records lacks
    showRecordEditor(shared, [this] { updateRecordSummary(); });
    EXPECT_TRUE(rt.modals().empty());
    ASSERT_EQ(rt.messages().size(), 1u);
    EXPECT_TRUE(rt.messages()[0].text.startsWith("The records of this station could not be read."));
    EXPECT_EQ(summary.updates, 0);
}
