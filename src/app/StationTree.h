#pragma once

#include <QTreeWidget>

class QTreeWidgetItem;

namespace app {

/// The station tree: top-level nodes are stations, their children channels. A node carries its key
/// (the station path, followed by the channel number for a channel) and its channel number, so any
/// file name works as a station path.
class StationTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit StationTreeView(QWidget* parent = nullptr);

signals:
    /// A mouse click on a node, or a move to another node with the keys: first nodeClicked, then clicked.
    void nodeClicked(QTreeWidgetItem* node);
    void clicked();
    /// Any mouse button released over the tree: button code 1 left, 2 right, 4 middle; shift code 1 shift,
    /// 2 ctrl, 4 alt, added up; the position in the tree's viewport.
    void mouseUp(int button, int shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

/// Adds a station node at the end of the top level, with the station image.
QTreeWidgetItem* addStationNode(QTreeWidget& tree, const QString& path, const QString& name);
/// Adds channel `channel` under `station`, keyed by the station's path and the channel number.
QTreeWidgetItem* addChannelNode(QTreeWidgetItem& station, int channel, const QString& text);

/// "7: sta - desc (label)"; empty settings leave their separators.
QString channelNodeText(int channel, const QString& sta, const QString& desc, const QString& label);

/// The station node keyed `path`, or null.
QTreeWidgetItem* findStationNode(const QTreeWidget& tree, const QString& path);

bool isStationNode(const QTreeWidgetItem& node);
QString nodeKey(const QTreeWidgetItem& node);
/// The channel number of a channel node; 0 for a station node.
int channelOf(const QTreeWidgetItem& node);
/// A station node itself, a channel node's parent.
QTreeWidgetItem* stationOf(QTreeWidgetItem& node);

/// Every node of the tree, stations and channels.
int nodeCount(const QTreeWidget& tree);

} // namespace app
