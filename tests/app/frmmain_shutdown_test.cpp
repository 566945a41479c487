/*
 * Closes the main window in different states and checks what is saved and in which order.
 * RecordingMain replaces the project save and the help close with log entries holding the number
 * of settings written so far, which turns the log into a record of order. ShutdownTest supplies
 * that class through makeWindow, so the ordinary fixture steps run on it.
 */
#include "MainWindowFixture.h"

#include "Database.h"
#include "ResultSet.h"
#include "Twips.h"

#include <QLineEdit>
#include <QPrinter>

namespace {

// Records the shutdown's hooks together with what had been stored when each ran.
class RecordingMain : public frmMain {
public:
    RecordingMain(Shared& shared, runtime::ScriptedRuntime& rt) : frmMain(shared), m_rt(rt) {}

    bool SaveProject() override
    {
        log << QStringLiteral("SaveProject, writes %1").arg(m_rt.settingWrites().size());
        return true;
    }
    void HHClose() override { log << QStringLiteral("HHClose, writes %1").arg(m_rt.settingWrites().size()); }

    QStringList log;

private:
    runtime::ScriptedRuntime& m_rt;
};

class ShutdownTest : public MainWindowTest {
protected:
    std::unique_ptr<frmMain> makeWindow() override { return std::make_unique<RecordingMain>(shared, rt); }
    RecordingMain& recording() { return static_cast<RecordingMain&>(*window); }
    QString setting(const QString& key) const { return rt.getSetting("Brindova", "Data", key); }
};

} // namespace

TEST_F(ShutdownTest, ExitWithProjectAndStationOpenRunsTheStepsInOrder)
{
    const QString path = newStation("shutdown.mdb", "Creek");
    // With an empty ProjectPath closing stores nothing, as the next test shows, so a path is set.
    // No such file is needed, because SaveProject is replaced.
    shared.ProjectPath = "/tmp/p.prj";
    shared.MainLeft = 1500;
    shared.MainTop = 1200;
    window->Form_Load();
    window->show();
    ASSERT_TRUE(window->OpenDB(path));
    window->tbName->setText("Renamed");
    const auto saved = rt.printerOrientation();
    // The orientation is turned to the other one so that finding it back at the end proves the
    // shutdown restored it.
    rt.setPrinterOrientation(saved == runtime::Orientation::Portrait ? runtime::Orientation::Landscape
                                                                     : runtime::Orientation::Portrait);

    window->mnuFileExit->trigger();

    EXPECT_FALSE(window->isVisible());
    // The counts 0 and 13 place the writing of the settings between the project save and the help
    // close.
    EXPECT_EQ(recording().log, QStringList({"SaveProject, writes 0", "HHClose, writes 13"}));
    EXPECT_FALSE(shared.StationConn.isOpen());
    // A new connection reads the name from the file, so the edit left in tbName was stored before
    // the station closed.
    store::Database db = store::Database::open(path);
    EXPECT_EQ(store::ResultSet(db, "SELECT Name FROM Information").text(0), "Renamed");
    EXPECT_EQ(rt.printerOrientation(), saved);
    // The place the load gave is the place stored, so the window does not creep from start to start.
    EXPECT_EQ(shared.MainLeft, 1500);
    EXPECT_EQ(shared.MainTop, 1200);
    EXPECT_EQ(setting("MainLeft"), QString::number(shared.MainLeft));
    EXPECT_EQ(setting("MainTop"), QString::number(shared.MainTop));
}

TEST_F(ShutdownTest, ClosingWithoutAProjectStoresNothing)
{
    window->show();
    window->close();
    EXPECT_TRUE(recording().log.isEmpty());
    EXPECT_TRUE(rt.settingWrites().empty());
}

TEST_F(ShutdownTest, WindowPlacedBeyondWhatTheSettingsHoldIsStoredAtTheLimit)
{
    shared.ProjectPath = "/tmp/p.prj";
    window->show();
    // 40000 and -40000 twips lie outside the signed 16-bit range, so they are stored as 32767 and
    // -32768, not wrapped round.
    window->move(runtime::twipsToPixelsX(40000), runtime::twipsToPixelsY(-40000));
    window->close();
    EXPECT_EQ(setting("MainLeft"), "32767");
    EXPECT_EQ(setting("MainTop"), "-32768");
}

TEST_F(ShutdownTest, SettingsThatCannotBeStoredAreToldOnceAndTheProgramStillEnds)
{
    shared.ProjectPath = "/tmp/p.prj";
    window->show();
    const QString failure = "/home/u/.config/Brindova/Brindova.conf: No space left on device";
    rt.failSettingWrites(failure);
    EXPECT_TRUE(window->close());
    ASSERT_EQ(rt.messages().size(), 1u);
    EXPECT_EQ(rt.messages()[0].text, "The program's settings could not be saved to " + failure);
    // With writing failing, the count is still 0 at HHClose, yet the step runs: a settings failure
    // does not cut the shutdown short.
    EXPECT_EQ(recording().log, QStringList({"SaveProject, writes 0", "HHClose, writes 0"}));
}
