/*
 * Builds a real station database for a test and reads it back with SQL, so tests can check what
 * was stored and not just what the window shows. makeStation has to come first, as the other
 * methods work through shared.StationConn. Settings meant to show in the window must be changed in
 * shared before window() loads it.
 */
#include "ImportSetupFixture.h"

#include "ChannelTables.h"
#include "InformationStore.h"
#include "SqlNames.h"
#include "StationTemplate.h"
#include "StationSchema.h"
#include "Statement.h"
#include "TestEnvironment.h"

void ImportSetupFixture::makeStation(int channels)
{
    // Static, so a test that calls makeStation in a loop gets a new file name each time.
    static int serial = 0;
    shared.DbPath = testsupport::tempPath(QStringLiteral("creek%1.mdb").arg(++serial));
    shared.ConnStr = shared.DbPath;
    shared.StationName = QStringLiteral("Creek");
    store::writeStationTemplate(shared.DbPath);
    shared.StationConn.open(shared.DbPath);
    // Comes before loading, so that the settings are read from tables that already have the wanted
    // channels.
    setup::fitChannelTables(shared.StationConn.db(), channels);
    store::StationPanelTexts panel;
    store::loadStationInfo(shared.StationConn.db(), panel, shared.StationInfo, shared.ChannelSettings);
    // `panel` is local and must be copied, while shared is reached through `this` and so is
    // written as it stands when the save runs.
    shared.SaveStationInfo = [this, panel] {
        calls << QStringLiteral("save");
        store::saveStationInfo(shared.StationConn.db(), panel, shared.StationInfo, shared.ChannelSettings);
    };
}

void ImportSetupFixture::addRecord(double when, const std::vector<std::optional<double>>& values)
{
    store::appendRecord(shared.StationConn.db(), when, values);
}

setup::frmImport& ImportSetupFixture::window()
{
    setup::ImportSetupCallbacks callbacks;
    callbacks.rebuildStationNode = [this] { calls << QStringLiteral("rebuild"); };
    // Replacing w destroys the former window, and references from earlier calls end with it.
    w = std::make_unique<setup::frmImport>(shared, callbacks);
    w->Form_Load();
    return *w;
}

QStringList ImportSetupFixture::recordsColumns()
{
    return store::columnNames(shared.StationConn.db(), QStringLiteral("Records"));
}

int ImportSetupFixture::informationRows() { return static_cast<int>(informationColumn(QStringLiteral("rowid")).size()); }

QStringList ImportSetupFixture::informationColumn(const QString& column)
{
    store::Statement q(shared.StationConn.db(),
                       QStringLiteral("SELECT %1 FROM Information ORDER BY rowid").arg(store::quoteIdentifier(column)));
    QStringList texts;
    while (q.step())
        texts << q.columnText(0);
    return texts;
}

std::vector<std::optional<double>> ImportSetupFixture::channelValues(int k)
{
    store::Statement q(shared.StationConn.db(), QStringLiteral("SELECT %1 FROM Records ORDER BY DateTime")
                                                    .arg(store::quoteIdentifier(store::channelColumn(k))));
    std::vector<std::optional<double>> values;
    // NULL becomes nullopt, not 0, so a missing reading differs from a zero one.
    while (q.step())
        values.push_back(q.isNull(0) ? std::nullopt : std::optional<double>(q.columnDouble(0)));
    return values;
}
