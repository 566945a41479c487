#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace grid {

/// The rows of a selection text: rows end at CR LF, a lone LF or a lone CR (one row end after the last
/// row adds no row), cells are separated by tabs. An empty text gives no rows.
std::vector<QStringList> splitSelectionText(const QString& text);

/// Rows joined into a selection text: a tab between cells, a CR between rows, none after the last.
QString joinSelectionText(const std::vector<QStringList>& rows);

} // namespace grid
