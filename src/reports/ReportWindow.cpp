/*
 * Builds the menu bar that the report windows share and routes its entries to slots. Commands that
 * can change what a report shows first run their dialog, through a service or a free function, and
 * then call the subclass's Rebuild if the outcome asks for it; the help commands only forward to a
 * service. The constructor also creates the window's layout, so contents can be added only after
 * it has run. A window's place travels through one WindowGeometry, taken by placeFrom and written
 * back by rememberPlace.
 */
#include "ReportWindow.h"

#include "DialogKeys.h"
#include "ReportRequest.h"
#include "Shared.h"
#include "WindowPlacement.h"
#include "frmEditRecords.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace reports {

namespace {

// The object name lets the entry be found with findChild; the default empty key sequence leaves it
// without a shortcut.
QAction* addEntry(QMenu* menu, const QString& name, const QString& caption,
                  const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    return action;
}

QAction* addSeparator(QMenu* menu, const QString& name)
{
    QAction* action = menu->addSeparator();
    action->setObjectName(name);
    return action;
}

// A menu in a bar is two objects, the QMenu and the action that shows it; both get the name, so a
// lookup of either type succeeds.
QMenu* addMenu(QMenuBar* bar, const QString& name, const QString& title)
{
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

} // namespace

// The layout description is read only during construction, while the services are kept for the
// window's lifetime because the slots call them later.
ReportWindow::ReportWindow(Shared& shared, ReportServices services, int reportKind,
                           const ReportMenuLayout& layout, QWidget* parent)
    : QDialog(parent), m_shared(shared), m_services(std::move(services)), m_reportKind(reportKind)
{
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    // Set as the layout's menu bar rather than added as an item, it stays above whatever widgets
    // are put into the box afterwards, and the zero margins let those reach the window's edges.
    box->setMenuBar(menuBar);

    mnuFile = addMenu(menuBar, layout.annualNames ? QStringLiteral("mnuFIle") : QStringLiteral("mnuFile"),
                      QStringLiteral("&File"));
    // Without print, mnuFilePrint and mnuFileSeparator stay null, so code that uses them must
    // check first. The same holds for mnuEditRefresh without refresh.
    if (layout.print) {
        mnuFilePrint = addEntry(mnuFile, QStringLiteral("mnuFilePrint"), QStringLiteral("&Print..."));
        mnuFileSeparator = addSeparator(mnuFile, layout.annualNames ? QStringLiteral("mnuFIleSeparator1")
                                                                    : QStringLiteral("mnuFileSeparator"));
        connect(mnuFilePrint, &QAction::triggered, this, &ReportWindow::mnuFilePrint_Click);
    }
    mnuFileExit = addEntry(mnuFile, QStringLiteral("mnuFileExit"), QStringLiteral("&Exit"));

    mnuFileEdit = addMenu(menuBar, QStringLiteral("mnuFileEdit"), QStringLiteral("&Edit"));
    mnuEditCopy = addEntry(mnuFileEdit, QStringLiteral("mnuEditCopy"), QStringLiteral("&Copy"),
                           QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuEditSeperator1 = addSeparator(mnuFileEdit, QStringLiteral("mnuEditSeperator1"));
    mnuEditRecords = addEntry(mnuFileEdit, QStringLiteral("mnuEditRecords"), QStringLiteral("&Edit Records..."));
    mnuCal = addEntry(mnuFileEdit, QStringLiteral("mnuCal"), QStringLiteral("&Journal/Offsets..."),
                      layout.journalShortcut ? QKeySequence(Qt::CTRL | Qt::Key_J) : QKeySequence());
    mnuRat = addEntry(mnuFileEdit, QStringLiteral("mnuRat"), layout.ratingCaption);
    mnuEditSeparator2 = addSeparator(mnuFileEdit, QStringLiteral("mnuEditSeparator2"));
    mnuEditSettings = addEntry(mnuFileEdit, QStringLiteral("mnuEditSettings"), QStringLiteral("&Settings..."),
                               QKeySequence(Qt::CTRL | Qt::Key_S));
    if (layout.refresh) {
        mnuEditRefresh = addEntry(mnuFileEdit, QStringLiteral("mnuEditRefresh"), QStringLiteral("Re&fresh"));
        connect(mnuEditRefresh, &QAction::triggered, this, &ReportWindow::mnuEditRefresh_Click);
    }

    mnuHelp = addMenu(menuBar, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    mnuHelpContent = addEntry(mnuHelp, QStringLiteral("mnuHelpContent"), QStringLiteral("&Content"));
    mnuHelpIndex = addEntry(mnuHelp, QStringLiteral("mnuHelpIndex"), QStringLiteral("&Index"));
    mnuHelpSeparator1 = addSeparator(mnuHelp, QStringLiteral("mnuHelpSeparator1"));
    mnuHelpLicense = addEntry(mnuHelp, QStringLiteral("mnuHelpLicense"), QStringLiteral("&License Agreement"));
    mnuHelpSeparator2 = addSeparator(mnuHelp, QStringLiteral("mnuHelpSeparator2"));
    mnuHelpAbout = addEntry(mnuHelp, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About Brindova"));

    connect(mnuFileExit, &QAction::triggered, this, &ReportWindow::mnuFileExit_Click);
    // The slot is pure virtual here, but the call is dispatched when the entry is triggered, by
    // which time the subclass is complete and its override runs.
    connect(mnuEditCopy, &QAction::triggered, this, &ReportWindow::mnuEditCopy_Click);
    connect(mnuEditRecords, &QAction::triggered, this, &ReportWindow::mnuEditRecords_Click);
    connect(mnuCal, &QAction::triggered, this, &ReportWindow::mnuCal_Click);
    connect(mnuRat, &QAction::triggered, this, &ReportWindow::mnuRat_Click);
    connect(mnuEditSettings, &QAction::triggered, this, &ReportWindow::mnuEditSettings_Click);
    connect(mnuHelpContent, &QAction::triggered, this, &ReportWindow::mnuHelpContent_Click);
    connect(mnuHelpIndex, &QAction::triggered, this, &ReportWindow::mnuHelpIndex_Click);
    connect(mnuHelpLicense, &QAction::triggered, this, &ReportWindow::mnuHelpLicense_Click);
    connect(mnuHelpAbout, &QAction::triggered, this, &ReportWindow::mnuHelpAbout_Click);
    // The report windows have no button that answers Esc: it closes none of them.
    runtime::setDialogKeys(*this);
}

// Each new menu goes directly in front of Help, so several keep the order of their calls: adding A
// and then B gives A, B, Help. The menu bar owns the menu.
QMenu* ReportWindow::addMenuBeforeHelp(const QString& title)
{
    auto* menu = new QMenu(title, menuBar);
    menuBar->insertMenu(mnuHelp->menuAction(), menu);
    return menu;
}

// Only the address is kept, so the geometry must outlive the last call of rememberPlace.
void ReportWindow::placeFrom(WindowGeometry& geometry)
{
    m_place = &geometry;
    applyWindowGeometry(*this, geometry);
}

// Does nothing for a window that was never placed with placeFrom, as there is no geometry to write
// to.
void ReportWindow::rememberPlace()
{
    if (m_place)
        storeWindowGeometry(*this, *m_place);
}

// Reads the shared flag as it stands, so it has to be called straight after the dialog returns,
// before another one can change it.
void ReportWindow::rebuildUnlessCancelled()
{
    if (!m_shared.DialogCancelled)
        Rebuild();
}

void ReportWindow::mnuCal_Click()
{
    // Calling an empty std::function throws std::bad_function_call, so a service that was not
    // supplied is skipped.
    if (m_services.showJournal)
        m_services.showJournal();
    rebuildUnlessCancelled();
}

void ReportWindow::mnuRat_Click()
{
    if (m_services.showRatings)
        m_services.showRatings();
    rebuildUnlessCancelled();
}

void ReportWindow::mnuEditSettings_Click()
{
    // Here the return value of the request decides about the rebuild, not the shared cancel flag;
    // the window's own report kind is passed along.
    if (compute::requestReport(m_shared, m_reportKind, m_shared.SaveStationInfo))
        Rebuild();
}

// The record editor leaves the cancel flag alone, so whatever was done in it the report is rebuilt.
void ReportWindow::mnuEditRecords_Click()
{
    showRecordEditor(m_shared, m_shared.UpdateRecordSummary);
    Rebuild();
}

void ReportWindow::mnuEditRefresh_Click() { Rebuild(); }

// close() goes through closeEvent, so a subclass that overrides it also sees an exit chosen from
// the menu.
void ReportWindow::mnuFileExit_Click() { close(); }

void ReportWindow::mnuHelpContent_Click()
{
    if (m_services.showHelp)
        m_services.showHelp(HelpCommand::Content);
}

void ReportWindow::mnuHelpIndex_Click()
{
    if (m_services.showHelp)
        m_services.showHelp(HelpCommand::Index);
}

void ReportWindow::mnuHelpLicense_Click()
{
    if (m_services.showHelp)
        m_services.showHelp(HelpCommand::License);
}

void ReportWindow::mnuHelpAbout_Click()
{
    if (m_services.showAbout)
        m_services.showAbout(this);
}

} // namespace reports
