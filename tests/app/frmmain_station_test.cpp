/*
 * Runs the main window against real station databases in temporary files and checks both sides:
 * the panel the user sees and the rows that end up on disk. OpenDB fills the panel and the shared
 * station state; CloseDB writes panel and channel settings back and resets the window. Results are
 * read from the file over a second connection, so a value still held in the window cannot pass for
 * a stored one. Refused files must leave the window closed and be reported through the scripted
 * runtime, which records message boxes.
 */
#include "MainWindowFixture.h"

#include "Database.h"
#include "DateWriting.h"
#include "DayNumber.h"
#include "ResultSet.h"
#include "Statement.h"
#include "TestEnvironment.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

// The column name is spliced into the SQL because a bound parameter cannot stand for an
// identifier. Ordering by rowid makes the answer the first channel's row, which also carries the
// station-wide fields.
QVariant firstRow(const QString& path, const char* column)
{
    store::Database db = store::Database::open(path);
    store::ResultSet rs(db, QStringLiteral("SELECT %1 FROM Information ORDER BY rowid").arg(column));
    return rs.value(0);
}

} // namespace

TEST_F(MainWindowTest, OpenDBShowsTheStationAndCloseDBStoresThePanel)
{
    const QString path = newStation("creek.mdb", "Creek");
    ASSERT_TRUE(window->OpenDB(path));
    EXPECT_TRUE(rt.messages().empty());
    EXPECT_TRUE(shared.StationConn.isOpen());
    EXPECT_EQ(shared.ConnStr, path);
    EXPECT_TRUE(window->Frame1->isVisibleTo(window.get()));
    EXPECT_EQ(window->tbName->text(), "Creek");
    EXPECT_EQ(window->lblChannels->text(), "1");
    EXPECT_EQ(window->lblNOR->text(), "Empty");
    EXPECT_EQ(shared.StationInfo.NumChannels, 1);
    EXPECT_EQ(shared.StationInfo.OutputChannel, 1);

    window->tbName->setText("Creek at the weir");
    // An emptied box is stored as NULL, not as an empty text, as the isNull check below shows.
    window->tbNotes->clear();
    // Channel arrays count from 1: entry 1 lands in the first Information row.
    shared.ChannelSettings.RecDesc[1] = "Stage";
    // A title with a station suffix is set first, so that CloseDB has something to reset.
    window->setWindowTitle("Brindova - Creek");
    window->CloseDB();
    EXPECT_FALSE(shared.StationConn.isOpen());
    EXPECT_FALSE(window->Frame1->isVisibleTo(window.get()));
    EXPECT_FALSE(window->mnuEdit->menuAction()->isEnabled());
    EXPECT_EQ(window->windowTitle(), "Brindova");
    EXPECT_EQ(firstRow(path, "Name").toString(), "Creek at the weir");
    EXPECT_TRUE(firstRow(path, "notes").isNull());
    EXPECT_EQ(firstRow(path, "recdesc").toString(), "Stage");
}

TEST_F(MainWindowTest, OpenDBOfAFileThatIsNoStationTellsOnceAndChangesNothing)
{
    store::Database::create(testsupport::tempPath("blank.mdb")).exec("CREATE TABLE Other (x)");
    struct Case {
        const char* name;
        QString path;
    };
    const Case cases[] = {
        {"missing file", testsupport::tempPath("nowhere/missing.mdb")},
        {"text file", testsupport::writeTempFile("notes.mdb", "just some text\r\n")},
        {"empty file", testsupport::writeTempFile("empty.mdb", "")},
        {"database of another kind", testsupport::tempPath("blank.mdb")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages pile up over the loop, so each round compares with the count before its own
        // call.
        const auto before = rt.messages().size();
        EXPECT_FALSE(window->OpenDB(c.path));
        ASSERT_EQ(rt.messages().size(), before + 1);
        const auto& m = rt.messages().back();
        EXPECT_EQ(m.text, c.path + " not found!");
        EXPECT_EQ(m.icon, runtime::Icon::Information);
        EXPECT_EQ(m.buttons, runtime::Buttons::OK);
        EXPECT_EQ(m.title, "Brindova");
        EXPECT_FALSE(shared.StationConn.isOpen());
        EXPECT_FALSE(window->Frame1->isVisibleTo(window.get()));
        EXPECT_FALSE(window->mnuFileImport->isEnabled());
        EXPECT_FALSE(window->mnuOutput->menuAction()->isEnabled());
    }
}

TEST_F(MainWindowTest, OpenDBOfAStationAnotherProgramHoldsTellsItIsInUse)
{
    const QString path = newStation("held.mdb", "Held");
    store::Database holder = store::Database::open(path);
    // An exclusive SQLite transaction keeps other connections from reading the file, which makes
    // OpenDB fail on a valid station.
    holder.exec("BEGIN EXCLUSIVE");
    EXPECT_FALSE(window->OpenDB(path));
    ASSERT_EQ(rt.messages().size(), 1u);
    const QString text = rt.messages()[0].text;
    EXPECT_TRUE(text.startsWith(path + " is in use by another program")) << text.toStdString();
    EXPECT_TRUE(text.contains("database is locked")) << text.toStdString();
    EXPECT_FALSE(shared.StationConn.isOpen());
    EXPECT_FALSE(window->Frame1->isVisibleTo(window.get()));

    // Once the lock is gone the same path opens, so the failed attempt left nothing behind that
    // blocks a retry.
    holder.exec("COMMIT");
    EXPECT_TRUE(window->OpenDB(path));
    EXPECT_EQ(window->tbName->text(), "Held");
}

TEST_F(MainWindowTest, RecordSummaryShowsCountAndDatesAndIsStoredWithTheSettings)
{
    const QString path = newStation("summary.mdb");
    ASSERT_TRUE(window->OpenDB(path));
    // The later date is inserted first, so the begin date has to come from the smallest value and
    // not from the first row. Day 37257 is 1 January 2002 and .5 is noon; the label drops the
    // time.
    shared.StationConn.db().exec("INSERT INTO Records (DateTime, chan1) VALUES (37350.75, 2), (37257.5, 1)");
    shared.UpdateRecordSummary();
    EXPECT_EQ(window->lblNOR->text(), "2");
    EXPECT_EQ(window->lblBDate->text(), "1/1/2002");
    EXPECT_EQ(window->lblEDate->text(), text::shortDate(37350.75));
    shared.SaveStationInfo();
    EXPECT_EQ(firstRow(path, "noofrec").toString(), "2");
    EXPECT_EQ(firstRow(path, "begdate").toString(), "1/1/2002");

    shared.StationConn.db().exec("DELETE FROM Records");
    window->UpdateRecordSummary();
    EXPECT_EQ(window->lblNOR->text(), "Empty");
    EXPECT_EQ(window->lblBDate->text(), "");
    EXPECT_EQ(window->lblEDate->text(), "");
}

TEST_F(MainWindowTest, StationPanelLimitsTypingButKeepsLongerStoredTextsWhole)
{
    const QString path = newStation("long.mdb", "Creek");
    // Both texts exceed what the boxes accept from typing, 60 against 50 and 300 against 255. They
    // are written by SQL because the panel would refuse them.
    const QString name = QString(60, 'n');
    const QString notes = QString(300, 'x');
    {
        store::Database db = store::Database::open(path);
        store::Statement q(db, QStringLiteral("UPDATE Information SET Name = ?, notes = ?"));
        q.bind(1, name);
        q.bind(2, notes);
        q.exec();
    }
    ASSERT_TRUE(window->OpenDB(path));
    EXPECT_EQ(window->tbName->text(), name);
    EXPECT_EQ(window->tbNotes->toPlainText(), notes);
    window->CloseDB();
    EXPECT_EQ(firstRow(path, "Name").toString(), name);
    EXPECT_EQ(firstRow(path, "notes").toString(), notes);

    // Typing or pasting into a full box refuses what does not fit and keeps the box's own text.
    window->tbName->clear();
    window->tbName->insert(QString(80, 'n'));
    EXPECT_EQ(window->tbName->text().size(), 50);
    // 254 letters plus a final z fill the box to exactly 255. The z would vanish if an insertion
    // pushed the end out instead of being refused.
    const QString full = QString(254, 'a') + 'z';
    window->tbNotes->setPlainText(full);
    QTextCursor cursor = window->tbNotes->textCursor();
    cursor.setPosition(10);
    window->tbNotes->setTextCursor(cursor);
    window->tbNotes->insertPlainText("XY");
    EXPECT_EQ(window->tbNotes->toPlainText(), full);
    EXPECT_EQ(window->tbNotes->textCursor().position(), 10);
    // Selecting positions 5 to 15 frees ten places, so ten of the thirteen pasted characters fit:
    // 5 + 10 + 240 is 255 again.
    cursor.setPosition(5);
    cursor.setPosition(15, QTextCursor::KeepAnchor);
    window->tbNotes->setTextCursor(cursor);
    window->tbNotes->insertPlainText("0123456789ABC");
    EXPECT_EQ(window->tbNotes->toPlainText(), full.left(5) + "0123456789" + full.mid(15));
}
