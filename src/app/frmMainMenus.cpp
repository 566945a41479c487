/*
 * Builds the menu bar and the tree's two pop-up menus and ties their entries to the window's
 * slots. buildMenus creates the real commands, and buildPopupMenus then adds twins that trigger
 * them, so a command has one slot however it is reached. connectCommands comes last, because it
 * connects the tree and the menu bar entries through pointers that must already be set. Entries
 * that need a project or a station start switched off, singly in the File menu and by the whole
 * menu for Edit and Reports.
 */
#include "frmMain.h"

#include <QMenu>
#include <QMenuBar>

#include "StationTree.h"

namespace {

// The menu owns the action it returns, so callers keep the pointer but don't delete it. The object
// name lets the entry be found by name, apart from its caption, which can change freely.
QAction* entry(QMenu* menu, const char* name, const char* caption, bool enabled = true)
{
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QLatin1String(name));
    action->setEnabled(enabled);
    return action;
}

QAction* separator(QMenu* menu, const char* name)
{
    QAction* action = menu->addSeparator();
    action->setObjectName(QLatin1String(name));
    return action;
}

// The menu and the action that stands for it in the bar are two objects. Both get the same name,
// so a search by name finds either, depending on the type asked for.
QMenu* topMenu(QMenuBar* bar, const char* name, const char* caption)
{
    QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    // Two separator lines stand in a row in the File menu and must both show.
    menu->setSeparatorsCollapsible(false);
    return menu;
}

// A pop-up entry does exactly what its twin in the menu bar does.
QAction* twinEntry(QMenu* menu, const char* name, const char* caption, QAction* twin)
{
    QAction* action = entry(menu, name, caption);
    // Just the trigger is passed on. Enabling or disabling the twin does not carry over to the
    // pop-up entry, and the command's slot must be connected to the twin alone, or it would run
    // twice for one click.
    QObject::connect(action, &QAction::triggered, twin, &QAction::trigger);
    return action;
}

} // namespace

// Must run before buildPopupMenus and connectCommands, which read the pointers set here. The order
// of the calls is the order of the entries on screen.
void frmMain::buildMenus()
{
    QMenuBar* bar = menuBar();
    constexpr bool off = false;

    mnuFile = topMenu(bar, "mnuFile", "&File");
    mnuFileProjectNew = entry(mnuFile, "mnuFileProjectNew", "New &Project...");
    mnuFileProjectOpen = entry(mnuFile, "mnuFileProjectOpen", "Open P&roject...");
    // Save, Close and the station commands below start off because no project is open yet; New and
    // Open stay on, as they are the ways to get one.
    mnuFileProjectSave = entry(mnuFile, "mnuFileProjectSave", "Save Pro&ject...", off);
    mnuFileProjectClose = entry(mnuFile, "mnuFileProjectClose", "Close Project...", off);
    mnuFileSeparator0 = separator(mnuFile, "mnuFileSeparator0");
    mnuFileStationNew = entry(mnuFile, "mnuFileStationNew", "Add &New Station...", off);
    mnuFileStationOpen = entry(mnuFile, "mnuFileStationOpen", "&Add Existing Station...", off);
    mnuFileStationClose = entry(mnuFile, "mnuFileStationClose", "&Remove Station...", off);
    mnuFileStationSave = entry(mnuFile, "mnuFileStationSave", "&Save Station Data...", off);
    mnuFileSeparator1 = separator(mnuFile, "mnuFileSeparator1");
    mnuFileSeparator4 = separator(mnuFile, "mnuFileSeparator4");
    mnuFileImportSetup = entry(mnuFile, "mnuFileImportSetup", "I&mport Setup...", off);
    mnuFileImport = entry(mnuFile, "mnuFileImport", "&Import...", off);
    mnuFileSeparator5 = separator(mnuFile, "mnuFileSeparator5");
    mnuFileExit = entry(mnuFile, "mnuFileExit", "&Exit");
    // Exit is connected here, as About is below, and not in connectCommands. A second connection
    // there would run the slot twice.
    connect(mnuFileExit, &QAction::triggered, this, &frmMain::mnuFileExit_Click);

    mnuEdit = topMenu(bar, "mnuEdit", "&Edit");
    // This switches off the menu's title in the bar, not the entries inside, which stay enabled.
    // One call on the menu's action therefore opens the whole menu again, and a pop-up twin can
    // still trigger an entry.
    mnuEdit->menuAction()->setEnabled(off);
    mnuEditRecords = entry(mnuEdit, "mnuEditRecords", "&Edit Records...");
    mnuEditSep1 = separator(mnuEdit, "mnuEditSep1");
    mnuEditCalibration = entry(mnuEdit, "mnuEditCalibration", "&Journal/Offsets...");
    mnuEditSep2 = separator(mnuEdit, "mnuEditSep2");
    mnuRat = entry(mnuEdit, "mnuRat", "&Rating/Conversion...");

    mnuOutput = topMenu(bar, "mnuOutput", "&Reports");
    mnuOutput->menuAction()->setEnabled(off);
    mnuOutInstG = entry(mnuOutput, "mnuOutInstG", "Graph Instantaneous Values...");
    mnuOutDailyG = entry(mnuOutput, "mnuOutDailyG", "Graph Daily Values...");
    mnuOutSeparator1 = separator(mnuOutput, "mnuOutSeparator1");
    mnuOutInstT = entry(mnuOutput, "mnuOutInstT", "Table of Instantaneous Values...");
    mnuOutDailyT = entry(mnuOutput, "mnuOutDailyT", "Table of Daily Values...");
    mnuOutAnnual = entry(mnuOutput, "mnuOutAnnual", "Annual Summary Table...");

    // Help needs neither a project nor a station, so its entries are enabled from the start.
    mnuHelp = topMenu(bar, "mnuHelp", "&Help");
    mnuHelpContent = entry(mnuHelp, "mnuHelpContent", "&Content");
    mnuHelpIndex = entry(mnuHelp, "mnuHelpIndex", "&Index");
    mnuHelpSeparator1 = separator(mnuHelp, "mnuHelpSeparator1");
    mnuHelpLicense = entry(mnuHelp, "mnuHelpLicense", "&License Agreement");
    mnuHelpSeparator3 = separator(mnuHelp, "mnuHelpSeparator3");
    mnuHelpAbout = entry(mnuHelp, "mnuHelpAbout", "&About Brindova");
    connect(mnuHelpAbout, &QAction::triggered, this, &frmMain::mnuHelpAbout_Click);
}

// Needs the menu bar entries from buildMenus, since twinEntry connects to them at once. The window
// is the parent of both menus and deletes them with itself.
void frmMain::buildPopupMenus()
{
    // Hidden from the menu bar: the tree shows them on a right click.
    mnuPopup = new QMenu(QStringLiteral("Popup"), this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    mnuEditCalibration2 = twinEntry(mnuPopup, "mnuEditCalibration2", "Journal/Offsets", mnuEditCalibration);
    mnuRat2 = twinEntry(mnuPopup, "mnuRat2", "Rating/Conversion", mnuRat);
    mnuSep10 = separator(mnuPopup, "mnuSep10");
    mnuOutInstG2 = twinEntry(mnuPopup, "mnuOutInstG2", "Graph Instantaneous Values", mnuOutInstG);
    mnuOutDailyG2 = twinEntry(mnuPopup, "mnuOutDailyG2", "Graph Daily Values", mnuOutDailyG);
    mnuSep20 = separator(mnuPopup, "mnuSep20");
    mnuOutInstT2 = twinEntry(mnuPopup, "mnuOutInstT2", "Table of Instantaneous Values", mnuOutInstT);
    mnuOutDailyT2 = twinEntry(mnuPopup, "mnuOutDailyT2", "Table of Daily Values", mnuOutDailyT);
    mnuOutAnnual2 = twinEntry(mnuPopup, "mnuOutAnnual2", "Annual Summary Table", mnuOutAnnual);

    mnuPopup2 = new QMenu(QStringLiteral("Popup2"), this);
    mnuPopup2->setObjectName(QStringLiteral("mnuPopup2"));
    // This second menu gathers the commands that bring in or change records, while the first holds
    // the journal, rating and report commands.
    mnuFileImportSetup2 = twinEntry(mnuPopup2, "mnuFileImportSetup2", "Import Setup", mnuFileImportSetup);
    mnuFileImport2 = twinEntry(mnuPopup2, "mnuFileImport2", "Import", mnuFileImport);
    menSep13 = separator(mnuPopup2, "menSep13");
    mnuEditRecords2 = twinEntry(mnuPopup2, "mnuEditRecords2", "Edit Records", mnuEditRecords);
}

// Call it once, after the tree and the menus exist: a repeated call would connect the slots again
// and run a command twice per click. The pop-up entries are left out because they arrive through
// their twins.
void frmMain::connectCommands()
{
    connect(TreeView1, &app::StationTreeView::nodeClicked, this, &frmMain::TreeView1_NodeClick);
    connect(TreeView1, &app::StationTreeView::clicked, this, &frmMain::TreeView1_Click);
    connect(TreeView1, &app::StationTreeView::mouseUp, this, &frmMain::TreeView1_MouseUp);
    // The signal carries the item and the column, but the slot takes no arguments, so Qt drops
    // both and the slot has to work from the tree's selection.
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, &frmMain::TreeView1_DblClick);

    // The triggered signal carries a checked flag, which these slots don't take and Qt leaves out.
    connect(mnuFileProjectNew, &QAction::triggered, this, &frmMain::mnuFileProjectNew_Click);
    connect(mnuFileProjectOpen, &QAction::triggered, this, &frmMain::mnuFileProjectOpen_Click);
    connect(mnuFileProjectSave, &QAction::triggered, this, &frmMain::mnuFileProjectSave_Click);
    connect(mnuFileProjectClose, &QAction::triggered, this, &frmMain::mnuFileProjectClose_Click);
    connect(mnuFileStationNew, &QAction::triggered, this, &frmMain::mnuFileStationNew_Click);
    connect(mnuFileStationOpen, &QAction::triggered, this, &frmMain::mnuFileStationOpen_Click);
    connect(mnuFileStationClose, &QAction::triggered, this, &frmMain::mnuFileStationClose_Click);
    connect(mnuFileStationSave, &QAction::triggered, this, &frmMain::mnuFileStationSave_Click);

    connect(mnuFileImport, &QAction::triggered, this, &frmMain::mnuFileImport_Click);
    connect(mnuFileImportSetup, &QAction::triggered, this, &frmMain::mnuFileImportSetup_Click);
    connect(mnuEditRecords, &QAction::triggered, this, &frmMain::mnuEditRecords_Click);
    connect(mnuRat, &QAction::triggered, this, &frmMain::mnuRat_Click);
    connect(mnuHelpContent, &QAction::triggered, this, &frmMain::mnuHelpContent_Click);
    connect(mnuHelpIndex, &QAction::triggered, this, &frmMain::mnuHelpIndex_Click);
    connect(mnuHelpLicense, &QAction::triggered, this, &frmMain::mnuHelpLicense_Click);
    connect(mnuEditCalibration, &QAction::triggered, this, &frmMain::mnuEditCalibration_Click);

    connect(mnuOutInstG, &QAction::triggered, this, &frmMain::mnuOutInstG_Click);
    connect(mnuOutDailyG, &QAction::triggered, this, &frmMain::mnuOutDailyG_Click);
    connect(mnuOutInstT, &QAction::triggered, this, &frmMain::mnuOutInstT_Click);
    connect(mnuOutDailyT, &QAction::triggered, this, &frmMain::mnuOutDailyT_Click);
    connect(mnuOutAnnual, &QAction::triggered, this, &frmMain::mnuOutAnnual_Click);
}
