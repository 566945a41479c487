/*
 * Drives project files from New and Open through Save, Close and window shutdown, and checks the
 * bytes on disk, the shared state and the messages shown. The fixture queues an answer for a
 * dialog and then triggers the menu entry that asks for it, so an answer has to be in place before
 * the action. Stations are temporary databases added to the tree, and the project file lists their
 * paths, the period and the name. A large part covers failure: missing or locked stations, damaged
 * or foreign files, and paths or disks that refuse the write.
 */
#include "MainWindowFixture.h"

#include "ChildProcess.h"
#include "Database.h"
#include "DayNumber.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace {

class ProjectTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        shared.InitDir = "/start/";
    }

    void newProject(const QString& fileName)
    {
        // The answer is queued first because the trigger runs the dialog before it returns. New
        // then records the path without writing; the file appears with the first save.
        rt.answerSaveFile(testsupport::tempPath(fileName));
        window->mnuFileProjectNew->trigger();
    }

    void openProject(const QString& path)
    {
        rt.answerOpenFile(path);
        window->mnuFileProjectOpen->trigger();
    }

    void addExisting(const QString& path)
    {
        rt.answerOpenFile(path);
        window->mnuFileStationOpen->trigger();
    }

    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened gives an empty array, the same as an empty file, so a check
        // for absence has to use QFile::exists instead.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTreeWidget& tree() const { return *window->TreeView1; }
};

} // namespace

TEST_F(ProjectTest, TwoStationsAndAWeekFrom2002AreWrittenInTheProjectLayout)
{
    const QString creek = newStation("creek.mdb", "Creek", 2);
    const QString river = newStation("river.mdb", "River");
    newProject("valley.prj");
    const auto& dialog = rt.saveFileDialogs().back().request;
    EXPECT_EQ(dialog.title, "New");
    EXPECT_EQ(dialog.filter, "Brindova Project Files (*.prj)|*.prj|All Files (*.*)|*.*");
    EXPECT_EQ(dialog.initialFolder, "/start/");
    EXPECT_TRUE(dialog.overwritePrompt && dialog.hideReadOnly);
    EXPECT_EQ(shared.ProjectPath, testsupport::tempPath("valley.prj"));
    EXPECT_EQ(shared.InitDir, testsupport::tempFolder() + "/");
    EXPECT_TRUE(window->mnuFileProjectSave->isEnabled());
    EXPECT_FALSE(QFile::exists(shared.ProjectPath));

    addExisting(creek);
    addExisting(river);
    window->tbProjectName->setText("Valley");
    window->Toolbar1_ButtonClick("Save");

    // The layout is heading, number of stations, one line of path and file name per station,
    // period start and code, project name. Lines end in CR LF and paths are in the local 8-bit
    // encoding. The second field is the file name creek.mdb, not the station name Creek.
    const QByteArray expected = "\"Brindova\",\"202\"\r\n"
                                "2\r\n"
                                "\"" +
                                creek.toLocal8Bit() +
                                "\",\"creek.mdb\"\r\n"
                                "\"" +
                                river.toLocal8Bit() +
                                "\",\"river.mdb\"\r\n"
                                "#2002-01-01#,\"921\"\r\n"
                                "\"Valley\"\r\n";
    EXPECT_EQ(contents(shared.ProjectPath), expected);
}

TEST_F(ProjectTest, OpenProjectReadsThePeriodAndLeavesTheLastStationOpen)
{
    const QString first = newStation("first.mdb", "First", 3);
    const QString second = newStation("second.mdb", "Second");
    newProject("timed.prj");
    addExisting(first);
    addExisting(second);
    shared.PeriodStart = text::toDayNumber(QDate(2003, 7, 9), QTime(13, 45, 10));
    shared.PeriodCode = "932";
    window->tbProjectName->setText("Timed");
    window->mnuFileProjectSave_Click();
    EXPECT_TRUE(contents(shared.ProjectPath).contains("#2003-07-09 13:45:10#,\"932\""));

    rt.answerMsgBox(runtime::Answer::No);
    openProject(testsupport::tempPath("timed.prj"));
    EXPECT_EQ(rt.messages().back().text, "Save Current Project?");
    EXPECT_EQ(rt.messages().back().buttons, runtime::Buttons::YesNoCancel);
    EXPECT_EQ(rt.messages().back().icon, runtime::Icon::None);
    EXPECT_EQ(rt.openFileDialogs().back().request.title, "Open");
    EXPECT_FALSE(rt.openFileDialogs().back().request.overwritePrompt);
    EXPECT_EQ(shared.PeriodStart, text::toDayNumber(QDate(2003, 7, 9), QTime(13, 45, 10)));
    EXPECT_EQ(shared.PeriodCode, "932");
    // The file holds the start and the code but no end, so the end is worked out from those two: 9
    // July 2003 13:45:10 with code 932 gives 8 September 2003 at midnight, without the time of
    // day.
    EXPECT_EQ(shared.PeriodEnd, text::toDayNumber(QDate(2003, 9, 8)));
    EXPECT_EQ(window->tbProjectName->text(), "Timed");
    ASSERT_EQ(tree().topLevelItemCount(), 2);
    EXPECT_EQ(app::nodeCount(tree()), 6);
    EXPECT_EQ(shared.StationConn.path(), second);
    EXPECT_EQ(tree().currentItem(), tree().topLevelItem(1));

    // The last station of the file failing to open leaves none open and the one before selected.
    ASSERT_TRUE(QFile::remove(second));
    rt.answerMsgBox(runtime::Answer::No);
    openProject(testsupport::tempPath("timed.prj"));
    EXPECT_EQ(rt.messages().back().text, second + " not found!");
    ASSERT_EQ(tree().topLevelItemCount(), 1);
    EXPECT_FALSE(shared.StationConn.isOpen());
    // DbPath names the first station although the connection is closed: code that needs the
    // database has to ask StationConn.isOpen(), as the path alone does not tell.
    EXPECT_EQ(shared.DbPath, first);
    EXPECT_EQ(tree().currentItem(), tree().topLevelItem(0));
}

TEST_F(ProjectTest, ProjectWithoutStationsKeepsTheOpenStation)
{
    newProject("empty.prj");
    window->mnuFileProjectSave_Click();
    EXPECT_EQ(contents(shared.ProjectPath), "\"Brindova\",\"202\"\r\n0\r\n#2002-01-01#,\"921\"\r\n\"\"\r\n");

    const QString loose = newStation("loose.mdb", "Loose");
    // This station is opened directly, without being part of the project. An empty project has
    // none to open in its place, so the tree is cleared while the connection stays.
    ASSERT_TRUE(window->OpenDB(loose));
    rt.answerMsgBox(runtime::Answer::No);
    openProject(testsupport::tempPath("empty.prj"));
    EXPECT_EQ(tree().topLevelItemCount(), 0);
    EXPECT_TRUE(shared.StationConn.isOpen());
    EXPECT_EQ(rt.messages().size(), 1u);
}

TEST_F(ProjectTest, SaveQuestionAnswersOfCloseProject)
{
    struct Case {
        runtime::Answer answer;
        bool saved;
        bool closed;
    };
    const Case cases[] = {
        {runtime::Answer::Yes, true, true},
        {runtime::Answer::No, false, true},
        {runtime::Answer::Cancel, false, false},
    };
    const QString station = newStation("asked.mdb", "Asked");
    // The old file lists no station and the loop then adds one, so a save is bound to change the
    // bytes. That makes contents(path) != old a test of whether the project was saved.
    const QByteArray old = "\"Brindova\",\"202\"\r\n0\r\n#2002-01-01#,\"921\"\r\n\"Old\"\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(runtime::answerName(c.answer).toStdString());
        // The file is written anew in each pass because the Yes case changes it.
        const QString path = testsupport::writeTempFile("asked.prj", old);
        rt.answerOpenFile(path);
        window->mnuFileProjectOpen_Click();
        addExisting(station);
        rt.answerMsgBox(c.answer);
        window->mnuFileProjectClose->trigger();
        EXPECT_EQ(contents(path) != old, c.saved);
        EXPECT_EQ(shared.ProjectPath.isEmpty(), c.closed);
        EXPECT_EQ(shared.StationConn.isOpen(), !c.closed);
        EXPECT_EQ(tree().topLevelItemCount(), c.closed ? 0 : 1);
        EXPECT_EQ(window->mnuFileProjectClose->isEnabled(), !c.closed);
        // Cancel leaves the project open. Closing it with No gives a following case, or the end of
        // the test, the same start without a project.
        if (!c.closed) {
            rt.answerMsgBox(runtime::Answer::No);
            window->mnuFileProjectClose_Click();
        }
    }
}

TEST_F(ProjectTest, NewProjectKeepsStationNameAndPeriodEnd)
{
    ASSERT_TRUE(window->OpenDB(newStation("kept.mdb", "Kept")));
    window->tbProjectName->setText("Old name");
    // 40000 is a marker that New must not touch. New sets start and code back to 1 January 2002
    // and 921 but leaves the end alone, so the three do not belong together until the end is
    // worked out again.
    shared.PeriodEnd = 40000;
    newProject("fresh.prj");
    EXPECT_TRUE(shared.StationConn.isOpen());
    EXPECT_EQ(window->tbProjectName->text(), "Old name");
    EXPECT_EQ(shared.PeriodEnd, 40000);
    EXPECT_EQ(shared.PeriodStart, text::toDayNumber(QDate(2002, 1, 1)));
    EXPECT_EQ(shared.PeriodCode, "921");
}

TEST_F(ProjectTest, UnwritableProjectIsReportedAndNothingIsLost)
{
    const QString station = newStation("safe.mdb", "Safe");
    // The folder gone is not created, so saving fails. New succeeds all the same, as it does not
    // write the file.
    newProject("gone/p.prj");
    addExisting(station);

    EXPECT_FALSE(window->SaveProject());
    ASSERT_EQ(rt.messages().size(), 1u);
    EXPECT_TRUE(rt.messages()[0].text.contains(shared.ProjectPath)) << rt.messages()[0].text.toStdString();

    // Yes to the save question that fails keeps the project as it is.
    rt.answerMsgBox(runtime::Answer::Yes);
    window->mnuFileProjectClose_Click();
    EXPECT_FALSE(shared.ProjectPath.isEmpty());
    EXPECT_EQ(tree().topLevelItemCount(), 1);

    // The shutdown says so and offers to leave: No stays with everything open, Yes leaves.
    window->show();
    rt.answerMsgBox(runtime::Answer::No);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(rt.messages().back().text.contains(shared.ProjectPath));
    EXPECT_EQ(rt.messages().back().buttons, runtime::Buttons::YesNo);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(shared.StationConn.isOpen());
    EXPECT_TRUE(rt.settingWrites().empty());

    rt.answerMsgBox(runtime::Answer::Yes);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(shared.StationConn.isOpen());
    EXPECT_EQ(rt.settingWrites().size(), 13u);
    EXPECT_FALSE(QFileInfo::exists(shared.ProjectPath));
}

TEST_F(ProjectTest, UnreadableOrDamagedProjectFileIsNamedAndWhatWasReadIsUsed)
{
    const QString missing = testsupport::tempPath("missing.prj");
    openProject(missing);
    ASSERT_EQ(rt.messages().size(), 1u);
    EXPECT_TRUE(rt.messages()[0].text.contains(missing));
    EXPECT_TRUE(shared.ProjectPath.isEmpty());
    EXPECT_FALSE(tree().isVisibleTo(window.get()));

    const QString station = newStation("listed.mdb", "Listed");
    // The heading is right, but the count says 2 while one station line follows and the period and
    // name are absent. The station that was read is opened, and the message names the file.
    const QString damaged = testsupport::writeTempFile("damaged.prj", "\"Brindova\",\"202\"\r\n2\r\n\"" +
                                                                          station.toLocal8Bit() + "\",\"Listed\"\r\n");
    openProject(damaged);
    EXPECT_TRUE(rt.messages().back().text.contains(damaged));
    ASSERT_EQ(tree().topLevelItemCount(), 1);
    EXPECT_EQ(tree().topLevelItem(0)->text(0), "Listed");
    EXPECT_EQ(shared.StationConn.path(), station);
}

TEST_F(ProjectTest, AFileThatIsNoProjectIsRefusedAndNeverSavedOver)
{
    const QString station = newStation("kept.mdb", "Kept");
    newProject("current.prj");
    addExisting(station);
    window->mnuFileProjectSave_Click();
    const QString current = shared.ProjectPath;
    const QByteArray currentBytes = contents(current);
    const QString other = newStation("other.mdb", "Other");
    // Four ways to be no project: a station database, an empty file, free text, and a heading with
    // the right words but without quotes. The last shows that the quotes belong to the heading.
    const QString chosen[] = {other, testsupport::writeTempFile("empty.prj", ""),
                              testsupport::writeTempFile("notes.txt", "Stage 1.2 at the weir\r\n"),
                              testsupport::writeTempFile("bare.prj", "Brindova,202\r\n0\r\n")};
    for (const QString& path : chosen) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray before = contents(path);
        // The current project is asked about first, hence the No; the refusal follows as the last
        // message and must leave path, tree and file untouched.
        rt.answerMsgBox(runtime::Answer::No);
        openProject(path);
        EXPECT_EQ(rt.messages().back().text, path + " is not a project file; nothing was opened.");
        EXPECT_EQ(shared.ProjectPath, current);
        ASSERT_EQ(tree().topLevelItemCount(), 1);
        EXPECT_EQ(app::nodeKey(*tree().topLevelItem(0)), station);
        EXPECT_EQ(contents(path), before);
    }
    window->show();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(contents(current), currentBytes);
    EXPECT_EQ(contents(other).left(15), "SQLite format 3");
}

TEST_F(ProjectTest, AProjectReadInPartIsWrittenOverOnlyAfterAsking)
{
    const QString station = newStation("listed.mdb", "Listed");
    // Two stations are announced and one is listed, so the file counts as read in part. Writing it
    // back could lose what was not read, which is why the save asks.
    const QByteArray damaged = "\"Brindova\",\"202\"\r\n2\r\n\"" + station.toLocal8Bit() +
                               "\",\"Listed\"\r\n#2002-01-01#,\"921\"\r\n\"Valley\"\r\n";
    const QString path = testsupport::writeTempFile("part.prj", damaged);
    openProject(path);
    ASSERT_EQ(tree().topLevelItemCount(), 1);

    rt.answerMsgBox(runtime::Answer::No);
    window->mnuFileProjectSave_Click();
    EXPECT_EQ(rt.messages().back().text, "Save Current Project?");
    EXPECT_EQ(contents(path), damaged);

    // Leaving asks too; No leaves the file as it was.
    window->show();
    rt.answerMsgBox(runtime::Answer::No);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(rt.messages().back().text, "Save Current Project?");
    EXPECT_EQ(contents(path), damaged);

    // Once the user agreed, the file is whole and later saves need no question.
    rt.answerMsgBox(runtime::Answer::No);
    openProject(path);
    rt.answerMsgBox(runtime::Answer::Yes);
    window->mnuFileProjectSave_Click();
    EXPECT_TRUE(contents(path).startsWith("\"Brindova\",\"202\"\r\n1\r\n"));
    // The save after Yes wrote a complete file with the count corrected to 1, so the need to ask
    // is gone and the number of messages stays the same.
    const auto asked = rt.messages().size();
    window->mnuFileProjectSave_Click();
    EXPECT_EQ(rt.messages().size(), asked);
}

// A station folder that is away when the project opens: the save asks once, Yes keeps the stations'
// lines as they were, in their places; No drops them.
TEST_F(ProjectTest, StationsThatCouldNotBeOpenedAreKeptOnlyWhenTheUserSays)
{
    QDir().mkpath(testsupport::tempPath("away"));
    const QString first = newStation("first.mdb", "First");
    const QString away = newStation("away/middle.mdb", "Middle");
    const QString last = newStation("last.mdb", "Last");
    newProject("valley.prj");
    for (const QString& s : {first, away, last})
        addExisting(s);
    window->mnuFileProjectSave_Click();
    const QByteArray original = contents(shared.ProjectPath);
    ASSERT_TRUE(QDir().rename(testsupport::tempPath("away"), testsupport::tempPath("gone")));

    rt.answerMsgBox(runtime::Answer::No);
    openProject(shared.ProjectPath);
    EXPECT_EQ(tree().topLevelItemCount(), 2);
    rt.answerMsgBox(runtime::Answer::Yes);
    window->mnuFileProjectSave_Click();
    EXPECT_EQ(rt.messages().back().text,
              "These stations of the project could not be opened:\n\n" + away + "\n\nKeep them in the project?");
    // Equality with the original covers the order too: the kept station goes back between first
    // and last, not to the end.
    EXPECT_EQ(contents(shared.ProjectPath), original);
    const auto asked = rt.messages().size();
    window->mnuFileProjectSave_Click();
    EXPECT_EQ(rt.messages().size(), asked);
    EXPECT_EQ(contents(shared.ProjectPath), original);

    rt.answerMsgBox(runtime::Answer::No);
    openProject(shared.ProjectPath);
    // Two answers of No are used here: the one above for the save question on opening, this one
    // for keeping the missing station. The count then falls from 3 to 2.
    rt.answerMsgBox(runtime::Answer::No);
    window->mnuFileProjectSave_Click();
    EXPECT_FALSE(contents(shared.ProjectPath).contains(away.toLocal8Bit()));
    EXPECT_TRUE(contents(shared.ProjectPath).startsWith("\"Brindova\",\"202\"\r\n2\r\n"));
}

TEST_F(ProjectTest, AStationAnotherProgramHoldsStaysInTheProject)
{
    const QString free = newStation("free.mdb", "Free");
    const QString held = newStation("held.mdb", "Held");
    newProject("shared.prj");
    addExisting(held);
    addExisting(free);
    window->mnuFileProjectSave_Click();
    const QByteArray original = contents(shared.ProjectPath);

    store::Database holder = store::Database::open(held);
    // An exclusive transaction in SQLite locks the file against other connections, as another
    // program using the station would.
    holder.exec("BEGIN EXCLUSIVE");
    rt.answerMsgBox(runtime::Answer::No);
    openProject(shared.ProjectPath);
    EXPECT_TRUE(rt.messages().back().text.startsWith(held + " is in use by another program"));
    EXPECT_EQ(tree().topLevelItemCount(), 1);
    const auto told = rt.messages().size();
    window->mnuFileProjectSave_Click();
    // A station in use is there but busy, so it is kept in the file without a question, unlike one
    // that cannot be found.
    EXPECT_EQ(rt.messages().size(), told);
    EXPECT_EQ(contents(shared.ProjectPath), original);
    holder.exec("COMMIT");
}

TEST_F(ProjectTest, AFullDiskKeepsTheOldProjectAndTellsWhy)
{
    newProject("full.prj");
    window->tbProjectName->setText("Before");
    window->mnuFileProjectSave_Click();
    const QByteArray before = contents(shared.ProjectPath);
    window->tbProjectName->setText(QString(8000, u'n'));
    // The name of 8000 letters makes the file larger than the limit of 1000 given to the child, so
    // the write fails. The child process keeps that limit away from the tests that follow.
    const int result = testsupport::runInChild(
        [&] {
            // Messages recorded in the child are lost to the parent, so the text is checked here
            // and the outcome comes back as 0 or 1.
            const bool saved = window->SaveProject();
            const QString text = rt.messages().empty() ? QString() : rt.messages().back().text;
            return !saved && text == "The project could not be saved to " + shared.ProjectPath + ": File too large"
                       ? 0
                       : 1;
        },
        {false, 1000});
    EXPECT_EQ(result, 0);
    EXPECT_EQ(contents(shared.ProjectPath), before);
    // The pattern and the Hidden flag would also find a temporary file left beside the project
    // after the failed write.
    EXPECT_EQ(QDir(testsupport::tempFolder()).entryList({"full.prj*"}, QDir::Files | QDir::Hidden),
              QStringList({"full.prj"}));
}
