/*
 * Drives the station tree of the main window through menus, clicks, mouse and key events, and
 * checks which station is open afterwards. A station node carries the file path as its key, and a
 * channel node the path followed by its channel number. Choosing a node opens its station if
 * another one is open, storing the old panel first, and sets the output channel. File dialogs and
 * message boxes are answered by the scripted runtime, so an answer has to be queued before the
 * menu action that asks for it. Further tests cover stations created from a template and the cases
 * where existing files must survive.
 */
#include "MainWindowFixture.h"

#include "ChildProcess.h"
#include "Database.h"
#include "ResultSet.h"
#include "StationTemplate.h"
#include "Statement.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>

#include <unistd.h>

namespace {

// Fixture with a project ready for stations: dialogs start in the temporary folder and the project
// menus are enabled. Enabling matters because a disabled QAction ignores trigger() in Qt 6, and
// the tests would then see nothing happen.
class StationTreeTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        shared.InitDir = testsupport::tempFolder() + "/";
        window->EnableProjectMenus(true);
    }

    /// Adds the station at `path` through Add Existing Station.
    void addExisting(const QString& path)
    {
        // The dialog opens inside trigger(), so its answer must be waiting by then.
        rt.answerOpenFile(path);
        window->mnuFileStationOpen->trigger();
    }

    /// A user's click on `node`: the tree selects it, then raises its node-click and click events.
    void click(QTreeWidgetItem* node)
    {
        window->TreeView1->setCurrentItem(node);
        window->TreeView1_NodeClick(node);
        window->TreeView1_Click();
    }

    // Index follows the order of adding. An index beyond the list gives null, and a node pointer
    // dies when its station is removed or the tree is cleared.
    QTreeWidgetItem* station(int i) const { return window->TreeView1->topLevelItem(i); }

    // A file that cannot be opened gives an empty array, so comparing with known non-empty bytes
    // also fails when the file has gone.
    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Reads over its own connection and so tells the stored name apart from text that is still
    // just in the panel.
    static QString storedName(const QString& path)
    {
        store::Database db = store::Database::open(path);
        return store::ResultSet(db, "SELECT Name FROM Information ORDER BY rowid").text(0);
    }
};

} // namespace

TEST_F(StationTreeTest, AddedStationShowsItsChannelsAndIsSelected)
{
    const QString path = newStation("gauges.mdb", "Creek", 3);
    {
        store::Database db = store::Database::open(path);
        // Row 2 is channel 2. The other rows keep their empty texts, which shows that the label's
        // separators stay even with nothing between them.
        db.exec("UPDATE Information SET recsta = 'Weir', recdesc = 'Stage', reclabel = 'm' WHERE rowid = 2");
    }
    addExisting(path);

    ASSERT_EQ(window->TreeView1->topLevelItemCount(), 1);
    QTreeWidgetItem* node = station(0);
    EXPECT_EQ(app::nodeKey(*node), path);
    EXPECT_EQ(node->text(0), "gauges.mdb");
    EXPECT_TRUE(node->isExpanded());
    EXPECT_EQ(window->TreeView1->currentItem(), node);
    EXPECT_FALSE(node->icon(0).isNull());
    ASSERT_EQ(node->childCount(), 3);
    EXPECT_EQ(node->child(0)->text(0), "1:  -  ()");
    EXPECT_EQ(node->child(1)->text(0), "2: Weir - Stage (m)");
    // Child index and channel number differ by one: child 2 is channel 3.
    EXPECT_EQ(app::nodeKey(*node->child(2)), path + "3");
    EXPECT_FALSE(node->child(2)->icon(0).isNull());
    EXPECT_EQ(shared.DbPath, path);
    EXPECT_EQ(shared.StationName, "gauges.mdb");
    EXPECT_EQ(shared.StationInfo.OutputChannel, 1);
    EXPECT_TRUE(shared.StationConn.isOpen());

    const auto& dialog = rt.openFileDialogs().back().request;
    EXPECT_EQ(dialog.title, "Open");
    EXPECT_EQ(dialog.filter, "Access Files (*.mdb)|*.mdb|All Files (*.*)|*.*");
    EXPECT_EQ(dialog.initialFolder, shared.InitDir);
    EXPECT_FALSE(dialog.overwritePrompt);
}

// Any file name works, including ones that end in a digit or another extension.
TEST_F(StationTreeTest, SelectionOpensTheNodesStationAndSetsTheOutputChannel)
{
    for (const QString& fileName : {QStringLiteral("creek.mdb"), QStringLiteral("weir2.MDB")}) {
        SCOPED_TRACE(fileName.toStdString());
        // Both rounds share one window, so the nodes of the first round have to go before
        // station(0) can mean the new station.
        window->TreeView1->clear();
        const QString other = newStation("other-" + fileName, "Other");
        // With 23 channels some numbers have two digits. The key of channel 23 ends in "23", and
        // reading just its last digit would give channel 3; for weir2.MDB7 the digit in the name
        // must not count either.
        const QString path = newStation(fileName, "Gauge", 23);
        addExisting(path);
        addExisting(other);
        // The station added last is the open one, so the click below has to switch files.
        ASSERT_EQ(shared.DbPath, other);
        QTreeWidgetItem* gauge = station(0);

        click(gauge->child(6));
        EXPECT_EQ(shared.DbPath, path);
        EXPECT_EQ(shared.StationConn.path(), path);
        EXPECT_EQ(shared.StationName, fileName);
        EXPECT_EQ(shared.StationInfo.OutputChannel, 7);
        EXPECT_EQ(app::nodeKey(*gauge->child(6)), path + "7");

        // The open station is not reopened: an unsaved edit in its panel stays and is not stored.
        window->tbName->setText("Unsaved");
        click(gauge->child(22));
        EXPECT_EQ(shared.StationInfo.OutputChannel, 23);
        EXPECT_EQ(window->tbName->text(), "Unsaved");
        EXPECT_EQ(storedName(path), "Gauge");

        // The station node itself stands for channel 1, whatever channel was chosen before.
        click(gauge);
        EXPECT_EQ(shared.StationInfo.OutputChannel, 1);

        // Going to another station closes the current one, and that is when the pending edit
        // reaches the file.
        click(station(1)->child(0));
        EXPECT_EQ(shared.DbPath, other);
        EXPECT_EQ(storedName(path), "Unsaved");
    }
}

// With no current item, and with a null node, the handlers must return without opening a station,
// showing a popup or leaving an event in the runtime.
TEST_F(StationTreeTest, EmptyTreeIgnoresClicksAndRightButton)
{
    window->TreeView1_Click();
    window->TreeView1_NodeClick(nullptr);
    window->TreeView1_MouseUp(2, 0, 10, 10);
    EXPECT_FALSE(shared.StationConn.isOpen());
    EXPECT_FALSE(window->mnuPopup->isVisible());
    EXPECT_FALSE(window->mnuPopup2->isVisible());
    EXPECT_TRUE(rt.events().empty());
}

TEST_F(StationTreeTest, RightButtonShowsThePopupOfTheSelectedNode)
{
    addExisting(newStation("popup.mdb", "Popup", 2));
    window->show();
    // The pointer may be over a channel node: the selected station node decides.
    window->TreeView1_MouseUp(2, 0, 5, 30);
    EXPECT_TRUE(window->mnuPopup2->isVisible());
    EXPECT_FALSE(window->mnuPopup->isVisible());
    // Hidden again so that the later checks do not see a popup left over from this step.
    window->mnuPopup2->hide();

    click(station(0)->child(1));
    // The first argument is the mouse button: 1 brings up no popup, 2 is the right button and
    // does.
    window->TreeView1_MouseUp(1, 0, 5, 5);
    EXPECT_FALSE(window->mnuPopup->isVisible());
    window->TreeView1_MouseUp(2, 0, 5, 5);
    EXPECT_TRUE(window->mnuPopup->isVisible());
    window->mnuPopup->hide();
}

TEST_F(StationTreeTest, AddExistingOfAStationInTheTreeTellsAndAddsNothing)
{
    const QString path = newStation("twice.mdb", "Twice", 2);
    addExisting(path);
    addExisting(path);
    ASSERT_EQ(rt.messages().size(), 1u);
    EXPECT_EQ(rt.messages()[0].text, "Station already in project.");
    EXPECT_EQ(rt.messages()[0].icon, runtime::Icon::Information);
    EXPECT_EQ(rt.messages()[0].title, "Brindova");
    // One station node and two channel nodes; a second copy would make six.
    EXPECT_EQ(app::nodeCount(*window->TreeView1), 3);
    EXPECT_TRUE(shared.StationConn.isOpen());
}

TEST_F(StationTreeTest, AddNewStationCopiesTheTemplate)
{
    // The template is looked up in the program folder, so both are placed in the temporary folder.
    rt.setProgramFolder(testsupport::tempFolder());
    store::writeStationTemplate(testsupport::tempPath("template.mdb"));
    const QString path = testsupport::tempPath("fresh.mdb");
    rt.answerSaveFile(path);
    window->mnuFileStationNew->trigger();

    const auto& dialog = rt.saveFileDialogs().back().request;
    EXPECT_EQ(dialog.title, "New");
    EXPECT_EQ(dialog.filter, "Access Files (*.mdb)|*.mdb|All Files (*.*)|*.*");
    EXPECT_EQ(dialog.initialFolder, shared.InitDir);
    EXPECT_TRUE(dialog.overwritePrompt);
    EXPECT_TRUE(dialog.hideReadOnly);
    ASSERT_EQ(window->TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(station(0)->text(0), "fresh.mdb");
    // The single channel comes from the template, since nothing else has written to the new file.
    EXPECT_EQ(station(0)->childCount(), 1);
    EXPECT_EQ(shared.StationConn.path(), path);
    EXPECT_TRUE(rt.messages().empty());

    // Cancelling is a full way out: neither the tree nor the open station changes.
    rt.cancelSaveFile();
    window->mnuFileStationNew->trigger();
    EXPECT_EQ(window->TreeView1->topLevelItemCount(), 1);
    EXPECT_TRUE(shared.StationConn.isOpen());
}

TEST_F(StationTreeTest, AddNewOntoAStationOfTheProjectKeepsItsData)
{
    rt.setProgramFolder(testsupport::tempFolder());
    store::writeStationTemplate(testsupport::tempPath("template.mdb"));
    const QString path = newStation("kept.mdb", "Kept", 4);
    addExisting(path);
    // The record is the evidence. Copying the template over the file would lose it and also cut
    // the four channels down to one.
    shared.StationConn.db().exec("INSERT INTO Records (DateTime, chan1) VALUES (37257, 1.5)");

    rt.answerSaveFile(path);
    window->mnuFileStationNew->trigger();
    ASSERT_EQ(rt.messages().size(), 1u);
    EXPECT_EQ(rt.messages()[0].text, "Station already in project.");
    EXPECT_TRUE(shared.StationConn.isOpen());
    EXPECT_EQ(store::ResultSet(shared.StationConn.db(), "SELECT COUNT(*) FROM Records").value(0).toInt(), 1);
    EXPECT_EQ(station(0)->childCount(), 4);
}

// The template is offered as the target under four names: its own path, a symbolic link, a hard
// link and a path with a detour. Comparing path texts would recognise just the first, so the check
// has to establish that two names mean one file.
TEST_F(StationTreeTest, AddNewStationNeverReplacesTheTemplate)
{
    rt.setProgramFolder(testsupport::tempFolder());
    const QString templatePath = testsupport::tempPath("template.mdb");
    store::writeStationTemplate(templatePath);
    const QByteArray templateBytes = fileBytes(templatePath);
    const QString link = testsupport::tempPath("link.mdb");
    ASSERT_TRUE(QFile::link(templatePath, link));
    const QString hardLink = testsupport::tempPath("hard.mdb");
    // A hard link is a second directory entry for the same file. Resolving it does not lead back
    // to the template's name, so comparing resolved paths would miss it.
    ASSERT_EQ(::link(QFile::encodeName(templatePath).constData(), QFile::encodeName(hardLink).constData()), 0);
    // The folder must exist, or the system could not resolve "sub/.." at all.
    QDir().mkpath(testsupport::tempPath("sub"));
    for (const QString& path : {templatePath, link, hardLink, testsupport::tempPath("sub/../template.mdb")}) {
        SCOPED_TRACE(path.toStdString());
        rt.answerSaveFile(path);
        window->mnuFileStationNew->trigger();
        ASSERT_FALSE(rt.messages().empty());
        EXPECT_TRUE(rt.messages().back().text.contains(path)) << rt.messages().back().text.toStdString();
        EXPECT_EQ(fileBytes(templatePath), templateBytes);
        EXPECT_EQ(window->TreeView1->topLevelItemCount(), 0);
    }
    // The link must still be a link, not a plain station file put in its place.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// A full disk, or a station file the user may not write: the old file stays byte for byte, the user is
// told which file failed, and no temporary file is left beside it.
TEST_F(StationTreeTest, AddNewStationThatCannotBeWrittenKeepsTheOldFile)
{
    struct Case {
        const char* name;
        testsupport::ChildLimits limits;
    };
    const Case cases[] = {{"full disk", {false, 4096}}, {"write-protected file", {true, {}}}};
    rt.setProgramFolder(testsupport::tempFolder());
    store::writeStationTemplate(testsupport::tempPath("template.mdb"));
    // Users other than the owner may read the template, so a failure in the child process concerns
    // the target and not the source.
    QFile::setPermissions(testsupport::tempPath("template.mdb"), QFile::ReadOwner | QFile::ReadOther);
    const QString folder = testsupport::tempPath("stations");
    QDir().mkpath(folder);
    // Others may also write in the folder. POSIX then allows a rename to replace even a read-only
    // file, so the protection of the old file has to be respected by the copying code itself.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther);
    const QString path = folder + "/old.mdb";
    const QByteArray old = "data that must not be lost";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::writeTempFile("stations/old.mdb", old);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther);
        // The attempt runs in a child process under the limits of the case. Checks failing in
        // there would not reach this process's test result, so the outcome comes back as a number:
        // 0 when the message names the path and the tree stayed empty, otherwise 1.
        const int result = testsupport::runInChild(
            [&] {
                rt.answerSaveFile(path);
                window->mnuFileStationNew->trigger();
                const QString told = rt.messages().empty() ? QString() : rt.messages().back().text;
                const bool named = told.startsWith("The new station could not be written to " + path);
                return named && window->TreeView1->topLevelItemCount() == 0 ? 0 : 1;
            },
            c.limits);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(fileBytes(path), old);
        // Hidden files are listed too, so that a leftover temporary file starting with a dot would
        // show up.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"old.mdb"}));
        // Write permission is given back because the next round writes old.mdb afresh.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(StationTreeTest, AddNewStationGivesATypedNameTheStationEnding)
{
    rt.setProgramFolder(testsupport::tempFolder());
    store::writeStationTemplate(testsupport::tempPath("template.mdb"));
    // The name has no ending, so the station is created as UpperCreek.mdb and nothing may appear
    // under the shorter name.
    rt.answerSaveFile(testsupport::tempPath("UpperCreek"));
    window->mnuFileStationNew->trigger();
    EXPECT_EQ(shared.StationConn.path(), testsupport::tempPath("UpperCreek.mdb"));
    ASSERT_EQ(window->TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(station(0)->text(0), "UpperCreek.mdb");
    EXPECT_FALSE(QFileInfo::exists(testsupport::tempPath("UpperCreek")));

    // The dialog asked about the name as typed, so a file of the full name is replaced only on Yes.
    const QByteArray old = "the lower creek's data";
    const QString lower = testsupport::writeTempFile("Lower.mdb", old);
    rt.answerSaveFile(testsupport::tempPath("Lower"));
    // Answers the window's own question about Lower.mdb. No keeps the bytes and adds no node; Yes
    // further down replaces the file and opens it as the second station.
    rt.answerMsgBox(runtime::Answer::No);
    window->mnuFileStationNew->trigger();
    EXPECT_TRUE(rt.messages().back().text.contains(lower));
    EXPECT_EQ(fileBytes(lower), old);
    EXPECT_EQ(window->TreeView1->topLevelItemCount(), 1);
    rt.answerSaveFile(testsupport::tempPath("Lower"));
    rt.answerMsgBox(runtime::Answer::Yes);
    window->mnuFileStationNew->trigger();
    EXPECT_EQ(shared.StationConn.path(), lower);
    EXPECT_EQ(window->TreeView1->topLevelItemCount(), 2);
}

// Project files put paths between double quotes and write a double quote inside a text as an
// apostrophe, so such a path would come back changed and no longer find its station. Both ways of
// adding must therefore refuse it and keep the open station.
TEST_F(StationTreeTest, StationPathWithADoubleQuoteIsRefused)
{
    rt.setProgramFolder(testsupport::tempFolder());
    store::writeStationTemplate(testsupport::tempPath("template.mdb"));
    const QString open = newStation("open.mdb", "Open");
    addExisting(open);
    // This file really exists, so the refusal must come from its name and not from a failed
    // opening.
    const QString quoted = newStation("The \"Big\" Creek.mdb", "Big");
    const QString fresh = testsupport::tempPath("New \"Creek\".mdb");
    for (const bool adding : {true, false}) {
        SCOPED_TRACE(adding ? "new" : "existing");
        if (adding) {
            rt.answerSaveFile(fresh);
            window->mnuFileStationNew->trigger();
        } else {
            addExisting(quoted);
        }
        ASSERT_FALSE(rt.messages().empty());
        EXPECT_TRUE(rt.messages().back().text.contains(adding ? fresh : quoted));
        EXPECT_EQ(window->TreeView1->topLevelItemCount(), 1);
        EXPECT_EQ(shared.StationConn.path(), open);
    }
    EXPECT_FALSE(QFileInfo::exists(fresh));
}

TEST_F(StationTreeTest, RemoveStationOpensTheNextAndTheLastLeavesNothingOpen)
{
    const QString first = newStation("first.mdb", "First");
    const QString second = newStation("second.mdb", "Second");
    addExisting(first);
    addExisting(second);
    // The second station was added last and is current. Its edit has to be stored before its node
    // goes and the first station opens.
    window->tbName->setText("Stored on removal");

    window->mnuFileStationClose->trigger();
    EXPECT_EQ(storedName(second), "Stored on removal");
    ASSERT_EQ(window->TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(shared.DbPath, first);
    EXPECT_TRUE(shared.StationConn.isOpen());
    // Removing takes the station out of the project and leaves its file on disk.
    EXPECT_TRUE(QFile::exists(second));

    window->mnuFileStationClose_Click();
    EXPECT_EQ(window->TreeView1->topLevelItemCount(), 0);
    EXPECT_FALSE(shared.StationConn.isOpen());
    EXPECT_FALSE(window->Frame1->isVisibleTo(window.get()));
    EXPECT_FALSE(window->mnuFileStationClose->isEnabled());
}

// OpenDB opens a station without adding a node, which gives an open station with no selection.
// Removal must then close it and not rely on a current item.
TEST_F(StationTreeTest, RemoveStationWithNoNodeSelectedOnlyClosesTheStation)
{
    ASSERT_TRUE(window->OpenDB(newStation("loose.mdb", "Loose")));
    window->mnuFileStationClose_Click();
    EXPECT_FALSE(shared.StationConn.isOpen());
    EXPECT_TRUE(rt.messages().empty());
}

// Saving writes the panel while the station stays open, unlike CloseDB, which stores and closes.
TEST_F(StationTreeTest, SaveStationDataStoresThePanel)
{
    const QString path = newStation("save.mdb", "Save");
    addExisting(path);
    window->tbName->setText("Saved now");
    window->mnuFileStationSave->trigger();
    EXPECT_EQ(storedName(path), "Saved now");
    EXPECT_TRUE(shared.StationConn.isOpen());
}

TEST_F(StationTreeTest, MouseClicksDriveTheSelectionAndARightPressKeepsIt)
{
    const QString first = newStation("mouse1.mdb", "One", 3);
    const QString second = newStation("mouse2.mdb", "Two", 2);
    addExisting(first);
    addExisting(second);
    window->show();
    QWidget* viewport = window->TreeView1->viewport();
    // Sends real events to the viewport, which is where a Qt item view receives its mouse input
    // and whose coordinates visualItemRect uses. On release the held buttons are already none.
    // sendEvent returns after handling, so the checks can follow directly.
    const auto send = [&](QEvent::Type type, Qt::MouseButton button, QTreeWidgetItem* node) {
        const QPointF at = window->TreeView1->visualItemRect(node).center();
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };

    // The second station is open at this point, so the click has to change both the station and
    // the channel.
    QTreeWidgetItem* channel3 = station(0)->child(2);
    send(QEvent::MouseButtonPress, Qt::LeftButton, channel3);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, channel3);
    EXPECT_EQ(shared.StationConn.path(), first);
    EXPECT_EQ(shared.StationInfo.OutputChannel, 3);

    // The pointer is over a station node while a channel node is selected. The channel popup
    // appears, and neither selection nor open station moves to the node under the pointer.
    send(QEvent::MouseButtonPress, Qt::RightButton, station(1));
    send(QEvent::MouseButtonRelease, Qt::RightButton, station(1));
    EXPECT_EQ(window->TreeView1->currentItem(), channel3);
    EXPECT_TRUE(window->mnuPopup->isVisible());
    window->mnuPopup->hide();
    EXPECT_EQ(shared.StationConn.path(), first);
}

TEST_F(StationTreeTest, MovingWithTheKeysChoosesTheNodeAsAClickDoes)
{
    const QString first = newStation("keys1.mdb", "One", 2);
    const QString second = newStation("keys2.mdb", "Two", 3);
    addExisting(first);
    addExisting(second);
    {
        store::Database db = store::Database::open(first);
        // The first station is closed by now, so no panel overwrites this. Storing channel 1 makes
        // it differ from channel 2, the one the key press reaches.
        db.exec("UPDATE Information SET outputchannel = 1");
    }
    window->show();
    // From the station node of the second station up to the last channel of the first.
    window->TreeView1->setCurrentItem(station(1));
    // Stations are expanded, so the row above the second station is the last channel of the first.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(window->TreeView1, &up);
    ASSERT_EQ(window->TreeView1->currentItem(), station(0)->child(1));
    EXPECT_EQ(shared.StationConn.path(), first);
    EXPECT_EQ(shared.StationInfo.OutputChannel, 2) << "the node's channel, not the one the station stored";
}
