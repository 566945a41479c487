/*
 * Builds the main window in code and governs its life from loading to closing. The constructor
 * creates the controls and menus and connects the commands; Form_Load then places the window and
 * switches off what needs an open project or station; closeEvent lets Form_Unload decide whether
 * the window may go. The shared state links the window to the rest of the program: it supplies the
 * stored position and holds two callbacks into the window. The toolbar has no logic of its own and
 * triggers the matching menu actions.
 */
#include "frmMain.h"

#include "AppIcons.h"
#include "AppInfo.h"
#include "RegistrySettings.h"
#include "StationTree.h"
#include "Runtime.h"
#include "Shared.h"
#include "Twips.h"
#include "TypingLimit.h"
#include "frmAbout.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolBar>

#include <algorithm>
#include <limits>

using runtime::placeTwips;

namespace {

// Design sizes in twips, the unit of the placements below, turned into pixels only when a control
// is placed.
constexpr int clientWidth = 8805;
constexpr int clientHeight = 6675;
constexpr int notesMaxLength = 255;

// Out-of-range values stop at the nearest limit: 40000 becomes 32767, where a plain cast would
// wrap round to -25536.
std::int16_t clampToInt16(int value)
{
    return static_cast<std::int16_t>(std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                                     std::numeric_limits<std::int16_t>::max()));
}

QLabel* fixedLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

frmMain::frmMain(Shared& shared, QWidget* parent) : QMainWindow(parent), m_shared(shared)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(runtime::appInfo().title);
    // The design sizes were made for a small 8-point face; larger text would not fit the labels.
    setFont(runtime::programFont());
    buildControls();
    buildMenus();
    buildPopupMenus();
    connectCommands();
    // A fixed single border: the client area is the design size and the user can't resize it. The
    // flags are spelled out, since an X11 frame otherwise gives every plain window a maximize button.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // Both callbacks capture this window, so they may be called only while it exists; the
    // destructor takes them back.
    m_shared.SaveStationInfo = [this] { SaveStationInfo(); };
    m_shared.UpdateRecordSummary = [this] { UpdateRecordSummary(); };
}

frmMain::~frmMain()
{
    // Cleared so that the shared state keeps no call into a destroyed window. This also means that
    // the shared state has to outlive the window.
    m_shared.SaveStationInfo = nullptr;
    m_shared.UpdateRecordSummary = nullptr;
}

void frmMain::buildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(runtime::twipsRect(0, 0, clientWidth, clientHeight).size());
    setCentralWidget(client);

    Toolbar1 = new QToolBar(client);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setIconSize(QSize(16, 16));
    // The key serves twice, as the object name that toolbarButton searches for and as the argument
    // of Toolbar1_ButtonClick. The click handler keeps only the pointer, so a key must be a string
    // literal or live as long as the action.
    const auto button = [this](const char* key, const QIcon& icon, const char* tip) {
        QAction* action = Toolbar1->addAction(icon, QString());
        action->setObjectName(QLatin1String(key));
        action->setToolTip(QLatin1String(tip));
        connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(QLatin1String(key)); });
        return action;
    };
    m_toolNew = button("New", newFileIcon(), "New Project File");
    m_toolOpen = button("Open", openFileIcon(), "Open Project File");
    m_toolSave = button("Save", saveFileIcon(), "Save Project File");
    placeTwips(Toolbar1, 0, 0, clientWidth, 360);

    lblProjName = fixedLabel(QStringLiteral("Project Name"), "lblProjName", client);
    placeTwips(lblProjName, 120, 600, 1095, 255);
    tbProjectName = new QLineEdit(client);
    tbProjectName->setObjectName(QStringLiteral("tbProjectName"));
    placeTwips(tbProjectName, 1320, 600, 3135, 285);

    TreeView1 = new app::StationTreeView(client);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setIconSize(QSize(16, 16));
    placeTwips(TreeView1, 120, 960, 4335, 5415);

    Frame1 = new QGroupBox(QStringLiteral("Station Information"), client);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    placeTwips(Frame1, 4560, 840, 4095, 5535);
    // The panel starts hidden, and EnableProjectMenus does not bring it up with the other project
    // controls.
    Frame1->hide();
    buildStationPanel();
}

void frmMain::buildStationPanel()
{
    // Captions keep their text, so no pointer to them is stored. The value labels from the second
    // helper are returned, because their members are needed to fill them.
    const auto caption = [this](const QString& text, const char* name, int left, int top, int width) {
        placeTwips(fixedLabel(text, name, Frame1), left, top, width, 255);
    };
    const auto value = [this](const char* name, int top) {
        QLabel* label = fixedLabel(QString(), name, Frame1);
        placeTwips(label, 1080, top, 1215, 255);
        return label;
    };
    caption(QStringLiteral("Channels:"), "lblChannelsCaption", 120, 360, 855);
    lblChannels = value("lblChannels", 360);
    caption(QStringLiteral("Records:"), "lblNORCaption", 120, 720, 855);
    lblNOR = value("lblNOR", 720);
    caption(QStringLiteral("Begin Date:"), "lblBDateCaption", 120, 1080, 855);
    lblBDate = value("lblBDate", 1080);
    caption(QStringLiteral("End Date:"), "lblEDateCaption", 120, 1440, 855);
    lblEDate = value("lblEDate", 1440);
    caption(QStringLiteral("Name:"), "lblNameCaption", 360, 1800, 615);
    tbName = new QLineEdit(Frame1);
    tbName->setObjectName(QStringLiteral("tbName"));
    runtime::limitTyping(*tbName, 50);
    placeTwips(tbName, 1080, 1800, 2775, 285);
    caption(QStringLiteral("Notes"), "lblNotesCaption", 240, 2160, 495);
    tbNotes = new QPlainTextEdit(Frame1);
    tbNotes->setObjectName(QStringLiteral("tbNotes"));
    placeTwips(tbNotes, 240, 2400, 3615, 3015);
    runtime::limitTyping(*tbNotes, notesMaxLength);
}

QAction* frmMain::toolbarButton(const QString& key) const
{
    // Matches the object names set in buildControls. An unknown key gives null, which the caller
    // has to expect.
    for (QAction* action : {m_toolNew, m_toolOpen, m_toolSave})
        if (action->objectName() == key)
            return action;
    return nullptr;
}

void frmMain::Form_Load()
{
    // The client area is placed, and its place stored at shutdown, so the window stays where it was
    // whatever frame the window manager draws around it.
    adjustSize();
    // size() is read after adjustSize, so the rectangle moves the window without changing the size
    // it was just given.
    setGeometry(QRect(QPoint(runtime::twipsToPixelsX(m_shared.MainLeft), runtime::twipsToPixelsY(m_shared.MainTop)),
                      size()));
    setWindowTitle(runtime::appInfo().title);
    // The window starts with no station and no project open. Both calls need the menus and
    // controls that the constructor built.
    EnableStationMenus(false);
    EnableProjectMenus(false);
    // Remembered so that Form_Unload can put the printer back as it was found.
    m_shared.SavedOrientation = static_cast<std::int32_t>(runtime::rt().printerOrientation());
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // An event that is not accepted makes Qt keep the window open.
    event->setAccepted(Form_Unload());
}

bool frmMain::Form_Unload()
{
    if (m_shared.ProjectPath.isEmpty())
        return true;
    // A project that can't be saved offers to leave without it, so Exit always stays possible.
    m_leaving = true;
    // m_leaving is set only around this call. When it returns false the close is given up before
    // the database, the printer or the stored position has been touched.
    const bool projectDone = SaveProject();
    m_leaving = false;
    if (!projectDone)
        return false;
    if (m_shared.StationConn.isOpen())
        CloseDB();
    // The orientation is kept as a plain integer, so only the two known values are put back; with
    // any other the printer is left alone.
    const auto saved = static_cast<runtime::Orientation>(m_shared.SavedOrientation);
    if (saved == runtime::Orientation::Portrait || saved == runtime::Orientation::Landscape)
        runtime::rt().setPrinterOrientation(saved);
    // A window dragged far onto a second screen lies beyond what the settings hold.
    m_shared.MainTop = clampToInt16(runtime::pixelsToTwipsY(geometry().y()));
    // The position travels through the shared state, from which SaveRegistrySettings takes what it
    // writes, so both assignments must come before that call.
    m_shared.MainLeft = clampToInt16(runtime::pixelsToTwipsX(geometry().x()));
    // A failure here is only reported. The window still closes, since lost settings are no reason
    // to hold the user back.
    if (const QString failure = SaveRegistrySettings(m_shared); !failure.isEmpty())
        runtime::rt().msgBox(QStringLiteral("The program's settings could not be saved to %1").arg(failure),
                             runtime::Buttons::OK, runtime::Icon::Exclamation);
    HHClose();
    return true;
}

void frmMain::HHClose() { m_help.HHClose(); }

void frmMain::EnableStationMenus(bool on)
{
    mnuFileStationClose->setEnabled(on);
    mnuFileStationSave->setEnabled(on);
    mnuFileImport->setEnabled(on);
    mnuFileImportSetup->setEnabled(on);
    // A whole submenu is switched through the action that stands for it in its parent menu, so its
    // entries keep their own states.
    mnuEdit->menuAction()->setEnabled(on);
    mnuOutput->menuAction()->setEnabled(on);
}

// Covers more than menus: the tree and the project name are shown or hidden as well. The New and
// Open tools stay usable, as they need no open project. Station entries that need an open station
// are left to EnableStationMenus, so a caller changing both states has to call both.
void frmMain::EnableProjectMenus(bool on)
{
    mnuFileProjectClose->setEnabled(on);
    mnuFileProjectSave->setEnabled(on);
    mnuFileStationNew->setEnabled(on);
    mnuFileStationOpen->setEnabled(on);
    TreeView1->setVisible(on);
    tbProjectName->setVisible(on);
    lblProjName->setVisible(on);
    m_toolSave->setEnabled(on);
}

// Going through trigger() gives a tool button the same path as its menu entry, and a disabled
// entry ignores it. An unknown key does nothing.
void frmMain::Toolbar1_ButtonClick(const QString& key)
{
    if (key == QLatin1String("New"))
        mnuFileProjectNew->trigger();
    else if (key == QLatin1String("Open"))
        mnuFileProjectOpen->trigger();
    else if (key == QLatin1String("Save"))
        mnuFileProjectSave->trigger();
}

// close() leads to closeEvent, so Exit and the window's own close button pass through the same
// Form_Unload.
void frmMain::mnuFileExit_Click() { close(); }

void frmMain::mnuHelpAbout_Click() { showAboutBox(this); }
