#pragma once

#include "ProjectFile.h"
#include "StationTree.h"

#include "HelpMenu.h"
#include "ReportWindow.h"

#include <QMainWindow>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QToolBar;
class QTreeWidgetItem;
struct Shared;

/// The main window: project tree, station panel, menus and toolbar. The only window that is not modal;
/// closing it with a project open runs the shutdown.
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMain(Shared& shared, QWidget* parent = nullptr);
    ~frmMain() override;

    // Station connection and settings.
    /// Opens the station at `path` and shows its settings; false (the station menus and panel as
    /// they were) when it can't, after telling the user for a file that is missing or not a station,
    /// or that another program holds locked.
    bool OpenDB(const QString& path);
    /// Stores the open station's settings and closes it.
    void CloseDB();
    void LoadStationInfo();
    /// Writes the panel and the settings into the open station; does nothing with no station open.
    void SaveStationInfo();
    /// Sets the record count and the first and last dates from Records; throws store::DbError.
    void UpdateRecordSummary();
    void UpgradeInformationTable();

    void EnableStationMenus(bool on);
    void EnableProjectMenus(bool on);

    /// Adds the open station's node and channel nodes, selects the station node and runs the selection.
    /// False, with nothing added, when the station is already in the tree.
    [[nodiscard]] bool AddStaToTree();

    /// Writes the project file at `ProjectPath` from the tree, the period and the project name, with
    /// the stations that could not be opened where the user keeps them. False, after telling the user
    /// which file and why, when it can't be written; the old file then stays. A file that was read only
    /// in part is written over only after the user agreed.
    virtual bool SaveProject();
    /// Reads the project file at `ProjectPath` and opens and adds every station it lists; a file that
    /// can't be read, is no project or is damaged is named in a message, and what could be read is used.
    void OpenProject();

    /// The toolbar button with key "New", "Open" or "Save".
    QAction* toolbarButton(const QString& key) const;

    // Controls, named as documented.
    QToolBar* Toolbar1;
    QLabel* lblProjName;
    QLineEdit* tbProjectName;
    app::StationTreeView* TreeView1;
    QGroupBox* Frame1;
    QLabel* lblChannels;
    QLabel* lblNOR;
    QLabel* lblBDate;
    QLabel* lblEDate;
    QLineEdit* tbName;
    QPlainTextEdit* tbNotes;

    // Menu bar.
    QMenu* mnuFile;
    QAction* mnuFileProjectNew;
    QAction* mnuFileProjectOpen;
    QAction* mnuFileProjectSave;
    QAction* mnuFileProjectClose;
    QAction* mnuFileSeparator0;
    QAction* mnuFileStationNew;
    QAction* mnuFileStationOpen;
    QAction* mnuFileStationClose;
    QAction* mnuFileStationSave;
    QAction* mnuFileSeparator1;
    QAction* mnuFileSeparator4;
    QAction* mnuFileImportSetup;
    QAction* mnuFileImport;
    QAction* mnuFileSeparator5;
    QAction* mnuFileExit;
    QMenu* mnuEdit;
    QAction* mnuEditRecords;
    QAction* mnuEditSep1;
    QAction* mnuEditCalibration;
    QAction* mnuEditSep2;
    QAction* mnuRat;
    QMenu* mnuOutput;
    QAction* mnuOutInstG;
    QAction* mnuOutDailyG;
    QAction* mnuOutSeparator1;
    QAction* mnuOutInstT;
    QAction* mnuOutDailyT;
    QAction* mnuOutAnnual;
    QMenu* mnuHelp;
    QAction* mnuHelpContent;
    QAction* mnuHelpIndex;
    QAction* mnuHelpSeparator1;
    QAction* mnuHelpLicense;
    QAction* mnuHelpSeparator3;
    QAction* mnuHelpAbout;

    // Pop-up menus of the tree; each entry triggers its twin in the menu bar.
    QMenu* mnuPopup;
    QAction* mnuEditCalibration2;
    QAction* mnuRat2;
    QAction* mnuSep10;
    QAction* mnuOutInstG2;
    QAction* mnuOutDailyG2;
    QAction* mnuSep20;
    QAction* mnuOutInstT2;
    QAction* mnuOutDailyT2;
    QAction* mnuOutAnnual2;
    QMenu* mnuPopup2;
    QAction* mnuFileImportSetup2;
    QAction* mnuFileImport2;
    QAction* menSep13;
    QAction* mnuEditRecords2;

public slots:
    void Form_Load();
    /// The shutdown; runs when the window closes. False when the project could not be saved and the
    /// user chose to stay: the window then stays open so that nothing is lost.
    bool Form_Unload();
    void Toolbar1_ButtonClick(const QString& key);

    // Station tree.
    /// The selection: opens the selected node's station when it is not the open one, sets `OutputChannel`.
    void TreeView1_Click();
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    /// Shows the pop-up menu of the selected node on a right-button release (button code 2).
    void TreeView1_MouseUp(int button, int shift, int x, int y);
    /// Opens the instantaneous graph of the selected channel (after the settings for long periods).
    void TreeView1_DblClick();

    // Station commands.
    void mnuFileStationNew_Click();
    void mnuFileStationOpen_Click();
    void mnuFileStationClose_Click();
    void mnuFileStationSave_Click();

    // Project commands.
    void mnuFileProjectNew_Click();
    void mnuFileProjectOpen_Click();
    void mnuFileProjectSave_Click();
    void mnuFileProjectClose_Click();

    // Station data commands.
    void mnuFileImport_Click();
    void mnuFileImportSetup_Click();
    void mnuEditRecords_Click();
    void mnuRat_Click();
    void mnuEditCalibration_Click();

    // Reports.
    void mnuOutInstG_Click();
    void mnuOutDailyG_Click();
    void mnuOutInstT_Click();
    void mnuOutDailyT_Click();
    void mnuOutAnnual_Click();
    void mnuFileExit_Click();
    void mnuHelpContent_Click();
    void mnuHelpIndex_Click();
    void mnuHelpLicense_Click();
    void mnuHelpAbout_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    /// Closes every help window at shutdown and releases the help object.
    virtual void HHClose();

private:
    void buildControls();
    void buildStationPanel();
    void buildMenus();
    void buildPopupMenus();
    void connectCommands();

    /// "Save Current Project?" when a project is open: false on Cancel, or when Yes could not save.
    bool askToSaveProject();
    /// Asks for a project file; the chosen full name, or an empty text on cancel.
    QString chooseProjectFile(bool forSaving);
    /// Makes `path` the project's file: sets `ProjectPath` and `InitDir`, then forgetProject().
    void adoptProjectFile(const QString& path);
    /// Empties the tree and forgets what the project could not open and how it was read.
    void forgetProject();
    /// Sets the period and the name, and opens and adds the stations of a reading.
    void applyProject(const app::ProjectReading& reading);
    /// The stations to write: the tree's, with the unopened ones in their places when the user keeps them.
    std::vector<app::ProjectStation> projectStations();
    /// Writes the project file; an empty text, or the file and the reason it could not be written.
    QString writeProject();

    enum class StationOpening { Opened, InUse, Failed };
    /// OpenDB's work, telling a station that another program holds apart from other failures.
    StationOpening openStation(const QString& path);
    /// Opens the station at `path` as the open station named `name`.
    StationOpening switchToStation(const QString& path, const QString& name);
    /// The station path can stand in a project file (which has no escape for a double quote); tells
    /// the user when it can't.
    bool projectCanHold(const QString& path);
    /// Asks for the settings of a report of `reportKind`, then shows the report.
    void runReport(int reportKind);
    /// What the report windows open that lives in or above the main window.
    reports::ReportServices reportServices();

    /// A listed station of the open project that could not be opened, and its place in the list.
    struct UnopenedStation {
        app::ProjectStation station;
        std::size_t position;
        bool inUse; ///< held by another program: always kept
    };
    std::vector<UnopenedStation> m_unopened;
    bool m_keepUnopened = false;      ///< the user chose to keep the unopened stations
    bool m_projectReadInPart = false; ///< the project file was damaged; ask before writing over it
    bool m_leaving = false;           ///< the shutdown is saving

    Shared& m_shared;
    help::HelpMenu m_help; ///< holds `HtmlHelpObj`
    QAction* m_toolNew;
    QAction* m_toolOpen;
    QAction* m_toolSave;
};
