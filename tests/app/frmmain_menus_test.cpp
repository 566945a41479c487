/*
 * Checks the main window's menus, popups and toolbar by comparing their contents, enabled state
 * and triggering with fixed tables. Menu contents are turned into lists of strings so that one
 * comparison covers names, captions, separators and order. The state test moves one window from no
 * project to an open station, and the last test shows that popup entries and toolbar buttons act
 * through the menu entries they mirror.
 */
#include "MainWindowFixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>

namespace {

// "name caption" per entry, "name -" per separator.
QStringList entries(const QMenu* menu)
{
    // actions() returns the entries in the order they are shown, so comparing the list also finds
    // a missing, extra or moved entry. An entry becomes for example "mnuRat
    // &Rating/Conversion...", with the ampersand kept as part of the caption.
    QStringList list;
    for (const QAction* a : menu->actions())
        list << a->objectName() + " " + (a->isSeparator() ? QStringLiteral("-") : a->text());
    return list;
}

} // namespace

TEST_F(MainWindowTest, MenusHoldEveryEntryInOrderWithoutShortcuts)
{
    QStringList top;
    for (const QAction* a : window->menuBar()->actions())
        top << a->objectName() + " " + a->text();
    EXPECT_EQ(top, QStringList({"mnuFile &File", "mnuEdit &Edit", "mnuOutput &Reports", "mnuHelp &Help"}));

    EXPECT_EQ(entries(window->mnuFile),
              QStringList({"mnuFileProjectNew New &Project...", "mnuFileProjectOpen Open P&roject...",
                           "mnuFileProjectSave Save Pro&ject...", "mnuFileProjectClose Close Project...",
                           "mnuFileSeparator0 -", "mnuFileStationNew Add &New Station...",
                           "mnuFileStationOpen &Add Existing Station...", "mnuFileStationClose &Remove Station...",
                           "mnuFileStationSave &Save Station Data...", "mnuFileSeparator1 -", "mnuFileSeparator4 -",
                           "mnuFileImportSetup I&mport Setup...", "mnuFileImport &Import...", "mnuFileSeparator5 -",
                           "mnuFileExit &Exit"}));
    EXPECT_FALSE(window->mnuFile->separatorsCollapsible()) << "the two separators in a row must both show";
    EXPECT_EQ(entries(window->mnuEdit),
              QStringList({"mnuEditRecords &Edit Records...", "mnuEditSep1 -",
                           "mnuEditCalibration &Journal/Offsets...", "mnuEditSep2 -", "mnuRat &Rating/Conversion..."}));
    EXPECT_EQ(entries(window->mnuOutput),
              QStringList({"mnuOutInstG Graph Instantaneous Values...", "mnuOutDailyG Graph Daily Values...",
                           "mnuOutSeparator1 -", "mnuOutInstT Table of Instantaneous Values...",
                           "mnuOutDailyT Table of Daily Values...", "mnuOutAnnual Annual Summary Table..."}));
    EXPECT_EQ(entries(window->mnuHelp),
              QStringList({"mnuHelpContent &Content", "mnuHelpIndex &Index", "mnuHelpSeparator1 -",
                           "mnuHelpLicense &License Agreement", "mnuHelpSeparator3 -",
                           "mnuHelpAbout &About Brindova"}));
    EXPECT_EQ(window->mnuPopup->title(), "Popup");
    EXPECT_EQ(entries(window->mnuPopup),
              QStringList({"mnuEditCalibration2 Journal/Offsets", "mnuRat2 Rating/Conversion", "mnuSep10 -",
                           "mnuOutInstG2 Graph Instantaneous Values", "mnuOutDailyG2 Graph Daily Values",
                           "mnuSep20 -", "mnuOutInstT2 Table of Instantaneous Values",
                           "mnuOutDailyT2 Table of Daily Values", "mnuOutAnnual2 Annual Summary Table"}));
    EXPECT_EQ(window->mnuPopup2->title(), "Popup2");
    EXPECT_EQ(entries(window->mnuPopup2), QStringList({"mnuFileImportSetup2 Import Setup", "mnuFileImport2 Import",
                                                       "menSep13 -", "mnuEditRecords2 Edit Records"}));

    // findChildren goes through the window's descendants at any depth, so an action added later is
    // held to the same rule without being named here.
    for (const QAction* a : window->findChildren<QAction*>())
        EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
}

TEST_F(MainWindowTest, MenusAndControlsFollowTheProjectAndStationStates)
{
    const QString station = newStation("states.mdb");
    struct State {
        const char* name;
        std::function<void()> enter;
        bool project;
        bool station;
    };
    // The rows build on one another: the same window goes through them in turn, so the third row
    // opens a station in a project that the second enabled. Reordering them would change what
    // enter starts from. An ASSERT inside a lambda leaves just that lambda, and the checks for the
    // row still run.
    const State states[] = {
        {"no project", [] {}, false, false},
        {"project open, no station", [this] { window->EnableProjectMenus(true); }, true, false},
        {"project and station open", [this, station] { ASSERT_TRUE(window->OpenDB(station)); }, true, true},
    };
    frmMain& w = *window;
    for (const State& s : states) {
        SCOPED_TRACE(s.name);
        s.enter();
        for (QAction* always : {w.mnuFileProjectNew, w.mnuFileProjectOpen, w.mnuFileExit, w.mnuHelp->menuAction(),
                                w.mnuHelpContent, w.mnuHelpIndex, w.mnuHelpLicense, w.mnuHelpAbout,
                                w.toolbarButton("New"), w.toolbarButton("Open")})
            EXPECT_TRUE(always->isEnabled()) << always->objectName().toStdString();
        for (QAction* project : {w.mnuFileProjectSave, w.mnuFileProjectClose, w.mnuFileStationNew,
                                 w.mnuFileStationOpen, w.toolbarButton("Save")})
            EXPECT_EQ(project->isEnabled(), s.project) << project->objectName().toStdString();
        for (QAction* open : {w.mnuFileStationClose, w.mnuFileStationSave, w.mnuFileImportSetup, w.mnuFileImport,
                              w.mnuEdit->menuAction(), w.mnuOutput->menuAction()})
            EXPECT_EQ(open->isEnabled(), s.station) << open->objectName().toStdString();
        // isVisibleTo(&w) tells whether a widget would appear once the window is shown, so the
        // check does not depend on window->show().
        EXPECT_TRUE(w.Toolbar1->isVisibleTo(&w));
        EXPECT_TRUE(w.menuBar()->isVisibleTo(&w));
        for (QWidget* shown : {static_cast<QWidget*>(w.TreeView1), static_cast<QWidget*>(w.tbProjectName),
                               static_cast<QWidget*>(w.lblProjName)})
            EXPECT_EQ(shown->isVisibleTo(&w), s.project) << shown->objectName().toStdString();
        EXPECT_EQ(w.Frame1->isVisibleTo(&w), s.station);
    }
}

TEST_F(MainWindowTest, PopupEntriesAndToolbarButtonsRunTheirMenuEntries)
{
    // QAction::trigger() does nothing on a disabled action, so both a station and the project
    // menus have to be available before the loop, or runs could stay 0.
    ASSERT_TRUE(window->OpenDB(newStation("popup.mdb")));
    window->EnableProjectMenus(true);
    frmMain& w = *window;
    const std::pair<QAction*, QAction*> twins[] = {
        {w.mnuEditCalibration2, w.mnuEditCalibration}, {w.mnuRat2, w.mnuRat},
        {w.mnuOutInstG2, w.mnuOutInstG},               {w.mnuOutDailyG2, w.mnuOutDailyG},
        {w.mnuOutInstT2, w.mnuOutInstT},               {w.mnuOutDailyT2, w.mnuOutDailyT},
        {w.mnuOutAnnual2, w.mnuOutAnnual},             {w.mnuFileImportSetup2, w.mnuFileImportSetup},
        {w.mnuFileImport2, w.mnuFileImport},           {w.mnuEditRecords2, w.mnuEditRecords},
        {w.toolbarButton("New"), w.mnuFileProjectNew}, {w.toolbarButton("Open"), w.mnuFileProjectOpen},
        {w.toolbarButton("Save"), w.mnuFileProjectSave},
    };
    for (const auto& [entry, twin] : twins) {
        SCOPED_TRACE(entry->objectName().toStdString());
        int runs = 0;
        // The count hangs on the menu entry while the popup entry or button is what gets
        // triggered. One run shows that the trigger is passed on; 0 would mean no link and 2 a
        // double one.
        const auto c = QObject::connect(twin, &QAction::triggered, [&runs] { ++runs; });
        entry->trigger();
        EXPECT_EQ(runs, 1);
        // The lambda refers to runs, which ends with this pass, so the connection has to end here
        // as well.
        QObject::disconnect(c);
    }
    EXPECT_EQ(w.toolbarButton("New")->toolTip(), "New Project File");
    EXPECT_EQ(w.toolbarButton("Open")->toolTip(), "Open Project File");
    EXPECT_EQ(w.toolbarButton("Save")->toolTip(), "Save Project File");
}
