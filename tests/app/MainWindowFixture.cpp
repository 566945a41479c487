#include "MainWindowFixture.h"

#include "Database.h"
#include "StationTemplate.h"
#include "Statement.h"
#include "TestEnvironment.h"

QString MainWindowTest::newStation(const QString& fileName, const QString& stationName)
{
    const QString path = testsupport::tempPath(fileName);
    store::writeStationTemplate(path);
    if (!stationName.isEmpty()) {
        store::Database db = store::Database::open(path);
        store::Statement q(db, QStringLiteral("UPDATE Information SET Name = ?"));
        q.bind(1, stationName);
        q.exec();
    }
    return path;
}
