#pragma once

#include <QIcon>

// The program's own small pictures, drawn at run time.

/// Toolbar: a blank page, an open folder, a disk.
QIcon newFileIcon();
QIcon openFileIcon();
QIcon saveFileIcon();

/// Station tree, 16 by 16: a station (a gauge house) and a channel (a chart line).
QIcon stationNodeIcon();
QIcon channelNodeIcon();
