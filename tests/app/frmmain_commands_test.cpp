/*
 * Triggers menu entries of the main window as a user would and looks at what follows in its
 * labels, the station tree, the shared state and the database. The fixture's scripted runtime
 * answers for the desktop: a test sets up the answers it needs, triggers the entry, and then reads
 * the messages or modal windows the runtime recorded. Apart from the help test, the tests first
 * open a station made by newStation.
 */
#include "MainWindowFixture.h"

#include "Database.h"
#include "ResultSet.h"
#include "StationTree.h"
#include "TestEnvironment.h"
#include "frmImport.h"

#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

// The station data commands of the main window reach their windows and keep the station panel current.

TEST_F(MainWindowTest, ImportThroughTheMenuStoresRowsAndRefreshesTheSummary)
{
    const QString station = newStation("import.mdb", "Import");
    shared.DbPath = station;
    shared.StationName = "Import";
    ASSERT_TRUE(window->OpenDB(station));
    const QString file = testsupport::writeTempFile("log.csv", "1/1/2002 00:00,1.5\r\n1/1/2002 01:00,2.5\r\n");
    // The answers must be in place before trigger(), since they are asked for while it runs.
    rt.answerOpenFile(file);
    rt.answerMsgBox(runtime::Answer::Ok);

    window->mnuFileImport2->trigger();

    EXPECT_EQ(window->lblNOR->text(), "2");
    EXPECT_EQ(window->lblBDate->text(), "1/1/2002");
    // Reading the Information table shows that the count and folder were stored and not merely
    // displayed. The folder is kept with a slash at its end.
    store::ResultSet info(shared.StationConn.db(), "SELECT noofrec, importdir FROM Information");
    EXPECT_EQ(info.text("noofrec"), "2");
    EXPECT_EQ(info.text("importdir"), testsupport::tempFolder() + "/");
}

TEST_F(MainWindowTest, ImportIntoALockedStationIsReportedAndTheProgramGoesOn)
{
    const QString station = newStation("locked.mdb", "Locked");
    ASSERT_TRUE(window->OpenDB(station));
    window->UpdateRecordSummary();
    // Another program holds the file: neither the import nor the recount can read or write it.
    store::Database other = store::Database::open(station);
    // The test never ends this transaction, so the lock covers the import and all that follows it.
    other.exec("BEGIN EXCLUSIVE");
    rt.answerOpenFile(testsupport::writeTempFile("locked.csv", "1/1/2002 00:00,1.5\r\n"));

    EXPECT_NO_THROW(window->mnuFileImport->trigger());

    // The order follows the failure: the import gives up, the recount fails, and then the settings
    // cannot be stored. ASSERT ends the test before the indexes below could run past a shorter
    // list.
    ASSERT_EQ(rt.messages().size(), 3u);
    EXPECT_TRUE(rt.messages()[0].text.startsWith("The import stopped"));
    EXPECT_TRUE(rt.messages()[1].text.startsWith("The records of this station could not be counted."));
    EXPECT_TRUE(rt.messages()[2].text.startsWith("The settings of this station could not be stored."));
    EXPECT_EQ(window->lblNOR->text(), "Empty");
}

TEST_F(MainWindowTest, CancelledImportChangesNothing)
{
    ASSERT_TRUE(window->OpenDB(newStation("cancel.mdb", "Cancel")));
    window->UpdateRecordSummary();
    // No file was given to answerOpenFile, which stands here for a user who leaves the dialog
    // without choosing.
    window->mnuFileImport->trigger();
    EXPECT_EQ(window->lblNOR->text(), "Empty");
    EXPECT_TRUE(rt.messages().empty());
}

TEST_F(MainWindowTest, EditRecordsEntriesOpenTheRecordEditor)
{
    ASSERT_TRUE(window->OpenDB(newStation("edit.mdb", "Edit")));
    for (QAction* entry : {window->mnuEditRecords, window->mnuEditRecords2}) {
        SCOPED_TRACE(entry->objectName().toStdString());
        entry->trigger();
        ASSERT_FALSE(rt.modals().empty());
        EXPECT_EQ(rt.modals().back().objectName, "frmEditRecords");
    }
}

TEST_F(MainWindowTest, ImportSetupOKRebuildsTheStationNodeLast)
{
    const QString first = newStation("first.mdb", "First", 2);
    const QString second = newStation("second.mdb", "Second");
    for (const QString& path : {first, second}) {
        if (shared.StationConn.isOpen())
            window->CloseDB();
        shared.DbPath = path;
        shared.StationName = QFileInfo(path).baseName();
        ASSERT_TRUE(window->OpenDB(path));
        ASSERT_TRUE(window->AddStaToTree());
    }
    // Child 1 is the second channel of the first station, hence the OutputChannel of 2 expected
    // below. Starting from 2 lets the later check see the channel go back to 1.
    window->TreeView1->setCurrentItem(window->TreeView1->topLevelItem(0)->child(1));
    window->TreeView1_NodeClick(window->TreeView1->currentItem()); // a mouse click raises both events
    window->TreeView1_Click();
    ASSERT_EQ(shared.DbPath, first);
    ASSERT_EQ(shared.StationInfo.OutputChannel, 2);

    // Plays the user in the modal window by pressing OK and handing back the dialog's result. The
    // cast to a reference throws if another kind of window comes up.
    rt.onModal([](QDialog& dialog) {
        auto& setup = dynamic_cast<setup::frmImport&>(dialog);
        setup.cmdOK_Click();
        return setup.result();
    });
    window->mnuFileImportSetup2->trigger();

    ASSERT_EQ(window->TreeView1->topLevelItemCount(), 2);
    // The first station stood at index 0 and is now at 1, behind the second, because its node was
    // built anew at the end.
    EXPECT_EQ(app::nodeKey(*window->TreeView1->topLevelItem(1)), first);
    EXPECT_EQ(window->TreeView1->topLevelItem(1)->childCount(), 2);
    EXPECT_EQ(shared.StationInfo.OutputChannel, 1);
    EXPECT_TRUE(shared.StationConn.isOpen());
}

TEST_F(MainWindowTest, ImportSetupOKShowsTheNewChannelCountInThePanel)
{
    const QString path = newStation("count.mdb", "Count", 2);
    shared.DbPath = path;
    shared.StationName = "Count";
    ASSERT_TRUE(window->OpenDB(path));
    ASSERT_TRUE(window->AddStaToTree());
    ASSERT_EQ(window->lblChannels->text(), "2");

    rt.onModal([](QDialog& dialog) {
        auto& setup = dynamic_cast<setup::frmImport&>(dialog);
        // The file was made with 2 channels; the 4 typed here must reach the station info, the
        // tree and the panel's label.
        setup.tbChan->setText("4");
        setup.cmdOK_Click();
        return setup.result();
    });
    window->mnuFileImportSetup->trigger();

    ASSERT_EQ(shared.StationInfo.NumChannels, 4);
    EXPECT_EQ(window->TreeView1->topLevelItem(0)->childCount(), 4);
    EXPECT_EQ(window->lblChannels->text(), "4");
}

TEST_F(MainWindowTest, JournalAndRatingEntriesOpenTheirWindows)
{
    ASSERT_TRUE(window->OpenDB(newStation("journal.mdb", "Journal")));
    // No channel node is clicked in this test, so the output channel is set by hand.
    shared.StationInfo.OutputChannel = 1;
    struct Case {
        QAction* entry;
        const char* window;
    };
    for (const Case& c : {Case{window->mnuEditCalibration, "frmCalibration"}, Case{window->mnuEditCalibration2, "frmCalibration"},
                          Case{window->mnuRat, "frmRating"}, Case{window->mnuRat2, "frmRating"}}) {
        SCOPED_TRACE(c.entry->objectName().toStdString());
        c.entry->trigger();
        ASSERT_FALSE(rt.modals().empty());
        EXPECT_EQ(rt.modals().back().objectName, c.window);
    }
}

TEST_F(MainWindowTest, HelpEntriesWithoutTheHelpFileSayWhereTheyLooked)
{
    // The test counts on the temporary folder having no help file, so that each entry ends in the
    // message with the full path.
    rt.setProgramFolder(testsupport::tempFolder());
    for (QAction* entry : {window->mnuHelpContent, window->mnuHelpIndex, window->mnuHelpLicense}) {
        SCOPED_TRACE(entry->objectName().toStdString());
        entry->trigger();
        ASSERT_FALSE(rt.messages().empty());
        EXPECT_EQ(rt.messages().back().title, "HTML Help Class");
        EXPECT_TRUE(rt.messages().back().text.startsWith("The file " + testsupport::tempFolder() + "/brindova.chm does not exist."));
    }
}
