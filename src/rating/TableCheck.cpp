/*
 * Judges the typed date and grid rows of a rating table and puts the fault found into words. A
 * first pass over the rows settles their form and the absence of gaps, and only then does a second
 * look for repeated depths, so a table with both kinds of fault reports the form first.
 */
#include "TableCheck.h"

#include "DateReading.h"
#include "NumberReading.h"

#include <QSet>

namespace rating {

std::optional<TableFault> tableFault(QStringView date, const std::vector<PointTexts>& rows)
{
    if (!text::isDate(date))
        return FaultNotComplete;
    if (rows.empty() || rows.front().depth.isEmpty())
        return FaultNoData;
    bool gap = false;
    for (const PointTexts& row : rows) {
        if (row.depth.isEmpty()) {
            if (!row.flow.isEmpty())
                return FaultNotComplete;
            // Empty rows may stand at the end only: the depths 1, empty, 2 set this at row 2 and
            // return FaultGap at row 3.
            gap = true;
        } else if (gap) {
            return FaultGap;
        } else if (!text::isNumeric(row.depth) || !text::isNumeric(row.flow)) {
            return FaultNotComplete;
        }
    }
    // Depths compare as typed: 1.5 and 1.50 are two depths here.
    QSet<QString> depths;
    for (const PointTexts& row : rows) {
        // The first pass has shown that no depth follows an empty one.
        if (row.depth.isEmpty())
            break;
        if (depths.contains(row.depth))
            return FaultDepthNotUnique;
        depths.insert(row.depth);
    }
    return std::nullopt;
}

QString tableFaultMessage(TableFault fault)
{
    switch (fault) {
    case FaultNotComplete:
        return QStringLiteral("All fields must be completed as date/time or numeric.");
    case FaultDepthNotUnique:
        return QStringLiteral("All depths must be unique.");
    case FaultGap:
        return QStringLiteral("Remove gaps in the data.");
    case FaultNoData:
        return QStringLiteral("Cancel for no data.");
    }
    return {};
}

} // namespace rating
