/*
 * Creates, opens, saves and closes projects, moving their content between the project file and the
 * tree, the shared period and the name box. Opening reads the file into a ProjectReading first,
 * then adoptProjectFile clears the old project and applyProject fills in the new one. Stations
 * that fail to open are remembered with their places in the list, and projectStations merges them
 * back when the file is written. The project commands first go through askToSaveProject, and an
 * empty ProjectPath means that no project is open.
 */
#include "frmMain.h"

#include "AppInfo.h"
#include "DateReading.h"
#include "PeriodEndDate.h"
#include "ProjectFile.h"
#include "Runtime.h"
#include "Shared.h"
#include "StationTree.h"

#include <QFileInfo>
#include <QLineEdit>

#include <algorithm>
#include <optional>

namespace {

const QString projectFilter = QStringLiteral("Brindova Project Files (*.prj)|*.prj|All Files (*.*)|*.*");

// The start of the period a new project reports: 1 January 2002, one week.
constexpr double newProjectPeriodStart = 37257;
const QString newProjectPeriodCode = QStringLiteral("921");

// The failure text begins with the file, so it completes the sentence and adds the reason.
QString cannotSaveText(const QString& failure)
{
    return QStringLiteral("The project could not be saved to %1").arg(failure);
}

} // namespace

// Starts from the tree's order and then puts the unopened stations back. It may ask the user a
// question and change `m_unopened`, so it is more than a plain read.
std::vector<app::ProjectStation> frmMain::projectStations()
{
    std::vector<app::ProjectStation> stations;
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem& node = *TreeView1->topLevelItem(i);
        stations.push_back({app::nodeKey(node), node.text(0)});
    }
    QStringList missing;
    // Stations held by another program are kept without asking, and one that has since been added
    // to the tree is no longer missing.
    for (const UnopenedStation& u : m_unopened)
        if (!u.inUse && !app::findStationNode(*TreeView1, u.station.path))
            missing << u.station.path;
    // The user is asked once: Yes is remembered in the flag, and No removes these stations from
    // the list, so a later save finds nothing to ask about.
    if (!missing.isEmpty() && !m_keepUnopened) {
        m_keepUnopened = runtime::rt().msgBox(QStringLiteral("These stations of the project could not be opened:\n\n%1"
                                                             "\n\nKeep them in the project?")
                                                  .arg(missing.join(u'\n')),
                                              runtime::Buttons::YesNo, runtime::Icon::Question) ==
                         runtime::Answer::Yes;
        if (!m_keepUnopened)
            std::erase_if(m_unopened, [](const UnopenedStation& u) { return !u.inUse; });
    }
    // In their places: the positions of the list as read, which the opened stations kept in the tree.
    for (const UnopenedStation& u : m_unopened) {
        if (app::findStationNode(*TreeView1, u.station.path))
            continue;
        // Entries were recorded in ascending position, so inserting in that order restores the
        // list. With A, B, C, D read and B and D unopened, the tree holds A, C; B goes in at 1 and
        // D at 3, giving A, B, C, D. The minimum keeps the place within the list when stations
        // have been removed from the tree since.
        const std::size_t at = std::min(u.position, stations.size());
        stations.insert(stations.begin() + static_cast<std::ptrdiff_t>(at), u.station);
    }
    return stations;
}

QString frmMain::writeProject()
{
    const runtime::AppInfo& info = runtime::appInfo();
    app::ProjectContent content;
    content.programTitle = info.title;
    content.version = runtime::projectVersionText(info.version);
    content.stations = projectStations();
    content.periodStart = m_shared.PeriodStart;
    content.periodCode = m_shared.PeriodCode;
    content.projectName = tbProjectName->text();
    try {
        app::saveProjectFile(m_shared.ProjectPath, content);
    } catch (const app::ProjectFileError& e) {
        return QString::fromStdString(e.what());
    }
    // Reached just when the write succeeded: the file now holds the full content, so later saves
    // need no extra question.
    m_projectReadInPart = false;
    return {};
}

// True means that the caller may go on, not that a file was written: it is also returned when the
// user declines to write over a file read in part, or agrees to leave without saving.
bool frmMain::SaveProject()
{
    if (m_projectReadInPart && runtime::rt().msgBox(QStringLiteral("Save Current Project?"), runtime::Buttons::YesNo,
                                                    runtime::Icon::None) != runtime::Answer::Yes)
        return true;
    const QString failure = writeProject();
    if (failure.isEmpty())
        return true;
    const QString text = cannotSaveText(failure);
    // During shutdown the answer decides whether the window may close. At other times there is
    // nothing to choose, so the user is just told.
    if (m_leaving)
        return runtime::rt().msgBox(text + QStringLiteral("\n\nLeave without saving?"), runtime::Buttons::YesNo,
                                    runtime::Icon::Exclamation) == runtime::Answer::Yes;
    runtime::rt().msgBox(text, runtime::Buttons::OK, runtime::Icon::Exclamation);
    return false;
}

namespace {

// A file that can't be read or is no project at all leaves everything as it was.
std::optional<app::ProjectReading> readProject(const QString& path)
{
    app::ProjectReading reading;
    try {
        reading = app::loadProjectFile(path);
    } catch (const app::ProjectFileError& e) {
        runtime::rt().msgBox(
            QStringLiteral("The project could not be read from %1").arg(QString::fromStdString(e.what())),
            runtime::Buttons::OK, runtime::Icon::Exclamation);
        return std::nullopt;
    }
    // A damaged project passes this test and is returned with `complete` false; applyProject then
    // tells the user.
    if (!reading.isProject) {
        runtime::rt().msgBox(QStringLiteral("%1 is not a project file; nothing was opened.").arg(path),
                             runtime::Buttons::OK, runtime::Icon::Exclamation);
        return std::nullopt;
    }
    return reading;
}

} // namespace

// Reads the file that `ProjectPath` already names and, unlike the Open command, does not clear the
// tree or the unopened stations first.
void frmMain::OpenProject()
{
    if (const std::optional<app::ProjectReading> reading = readProject(m_shared.ProjectPath))
        applyProject(*reading);
}

void frmMain::applyProject(const app::ProjectReading& reading)
{
    m_projectReadInPart = !reading.complete;
    if (m_projectReadInPart)
        runtime::rt().msgBox(QStringLiteral("%1 is not a complete project file; what could be read is opened.")
                                 .arg(m_shared.ProjectPath),
                             runtime::Buttons::OK, runtime::Icon::Exclamation);

    const app::ProjectContent& c = reading.content;
    // A value the file lacks leaves the current one as it is.
    if (c.periodStart)
        m_shared.PeriodStart = *c.periodStart;
    if (c.periodCode)
        m_shared.PeriodCode = *c.periodCode;
    // The end is not taken from the file but worked out again when either part was given, using
    // the current value for the other. If the result is no date, the old end stays.
    if (c.periodStart || c.periodCode) {
        if (const std::optional<double> end =
                text::toDate(compute::PeriodEndDate(m_shared.PeriodStart, m_shared.PeriodCode)))
            m_shared.PeriodEnd = *end;
    }
    if (c.projectName)
        tbProjectName->setText(*c.projectName);

    for (std::size_t i = 0; i < c.stations.size(); ++i) {
        const app::ProjectStation& station = c.stations[i];
        if (m_shared.StationConn.isOpen())
            CloseDB();
        // A station listed twice is opened again but keeps its one node.
        const StationOpening opening = switchToStation(station.path, station.name);
        // The index counts the failed stations too, which is what projectStations relies on to put
        // them back in place.
        if (opening == StationOpening::Opened)
            static_cast<void>(AddStaToTree());
        else
            m_unopened.push_back({station, i, opening == StationOpening::InUse});
    }
}

// True lets the calling command go on; it also covers No and the case of no open project. Yes
// calls writeProject directly, as SaveProject could ask the same question again for a file read in
// part.
bool frmMain::askToSaveProject()
{
    if (m_shared.ProjectPath.isEmpty())
        return true;
    switch (runtime::rt().msgBox(QStringLiteral("Save Current Project?"), runtime::Buttons::YesNoCancel,
                                 runtime::Icon::None)) {
    case runtime::Answer::Cancel:
        return false;
    case runtime::Answer::Yes:
        if (const QString failure = writeProject(); !failure.isEmpty()) {
            runtime::rt().msgBox(cannotSaveText(failure), runtime::Buttons::OK, runtime::Icon::Exclamation);
            return false;
        }
        return true;
    default:
        return true;
    }
}

QString frmMain::chooseProjectFile(bool forSaving)
{
    runtime::FileDialogRequest request;
    request.title = forSaving ? QStringLiteral("New") : QStringLiteral("Open");
    request.filter = projectFilter;
    request.initialFolder = m_shared.InitDir;
    request.overwritePrompt = forSaving;
    request.hideReadOnly = forSaving;
    const runtime::FileDialogResult chosen =
        forSaving ? runtime::rt().saveFile(request) : runtime::rt().openFile(request);
    return chosen.cancelled ? QString() : chosen.fileName;
}

// Cutting the file name off the end leaves the folder: "C:/data/site.prj" has 16 characters and
// its name 8, so the first 8, "C:/data/", remain.
void frmMain::adoptProjectFile(const QString& path)
{
    m_shared.ProjectPath = path;
    // The folder keeps its closing separator.
    m_shared.InitDir = path.left(path.size() - QFileInfo(path).fileName().size());
    forgetProject();
}

// The open station, the period and the project name are not touched here; callers deal with those
// themselves.
void frmMain::forgetProject()
{
    TreeView1->clear();
    m_unopened.clear();
    m_keepUnopened = false;
    m_projectReadInPart = false;
}

void frmMain::mnuFileProjectNew_Click()
{
    if (!askToSaveProject())
        return;
    const QString path = chooseProjectFile(true);
    if (path.isEmpty())
        return;
    // Nothing has changed up to here, so cancelling either dialog keeps the current project. This
    // slot writes no project file for the new one; that is left to a save.
    adoptProjectFile(path);
    m_shared.PeriodStart = newProjectPeriodStart;
    m_shared.PeriodCode = newProjectPeriodCode;
    EnableProjectMenus(true);
    TreeView1->setFocus();
}

void frmMain::mnuFileProjectOpen_Click()
{
    if (!askToSaveProject())
        return;
    const QString path = chooseProjectFile(false);
    if (path.isEmpty())
        return;
    // The file is read before it becomes the project's, so a file chosen by mistake is never saved over.
    const std::optional<app::ProjectReading> reading = readProject(path);
    if (!reading)
        return;
    // Must come before applyProject: its forgetProject would otherwise wipe the stations, the
    // unopened list and the read-in-part flag just set, and the message for a damaged file takes
    // its name from `ProjectPath`.
    adoptProjectFile(path);
    applyProject(*reading);
    EnableProjectMenus(true);
    TreeView1->setFocus();
}

// The result can be dropped because SaveProject has already told the user of a failure.
void frmMain::mnuFileProjectSave_Click() { SaveProject(); }

void frmMain::mnuFileProjectClose_Click()
{
    if (!askToSaveProject())
        return;
    if (m_shared.StationConn.isOpen())
        CloseDB();
    forgetProject();
    // With the path empty, askToSaveProject no longer asks before the next New or Open.
    m_shared.ProjectPath.clear();
    EnableProjectMenus(false);
}
