/*
 * Makes the station files that the main window tests open, in the temporary folder.
 */
#include "MainWindowFixture.h"

#include "Database.h"
#include "StationSchema.h"
#include "StationTemplate.h"
#include "Statement.h"
#include "TestEnvironment.h"

QString MainWindowTest::newStation(const QString& fileName, const QString& stationName, int channels)
{
    const QString path = testsupport::tempPath(fileName);
    if (channels == store::templateChannels) {
        store::writeStationTemplate(path);
    } else {
        store::Database db = store::Database::create(path);
        store::createStationSchema(db, channels);
    }
    // The file is opened afresh, after the Database of the branch above has gone out of scope. An
    // empty stationName leaves the file as it was created.
    if (!stationName.isEmpty()) {
        store::Database db = store::Database::open(path);
        store::Statement q(db, QStringLiteral("UPDATE Information SET Name = ?"));
        q.bind(1, stationName);
        q.exec();
    }
    return path;
}
