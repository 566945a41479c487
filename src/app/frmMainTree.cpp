/*
 * Keeps the tree of stations and channels in step with the one station that is open. Selecting a
 * node of another station closes the current file, which saves its settings, and opens the file
 * whose path the node carries. The New and Open commands first settle the file, then switch to it,
 * and add it to the tree only after it has opened. The shared path and name tell which station was
 * opened last, and they are what a new tree node is built from.
 */
#include "frmMain.h"

#include "Runtime.h"
#include "Shared.h"
#include "StationTree.h"

#include "WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>
#include <optional>
#include <sys/stat.h>

namespace {

const QString stationFilter = QStringLiteral("Access Files (*.mdb)|*.mdb|All Files (*.*)|*.*");

constexpr int rightButton = 2;

// The same file under any name: through symbolic links, "..", or a hard link.
bool isSameFile(const QString& a, const QString& b)
{
    // Two names are the same file when device and inode agree. Both must exist: a target that is
    // not there yet fails its stat call and counts as different.
    struct stat sa {}, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// A typed name without the station ending gets it, so the station filter shows the file; an existing
// file of that name is replaced only when the user agrees, as the dialog asks for the name it was given.
std::optional<QString> stationFileName(const QString& chosen)
{
    // "Site.MDB" passes unchanged, while "Site" becomes "Site.mdb" and "Site.old" becomes
    // "Site.old.mdb".
    if (chosen.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
        return chosen;
    const QString path = chosen + QStringLiteral(".mdb");
    // An empty result means that the user declined, and the caller then stops without touching a
    // file.
    if (QFileInfo::exists(path) &&
        runtime::rt().msgBox(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path),
                             runtime::Buttons::YesNo, runtime::Icon::Exclamation) != runtime::Answer::Yes)
        return std::nullopt;
    return path;
}

} // namespace

frmMain::StationOpening frmMain::switchToStation(const QString& path, const QString& name)
{
    const StationOpening opening = openStation(path);
    if (opening == StationOpening::Opened) {
        // Path and name change together and only after a successful opening; otherwise both keep
        // their former values.
        m_shared.DbPath = path;
        m_shared.StationName = name;
    }
    return opening;
}

bool frmMain::projectCanHold(const QString& path)
{
    if (!path.contains(u'"'))
        return true;
    runtime::rt().msgBox(QStringLiteral("%1 cannot be kept in a project: a project file cannot hold a double quote "
                                        "in a station's path.")
                             .arg(path),
                         runtime::Buttons::OK, runtime::Icon::Exclamation);
    return false;
}

// Needs the station open and its path and name in the shared state, so it runs after
// switchToStation. Returns false, with the tree unchanged, when the path already has a node.
bool frmMain::AddStaToTree()
{
    if (app::findStationNode(*TreeView1, m_shared.DbPath))
        return false;
    QTreeWidgetItem* station = app::addStationNode(*TreeView1, m_shared.DbPath, m_shared.StationName);
    const ChannelSettingsData& c = m_shared.ChannelSettings;
    // Channels count from 1. The cap keeps the loop inside the settings arrays when a station file
    // claims more channels than they hold; a count of 0 gives a station node without children.
    const int channels = std::min<int>(m_shared.StationInfo.NumChannels, MaxChannelIndex);
    for (int i = 1; i <= channels; ++i)
        app::addChannelNode(*station, i, app::channelNodeText(i, c.RecSta[i], c.RecDesc[i], c.RecLabel[i]));
    station->setExpanded(true);
    TreeView1->setCurrentItem(station);
    // The new node carries the path that is already open, so this call sets the output channel to
    // 1 and opens nothing again.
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
    // A station node stands for channel 1, a channel node for its own number. This comes before
    // the path test, so that moving between channels of one station takes effect although no file
    // is reopened.
    m_shared.StationInfo.OutputChannel =
        static_cast<std::int16_t>(app::isStationNode(*node) ? 1 : app::channelOf(*node));
    if (path == m_shared.DbPath)
        return;
    // The panel still shows the station being left, so it is saved and closed before the next one
    // overwrites the texts and the connection.
    if (m_shared.StationConn.isOpen())
        CloseDB();
    static_cast<void>(switchToStation(path, station->text(0)));
}

void frmMain::TreeView1_NodeClick(QTreeWidgetItem*) { TreeView1_Click(); }

void frmMain::TreeView1_MouseUp(int button, int, int x, int y)
{
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (button != rightButton || TreeView1->topLevelItemCount() == 0 || !node)
        return;
    QMenu* menu = app::isStationNode(*node) ? mnuPopup2 : mnuPopup;
    // The mouse position is relative to the tree's viewport, while a popup menu wants screen
    // coordinates.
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
    // The ending is settled before the checks below, so they test the name that will really be
    // written.
    const std::optional<QString> path = stationFileName(chosen.fileName);
    if (!path || !projectCanHold(*path))
        return;
    // The template would replace the data of a station that is already in the project.
    if (app::findStationNode(*TreeView1, *path)) {
        runtime::rt().msgBox(QStringLiteral("Station already in project."), runtime::Buttons::OK,
                             runtime::Icon::Information);
        return;
    }
    const QString templatePath = runtime::rt().programFolder() + QStringLiteral("/template.mdb");
    // Comparing the files and not the texts also catches a template chosen through a link or
    // another spelling of its path.
    if (isSameFile(*path, templatePath)) {
        runtime::rt().msgBox(
            QStringLiteral("%1 is the program's station template; a new station cannot replace it.").arg(*path),
            runtime::Buttons::OK, runtime::Icon::Exclamation);
        return;
    }
    QFile templateFile(templatePath);
    // The whole template is read while the current station is still open, so an unreadable one
    // changes nothing. An empty template is refused in the same way, as it could not make a
    // station.
    const QByteArray templateBytes = templateFile.open(QIODevice::ReadOnly) ? templateFile.readAll() : QByteArray();
    if (templateBytes.isEmpty()) {
        runtime::rt().msgBox(QStringLiteral("The station template %1 could not be read: %2")
                                 .arg(templatePath, templateFile.errorString()),
                             runtime::Buttons::OK, runtime::Icon::Exclamation);
        return;
    }
    // The refusals above all return before this point and leave the current station open. From
    // here on a failed write leaves no station open.
    if (m_shared.StationConn.isOpen())
        CloseDB();
    // Written beside the target and renamed over it only when whole, so a failure keeps the old file.
    if (const QString failure = runtime::writeWholeFile(*path, templateBytes); !failure.isEmpty()) {
        runtime::rt().msgBox(QStringLiteral("The new station could not be written to %1: %2").arg(*path, failure),
                             runtime::Buttons::OK, runtime::Icon::Exclamation);
        return;
    }
    // The result can be dropped, because the path was already looked up in the tree and found to
    // be new.
    if (switchToStation(*path, QFileInfo(*path).fileName()) == StationOpening::Opened)
        static_cast<void>(AddStaToTree());
}

void frmMain::mnuFileStationOpen_Click()
{
    runtime::FileDialogRequest request;
    request.title = QStringLiteral("Open");
    request.filter = stationFilter;
    request.initialFolder = m_shared.InitDir;
    const runtime::FileDialogResult chosen = runtime::rt().openFile(request);
    if (chosen.cancelled || chosen.fileName.isEmpty() || !projectCanHold(chosen.fileName))
        return;
    if (m_shared.StationConn.isOpen())
        CloseDB();
    // The tree is tried only after the file has opened. A false result there means that the
    // station was listed before: it stays open and the user is told.
    if (switchToStation(chosen.fileName, chosen.fileTitle) == StationOpening::Opened && !AddStaToTree())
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
    // Deleting the station's item takes it out of the tree together with its channel items, even
    // when the current item is one of those channels.
    delete app::stationOf(*node);
    // Another item may have become current, and this opens its station. The connection was closed
    // above, so nothing is saved a second time.
    if (TreeView1->topLevelItemCount() > 0)
        TreeView1_Click();
}

void frmMain::mnuFileStationSave_Click() { SaveStationInfo(); }
