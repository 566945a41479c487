/*
 * Checks what the report windows have in common: the menus built from a layout, and what each
 * command does afterwards. A small subclass counts rebuilds in place of drawing a report, so a
 * test triggers a menu action and reads the counter. Dialogs are answered by the scripted runtime
 * or by callbacks in the services, and they pass their outcome back through the shared
 * DialogCancelled flag. The runtime therefore has to be installed before a window opens a dialog.
 */
#include "ReportWindow.h"

#include "Runtime.h"
#include "ScriptedRuntime.h"
#include "Shared.h"
#include "StationTemplate.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// A report window that only counts its rebuilds.
class CountingReport : public reports::ReportWindow {
public:
    CountingReport(Shared& shared, reports::ReportServices services, int kind,
                   const reports::ReportMenuLayout& layout = {})
        : ReportWindow(shared, std::move(services), kind, layout)
    {
    }
    void mnuEditCopy_Click() override {}
    int rebuilds = 0;

protected:
    // Takes the place of building a report, so the count shows how often a command asked for fresh
    // content.
    void Rebuild() override { ++rebuilds; }
};

// Turns a menu into a list that can be compared in one go, order included: a separator becomes
// "-", and a shortcut is added in brackets, as in "&Copy (Ctrl+C)".
QStringList entries(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->shortcut().isEmpty()
                                                                          ? QString()
                                                                          : " (" + a->shortcut().toString() + ")"));
    return out;
}

class ReportWindowTest : public ::testing::Test {
protected:
    // The guard needs a finished runtime. Members are built in the order they are declared, so rt
    // must stay above guard; it also outlives the guard on the way out.
    ReportWindowTest() : guard(rt) {}
    runtime::ScriptedRuntime rt;
    runtime::RuntimeGuard guard;
    Shared shared;
};

} // namespace

TEST_F(ReportWindowTest, GraphMenusHoldTheFamilyEntriesInOrder)
{
    CountingReport w(shared, {}, 2, {.print = true, .refresh = true});
    EXPECT_EQ(entries(w.mnuFile), QStringList({"&Print...", "-", "&Exit"}));
    EXPECT_EQ(entries(w.mnuFileEdit),
              QStringList({"&Copy (Ctrl+C)", "-", "&Edit Records...", "&Journal/Offsets... (Ctrl+J)",
                           "&Rating/Conversion...", "-", "&Settings... (Ctrl+S)", "Re&fresh"}));
    EXPECT_EQ(entries(w.mnuHelp), QStringList({"&Content", "&Index", "-", "&License Agreement", "-",
                                               "&About Brindova"}));
}

// The layout decides which entries exist and what they are called. Without print the File menu
// holds only its exit entry, and without refresh the action pointer stays null, so code using it
// has to check. Captions and object names are compared letter by letter, exactly as spelled here.
TEST_F(ReportWindowTest, TableAndAnnualVariantsKeepTheirOwnCaptionsAndNames)
{
    CountingReport instT(shared, {}, 3, {.ratingCaption = "&Rating/Convserion..."});
    EXPECT_EQ(entries(instT.mnuFile), QStringList({"&Exit"}));
    EXPECT_EQ(instT.mnuRat->text(), "&Rating/Convserion...");
    EXPECT_EQ(instT.mnuEditRefresh, nullptr);

    CountingReport dailyT(shared, {}, 4, {.journalShortcut = false});
    EXPECT_TRUE(dailyT.mnuCal->shortcut().isEmpty());

    CountingReport annual(shared, {}, 0, {.print = true, .annualNames = true});
    EXPECT_EQ(annual.mnuFile->objectName(), "mnuFIle");
    EXPECT_EQ(annual.mnuFileSeparator->objectName(), "mnuFIleSeparator1");
}

TEST_F(ReportWindowTest, DialogCommandsRebuildOnlyWhenTheDialogTookEffect)
{
    bool journalSaves = false;
    reports::ReportServices services;
    // Refers to journalSaves by reference, so changing the variable later also changes the answer
    // given by the window that already holds the service.
    services.showJournal = [&] { shared.DialogCancelled = !journalSaves; };
    services.showRatings = [&] { shared.DialogCancelled = true; };
    CountingReport w(shared, services, 2);

    w.mnuCal->trigger();
    EXPECT_EQ(w.rebuilds, 0);
    journalSaves = true;
    w.mnuCal->trigger();
    EXPECT_EQ(w.rebuilds, 1);
    w.mnuRat->trigger();
    // Still 1, because the ratings dialog reported a cancel.
    EXPECT_EQ(w.rebuilds, 1);
}

TEST_F(ReportWindowTest, SettingsCancelledKeepsTheWindowsKindAndDoesNotRebuild)
{
    // Differs from the window's own kind 2 on purpose, so the check below shows that the command
    // puts the window's kind into the shared state, and that a cancel does not undo this.
    shared.ReportKind = 1;
    shared.PeriodCode = "9312";
    rt.onModal([&](QDialog&) {
        shared.DialogCancelled = true;
        return 0;
    });
    CountingReport w(shared, {}, 2);
    w.mnuEditSettings->trigger();
    EXPECT_EQ(shared.ReportKind, 2);
    EXPECT_EQ(w.rebuilds, 0);
    ASSERT_EQ(rt.modals().size(), 1u);
    EXPECT_EQ(rt.modals()[0].objectName, "frmOutputSettings");
}

TEST_F(ReportWindowTest, RefreshAndAboutAndHelpReachTheirServices)
{
    QWidget* aboutOwner = nullptr;
    std::vector<reports::HelpCommand> help;
    reports::ReportServices services;
    services.showAbout = [&](QWidget* owner) { aboutOwner = owner; };
    services.showHelp = [&](reports::HelpCommand c) { help.push_back(c); };
    CountingReport w(shared, services, 1, {.print = true, .refresh = true});

    w.mnuEditRefresh->trigger();
    w.mnuHelpAbout->trigger();
    w.mnuHelpContent->trigger();
    w.mnuHelpIndex->trigger();
    w.mnuHelpLicense->trigger();

    EXPECT_EQ(w.rebuilds, 1);
    // The window passes itself as the owner of the about box.
    EXPECT_EQ(aboutOwner, &w);
    EXPECT_EQ(help, (std::vector{reports::HelpCommand::Content, reports::HelpCommand::Index,
                                 reports::HelpCommand::License}));
}

TEST_F(ReportWindowTest, EditRecordsAlwaysRebuilds)
{
    const QString path = testsupport::tempPath("records.mdb");
    store::writeStationTemplate(path);
    // The records dialog is opened on a real, newly written station file.
    shared.StationConn.open(path);
    shared.UpdateRecordSummary = [] {};
    // Returns 0 and leaves DialogCancelled alone. The rebuild expected below thus depends on
    // neither, unlike that of the journal, ratings and settings commands.
    rt.onModal([](QDialog&) { return 0; });
    CountingReport w(shared, {}, 3);

    w.mnuEditRecords->trigger();

    ASSERT_EQ(rt.modals().size(), 1u);
    EXPECT_EQ(rt.modals()[0].objectName, "frmEditRecords");
    EXPECT_EQ(w.rebuilds, 1);
}

// By default a QDialog answers Esc with reject(), which hides it. The report windows must swallow
// the key, and this is tried for kinds 0 to 4. sendEvent() delivers the key before it returns, so
// the checks can follow at once.
TEST_F(ReportWindowTest, EscClosesNoReportWindow)
{
    for (const int kind : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(kind);
        CountingReport w(shared, {}, kind);
        w.show();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &esc);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.result(), 0);
    }
}
