#include "frmMain.h"

#include "Runtime.h"
#include "Shared.h"
#include "StationTree.h"

#include <QFile>
#include <QMenu>

#include <algorithm>

namespace {

const QString stationFilter = QStringLiteral("Access Files (*.mdb)|*.mdb|All Files (*.*)|*.*");

constexpr int rightButton = 2;

} // namespace

bool frmMain::switchToStation(const QString& path, const QString& name)
{
    if (!OpenDB(path))
        return false;
    m_shared.DbPath = path;
    m_shared.StationName = name;
    return true;
}

bool frmMain::AddStaToTree()
{
    if (app::findStationNode(*TreeView1, m_shared.DbPath))
        return false;
    QTreeWidgetItem* station = app::addStationNode(*TreeView1, m_shared.DbPath, m_shared.StationName);
    const ChannelSettingsData& c = m_shared.ChannelSettings;
    const int channels = std::min<int>(m_shared.StationInfo.NumChannels, MaxChannelIndex);
    for (int i = 1; i <= channels; ++i)
        app::addChannelNode(*station, i, app::channelNodeText(i, c.RecSta[i], c.RecDesc[i], c.RecLabel[i]));
    station->setExpanded(true);
    TreeView1->setCurrentItem(station);
    TreeView1_Click();
    return true;
}

void frmMain::TreeView1_Click()
{
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (TreeView1->topLevelItemCount() == 0 || !node)
        return;
    QTreeWidgetItem* station = app::stationOf(*node);
    const QString path = app::nodeKey(*station);
    m_shared.StationInfo.OutputChannel =
        static_cast<std::int16_t>(app::isStationNode(*node) ? 1 : app::channelOf(*node));
    if (path == m_shared.DbPath)
        return;
    if (m_shared.StationConn.isOpen())
        CloseDB();
    switchToStation(path, station->text(0));
}

void frmMain::TreeView1_NodeClick(QTreeWidgetItem*) { TreeView1_Click(); }

void frmMain::TreeView1_MouseUp(int button, int, int x, int y)
{
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (button != rightButton || TreeView1->topLevelItemCount() == 0 || !node)
        return;
    QMenu* menu = app::isStationNode(*node) ? mnuPopup2 : mnuPopup;
    menu->popup(TreeView1->viewport()->mapToGlobal(QPoint(x, y)));
}

void frmMain::mnuFileStationNew_Click()
{
    runtime::FileDialogRequest request;
    request.title = QStringLiteral("New");
    request.filter = stationFilter;
    request.initialFolder = m_shared.InitDir;
    request.overwritePrompt = true;
    request.hideReadOnly = true;
    const runtime::FileDialogResult chosen = runtime::rt().saveFile(request);
    if (chosen.cancelled || chosen.fileName.isEmpty())
        return;
    // The template would replace the data of a station that is already in the project.
    if (app::findStationNode(*TreeView1, chosen.fileName)) {
        runtime::rt().msgBox(QStringLiteral("Station already in project."), runtime::Buttons::OK,
                             runtime::Icon::Information);
        return;
    }
    if (m_shared.StationConn.isOpen())
        CloseDB();
    const QString templatePath = runtime::rt().programFolder() + QStringLiteral("/template.mdb");
    if (QFile::exists(chosen.fileName) && !QFile::remove(chosen.fileName))
        return;
    if (!QFile::copy(templatePath, chosen.fileName))
        return;
    // An installed template may be read-only; the station made from it must not be.
    QFile::setPermissions(chosen.fileName, QFile::permissions(chosen.fileName) | QFileDevice::WriteOwner);
    if (switchToStation(chosen.fileName, chosen.fileTitle))
        static_cast<void>(AddStaToTree());
}

void frmMain::mnuFileStationOpen_Click()
{
    runtime::FileDialogRequest request;
    request.title = QStringLiteral("Open");
    request.filter = stationFilter;
    request.initialFolder = m_shared.InitDir;
    const runtime::FileDialogResult chosen = runtime::rt().openFile(request);
    if (chosen.cancelled || chosen.fileName.isEmpty())
        return;
    if (m_shared.StationConn.isOpen())
        CloseDB();
    if (switchToStation(chosen.fileName, chosen.fileTitle) && !AddStaToTree())
        runtime::rt().msgBox(QStringLiteral("Station already in project."), runtime::Buttons::OK,
                             runtime::Icon::Information);
}

void frmMain::mnuFileStationClose_Click()
{
    if (m_shared.StationConn.isOpen())
        CloseDB();
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node)
        return;
    delete app::stationOf(*node);
    if (TreeView1->topLevelItemCount() > 0)
        TreeView1_Click();
}

void frmMain::mnuFileStationSave_Click() { SaveStationInfo(); }
