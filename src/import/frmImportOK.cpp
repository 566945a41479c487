/*
 * Carries out OK in the import setup: it checks the typed values, asks before channels are
 * dropped, changes the station file and only then updates the shared settings and has them stored.
 * Refusals and database errors reported before the shared settings change leave the dialog open
 * with its edits. The order matters, because applySettings compares the new count with the old one
 * and loads the values that the table change gave to added channels.
 */
#include "frmImport.h"

#include "CellEditor.h"
#include "ChannelTables.h"
#include "Compaction.h"
#include "DbError.h"
#include "InformationStore.h"
#include "Runtime.h"
#include "Shared.h"
#include "StationSchema.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace setup {

namespace {

void tell(const QString& message)
{
    runtime::rt().msgBox(message, runtime::Buttons::OK, runtime::Icon::Exclamation);
}

// A per-channel setting added to ChannelSettingsData needs a line here as well; otherwise an added
// channel keeps whatever the shared settings held at index k.
void copyChannel(const ChannelSettingsData& from, ChannelSettingsData& to, int k)
{
    to.UseRating[k] = from.UseRating[k];
    to.UseOffsets[k] = from.UseOffsets[k];
    to.Secondary[k] = from.Secondary[k];
    to.DigitsOut[k] = from.DigitsOut[k];
    to.ImportWidth[k] = from.ImportWidth[k];
    to.GraphMax[k] = from.GraphMax[k];
    to.GraphMin[k] = from.GraphMin[k];
    to.OutputSeries[k] = from.OutputSeries[k];
    to.OutputFactor[k] = from.OutputFactor[k];
    to.OutputFactorString[k] = from.OutputFactorString[k];
    to.RecLabel[k] = from.RecLabel[k];
    to.RecDesc[k] = from.RecDesc[k];
    to.RecSta[k] = from.RecSta[k];
    to.ConvLabel[k] = from.ConvLabel[k];
    to.ConvDesc[k] = from.ConvDesc[k];
}

} // namespace

void frmImport::cmdOK_Click()
{
    // A click on OK moves the focus only on a screen; the open editor's text counts either way.
    m_editor->commitAndClose();

    const std::optional<int> channels = typedChannelCount();
    if (!channels) {
        tell(QStringLiteral("The number of channels must be a whole number from 1 to 99."));
        return;
    }
    // A typed count may not have reached the grid yet, and readChannelTable needs a row for each
    // channel.
    fitGridRows(*channels);
    const std::optional<TableValues> values = readChannelTable(*channels);
    if (!values) {
        tell(QStringLiteral("The width of the date field must be a whole number."));
        return;
    }
    // The table may hold more channels than the stored count says; dropping any of them loses readings.
    int held = m_shared.StationInfo.NumChannels;
    try {
        // With a stored count of 4 and 6 channel columns in the table, asking for 5 still brings
        // up the question below, since 5 is less than 6.
        held = std::max(held, store::recordsChannelCount(m_shared.StationConn.db()));
    } catch (const store::DbError& e) {
        tell(QStringLiteral("The channel columns of the station database could not be read, so nothing was "
                            "changed: ")
             + QString::fromUtf8(e.what()));
        return;
    }
    if (*channels < held) {
        const runtime::Answer answer = runtime::rt().msgBox(
            QStringLiteral("You have decreased the number of channels. ")
                + QStringLiteral("Data will be erased.  Do you want to continue?"),
            runtime::Buttons::YesNo, runtime::Icon::Exclamation);
        // Nothing has been written at this point, so declining leaves both the station and the
        // typed table as they are.
        if (answer == runtime::Answer::No)
            return;
    }

    if (!changeStation(*channels))
        return;
    applySettings(*channels, *values);
    try {
        // Either callback may be unset and is then skipped. If saving throws, the tree node is not
        // rebuilt.
        if (m_shared.SaveStationInfo)
            m_shared.SaveStationInfo();
        if (m_callbacks.rebuildStationNode)
            m_callbacks.rebuildStationNode();
    } catch (const std::exception& e) {
        tell(QStringLiteral("The station's channels were changed, but its settings could not be stored: ")
             + QString::fromUtf8(e.what()));
    }
    // Reached after a failed save too: the station's tables already have the new channel count, so
    // the dialog does not stay open as if nothing had happened.
    accept();
}

// Compacts the station file and fits its tables to the count. False, after telling the user what failed,
// when it stopped: the station is then as it was, and its connection stays open throughout.
bool frmImport::changeStation(int channels)
{
    try {
        store::compactStation(m_shared.StationConn.db());
    } catch (const store::DbError& e) {
        tell(QStringLiteral("The station database could not be compacted, so nothing was changed: ")
             + QString::fromUtf8(e.what()));
        return false;
    }
    try {
        fitChannelTables(m_shared.StationConn.db(), channels);
    } catch (const store::DbError& e) {
        tell(QStringLiteral("The channel columns of the station database could not be changed, so nothing "
                            "was changed: ")
             + QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void frmImport::applySettings(int channels, const TableValues& values)
{
    StationInfoData& info = m_shared.StationInfo;
    ChannelSettingsData& ch = m_shared.ChannelSettings;

    // Added channels take the initial values their new Information rows were given.
    if (channels > info.NumChannels) {
        // Loading into locals keeps the shared settings of existing channels from being
        // overwritten; only the added channels are copied out of them.
        store::StationPanelTexts panel;
        StationInfoData storedInfo;
        ChannelSettingsData stored;
        store::loadStationInfo(m_shared.StationConn.db(), panel, storedInfo, stored);
        // Going from 4 to 6 channels copies 5 and 6. This has to run before NumChannels is set
        // below, or the loop would find nothing to add.
        for (int k = info.NumChannels + 1; k <= channels; ++k)
            copyChannel(stored, ch, k);
    }

    info.NumChannels = static_cast<std::int16_t>(channels);
    info.ImportType = static_cast<std::int16_t>(cmbFileType->currentIndex());
    // The output channel must stay within the count: channel 6 becomes 4 when 4 channels remain.
    info.OutputChannel = std::min(info.OutputChannel, info.NumChannels);
    info.ImportDtWidth = values.dateWidth;
    for (int k = 1; k <= channels; ++k) {
        // The settings count channels from 1, the vector from 0. For added channels these four
        // values replace the ones just copied, so what the table showed wins.
        const ChannelRow& row = values.channels[k - 1];
        ch.ImportWidth[k] = row.width;
        ch.RecLabel[k] = row.units;
        ch.RecDesc[k] = row.label;
        ch.RecSta[k] = row.description;
    }
}

} // namespace setup
