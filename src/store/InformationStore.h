#pragma once

#include "Shared.h"

#include <QString>

namespace store {

class Database;

/// The six station-wide values that the main window's station panel shows; the panel's controls are
/// where they live, so the window copies them in before a save and out after a load.
struct StationPanelTexts {
    QString Name;     ///< tbName
    QString Notes;    ///< tbNotes
    QString Channels; ///< lblChannels (loaded only, never written back)
    QString NOR;      ///< lblNOR: the record count or "Empty"
    QString BDate;    ///< lblBDate
    QString EDate;    ///< lblEDate
};

/// Adds the columns that Information lacks in databases made by older templates; never throws.
void upgradeInformationTableQuietly(Database& db);

/// Reads Information into the panel texts and the settings. Nothing stops the reading: a text
/// setting whose column is Null, missing or has no row becomes empty; a numeric setting whose
/// value does not convert keeps what it held. Channels beyond the table's rows keep their values.
/// Values no window could use are brought into range: the channel count into 1 to 99 (the panel then
/// shows the count used), the output channel into 1 to the count, the decimals into 0 to 15.
void loadStationInfo(Database& db, StationPanelTexts& panel, StationInfoData& info, ChannelSettingsData& channels);

/// Writes the panel texts and the settings into the existing Information rows, empty texts as Null.
/// A field that can't be written is passed over; no row is ever added. Returns the reason of the first
/// failure other than a missing column (a locked or read-only file), empty when everything was stored.
QString saveStationInfo(Database& db, const StationPanelTexts& panel, const StationInfoData& info,
                        const ChannelSettingsData& channels);

} // namespace store
