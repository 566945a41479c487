/*
 * A tree whose nodes carry their own identity: two data roles hold the key and the channel number,
 * and the free functions write and read them, while having a parent is what tells a channel from a
 * station. The view turns mouse and key input into signals; a full left click on a node sends
 * nodeClicked, clicked and mouseUp, in that order.
 */
#include "StationTree.h"

#include "AppIcons.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace app {

namespace {

constexpr int KeyRole = Qt::UserRole;
constexpr int ChannelRole = Qt::UserRole + 1;

} // namespace

StationTreeView::StationTreeView(QWidget* parent) : QTreeWidget(parent)
{
    // Qt emits itemClicked from inside the base class's release handler, which is why nodeClicked
    // comes before clicked in mouseReleaseEvent.
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { emit nodeClicked(item); });
}

void StationTreeView::mousePressEvent(QMouseEvent* event)
{
    // A right click shows the pop-up menu of the selected node; it must not move the selection.
    if (event->button() == Qt::RightButton) {
        // Only the press is held back from the base class; the release still reports mouseUp with
        // button 2.
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void StationTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    const bool left = event->button() == Qt::LeftButton;
    // Looked up before the base class runs, because slots called from there may change the tree.
    const bool onNode = itemAt(event->position().toPoint()) != nullptr;
    QTreeWidget::mouseReleaseEvent(event);
    if (left && onNode)
        emit clicked();
    const Qt::MouseButton b = event->button();
    const int button = b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 0;
    const Qt::KeyboardModifiers m = event->modifiers();
    // Ctrl and Alt together give 2 + 4 = 6.
    const int shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
    const QPoint pos = event->position().toPoint();
    emit mouseUp(button, shift, pos.x(), pos.y());
}

void StationTreeView::keyPressEvent(QKeyEvent* event)
{
    // The old node is only compared afterwards, never used, so it does no harm if it is gone. A
    // key that leaves the current node as it was sends no signals.
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    // Moving through the tree with the keys chooses a node as a click does, with both events: the
    // second run makes the node's channel the output channel over the one the opened station stored.
    if (currentItem() && currentItem() != before) {
        emit nodeClicked(currentItem());
        emit clicked();
    }
}

QTreeWidgetItem* addStationNode(QTreeWidget& tree, const QString& path, const QString& name)
{
    // Naming the tree as parent appends the node and makes the tree its owner.
    auto* node = new QTreeWidgetItem(&tree, QStringList(name));
    node->setData(0, KeyRole, path);
    node->setData(0, ChannelRole, 0);
    node->setIcon(0, stationNodeIcon());
    return node;
}

QTreeWidgetItem* addChannelNode(QTreeWidgetItem& station, int channel, const QString& text)
{
    auto* node = new QTreeWidgetItem(&station, QStringList(text));
    // The key builds on the parent's own key, so `station` must be a station node: path "a.db" and
    // channel 7 give "a.db7".
    node->setData(0, KeyRole, nodeKey(station) + QString::number(channel));
    node->setData(0, ChannelRole, channel);
    node->setIcon(0, channelNodeIcon());
    return node;
}

QString channelNodeText(int channel, const QString& sta, const QString& desc, const QString& label)
{
    // One arg call with all the texts fills the places in a single pass, so a "%1" inside a
    // description stays as it is.
    return QStringLiteral("%1: %2 - %3 (%4)").arg(QString::number(channel), sta, desc, label);
}

QTreeWidgetItem* findStationNode(const QTreeWidget& tree, const QString& path)
{
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        if (nodeKey(*tree.topLevelItem(i)) == path)
            return tree.topLevelItem(i);
    return nullptr;
}

bool isStationNode(const QTreeWidgetItem& node) { return node.parent() == nullptr; }

QString nodeKey(const QTreeWidgetItem& node) { return node.data(0, KeyRole).toString(); }

int channelOf(const QTreeWidgetItem& node) { return node.data(0, ChannelRole).toInt(); }

QTreeWidgetItem* stationOf(QTreeWidgetItem& node) { return isStationNode(node) ? &node : node.parent(); }

int nodeCount(const QTreeWidget& tree)
{
    // Two levels are all the tree has, so the top-level nodes and their direct children make up
    // the whole count.
    int count = tree.topLevelItemCount();
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        count += tree.topLevelItem(i)->childCount();
    return count;
}

} // namespace app
