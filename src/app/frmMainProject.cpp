#include "frmMain.h"

#include "AppInfo.h"
#include "DateReading.h"
#include "PeriodEndDate.h"
#include "ProjectFile.h"
#include "Runtime.h"
#include "Shared.h"
#include "StationTree.h"

#include <QLineEdit>

namespace {

const QString projectFilter = QStringLiteral("Brindova Project Files (*.prj)|*.prj|All Files (*.*)|*.*");

// The start of the period a new project reports: 1 January 2002, one week.
constexpr double newProjectPeriodStart = 37257;
const QString newProjectPeriodCode = QStringLiteral("921");

} // namespace

bool frmMain::SaveProject()
{
    const runtime::AppInfo& info = runtime::appInfo();
    app::ProjectContent content;
    content.programTitle = info.title;
    content.version = runtime::projectVersionText(info.version);
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem& node = *TreeView1->topLevelItem(i);
        content.stations.push_back({app::nodeKey(node), node.text(0)});
    }
    content.periodStart = m_shared.PeriodStart;
    content.periodCode = m_shared.PeriodCode;
    content.projectName = tbProjectName->text();
    try {
        app::saveProjectFile(m_shared.ProjectPath, content);
    } catch (const app::ProjectFileError& e) {
        runtime::rt().msgBox(
            QStringLiteral("The project could not be saved to %1").arg(QString::fromStdString(e.what())),
            runtime::Buttons::OK, runtime::Icon::Exclamation);
        return false;
    }
    return true;
}

void frmMain::OpenProject()
{
    app::ProjectReading reading;
    try {
        reading = app::loadProjectFile(m_shared.ProjectPath);
    } catch (const app::ProjectFileError& e) {
        runtime::rt().msgBox(
            QStringLiteral("The project could not be read from %1").arg(QString::fromStdString(e.what())),
            runtime::Buttons::OK, runtime::Icon::Exclamation);
        return;
    }
    if (!reading.complete)
        runtime::rt().msgBox(QStringLiteral("%1 is not a complete project file; what could be read is opened.")
                                 .arg(m_shared.ProjectPath),
                             runtime::Buttons::OK, runtime::Icon::Exclamation);

    const app::ProjectContent& c = reading.content;
    if (c.periodStart)
        m_shared.PeriodStart = *c.periodStart;
    if (c.periodCode)
        m_shared.PeriodCode = *c.periodCode;
    if (c.periodStart || c.periodCode) {
        if (const std::optional<double> end =
                text::toDate(compute::PeriodEndDate(m_shared.PeriodStart, m_shared.PeriodCode)))
            m_shared.PeriodEnd = *end;
    }
    if (c.projectName)
        tbProjectName->setText(*c.projectName);

    for (const app::ProjectStation& station : c.stations) {
        if (m_shared.StationConn.isOpen())
            CloseDB();
        // A station listed twice is opened again but keeps its one node.
        if (switchToStation(station.path, station.name))
            static_cast<void>(AddStaToTree());
    }
}

bool frmMain::askToSaveProject()
{
    if (m_shared.ProjectPath.isEmpty())
        return true;
    switch (runtime::rt().msgBox(QStringLiteral("Save Current Project?"), runtime::Buttons::YesNoCancel,
                                 runtime::Icon::None)) {
    case runtime::Answer::Cancel:
        return false;
    case runtime::Answer::Yes:
        return SaveProject();
    default:
        return true;
    }
}

bool frmMain::chooseProjectFile(bool forSaving)
{
    runtime::FileDialogRequest request;
    request.title = forSaving ? QStringLiteral("New") : QStringLiteral("Open");
    request.filter = projectFilter;
    request.initialFolder = m_shared.InitDir;
    request.overwritePrompt = forSaving;
    request.hideReadOnly = forSaving;
    const runtime::FileDialogResult chosen =
        forSaving ? runtime::rt().saveFile(request) : runtime::rt().openFile(request);
    if (chosen.cancelled || chosen.fileName.isEmpty())
        return false;
    m_shared.ProjectPath = chosen.fileName;
    // The folder keeps its closing separator.
    m_shared.InitDir = chosen.fileName.left(chosen.fileName.size() - chosen.fileTitle.size());
    TreeView1->clear();
    return true;
}

void frmMain::mnuFileProjectNew_Click()
{
    if (!askToSaveProject() || !chooseProjectFile(true))
        return;
    m_shared.PeriodStart = newProjectPeriodStart;
    m_shared.PeriodCode = newProjectPeriodCode;
    EnableProjectMenus(true);
    TreeView1->setFocus();
}

void frmMain::mnuFileProjectOpen_Click()
{
    if (!askToSaveProject() || !chooseProjectFile(false))
        return;
    OpenProject();
    EnableProjectMenus(true);
    TreeView1->setFocus();
}

void frmMain::mnuFileProjectSave_Click() { SaveProject(); }

void frmMain::mnuFileProjectClose_Click()
{
    if (!askToSaveProject())
        return;
    if (m_shared.StationConn.isOpen())
        CloseDB();
    TreeView1->clear();
    m_shared.ProjectPath.clear();
    EnableProjectMenus(false);
}
