/*
 * Builds the station file that the rating tests run against and gives them direct access to its
 * two rating tables. The constructor creates and opens a file and describes channel 2; the add
 * methods then insert rows with plain SQL, past the windows under test, and headers() and points()
 * read back what a window stored. All of them work on the one connection held in `shared`.
 */
#include "RatingFixture.h"

#include "Database.h"
#include "DayNumber.h"
#include "StationTemplate.h"
#include "Statement.h"
#include "TestEnvironment.h"

double day(int year, int month, int dayOfMonth, int hour, int minute)
{
    return text::dateTimeSerial(year, month, dayOfMonth, hour, minute);
}

RatingFixture::RatingFixture()
{
    // The counter outlives the fixture object, which GoogleTest creates anew for every test, so
    // successive tests get gauge1.mdb, gauge2.mdb and so on and never share a file.
    static int serial = 0;
    shared.DbPath = testsupport::tempPath(QStringLiteral("gauge%1.mdb").arg(++serial));
    // The template supplies the tables, so it is written before the connection opens the file.
    store::writeStationTemplate(shared.DbPath);
    shared.StationConn.open(shared.DbPath);
    shared.StationInfo.NumChannels = 2;
    shared.StationInfo.OutputChannel = 2;
    shared.ChannelSettings.RecSta[2] = QStringLiteral("Mill Creek");
    shared.ChannelSettings.RecDesc[2] = QStringLiteral("Stage");
    shared.ChannelSettings.RecLabel[2] = QStringLiteral("ft");
    shared.ChannelSettings.ConvLabel[2] = QStringLiteral("cfs");
}

void RatingFixture::addHeader(const StoredHeader& h)
{
    store::Statement q(shared.StationConn.db(),
                       QStringLiteral("INSERT INTO ConversionEq (chan, DateTime, A, r, c, notes, RatingTable) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    q.bind(1, h.chan);
    q.bindDateTime(2, h.DateTime);
    q.bind(3, h.A);
    q.bind(4, h.r);
    q.bind(5, h.c);
    // Missing notes go in as Null, so that a test can tell them from empty text.
    if (h.notes)
        q.bind(6, *h.notes);
    else
        q.bindNull(6);
    q.bind(7, h.RatingTable);
    q.exec();
}

void RatingFixture::addEquation(double when, double A, double r, double c, int chan)
{
    // RatingTable 0 marks an equation; addTable writes 1 for a table.
    addHeader({chan, when, A, r, c, std::nullopt, 0.0});
}

void RatingFixture::addPoints(double when, const std::vector<std::pair<double, double>>& pts, int chan)
{
    store::Statement q(shared.StationConn.db(),
                       QStringLiteral("INSERT INTO ConversionT (chan, DateTime, depth, flow) VALUES (?, ?, ?, ?)"));
    // One statement serves all points, with all four parameters bound again before each run. An
    // empty list inserts nothing.
    for (const auto& [depth, flow] : pts) {
        q.bind(1, chan);
        q.bindDateTime(2, when);
        q.bind(3, depth);
        q.bind(4, flow);
        q.exec();
    }
}

void RatingFixture::addTable(double when, const std::vector<std::pair<double, double>>& pts, int chan)
{
    addHeader({chan, when, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1.0});
    addPoints(when, pts, chan);
}

std::vector<StoredHeader> RatingFixture::headers()
{
    // Sorting by RatingTable last puts the equation (0) before the table (1) of the same date,
    // which lets tests address rows by index.
    store::Statement q(shared.StationConn.db(),
                       QStringLiteral("SELECT chan, DateTime, A, r, c, notes, RatingTable FROM ConversionEq "
                                      "ORDER BY chan, DateTime, RatingTable"));
    std::vector<StoredHeader> rows;
    while (q.step()) {
        rows.push_back({static_cast<int>(q.columnInt(0)), q.columnDouble(1), q.columnOptionalDouble(2),
                        q.columnOptionalDouble(3), q.columnOptionalDouble(4),
                        q.isNull(5) ? std::nullopt : std::optional<QString>(q.columnText(5)), q.columnOptionalDouble(6)});
    }
    return rows;
}

std::vector<StoredPoint> RatingFixture::points()
{
    store::Statement q(shared.StationConn.db(), QStringLiteral("SELECT chan, DateTime, depth, flow FROM ConversionT "
                                                               "ORDER BY chan, DateTime, depth"));
    std::vector<StoredPoint> rows;
    while (q.step())
        rows.push_back({static_cast<int>(q.columnInt(0)), q.columnDouble(1), q.columnDouble(2), q.columnDouble(3)});
    return rows;
}

void RatingFixture::failWritesTo(const char* table)
{
    // The trigger fires on inserts, so a save is stopped when it writes its new row. Rows a test
    // needs in that table must be added before this call.
    shared.StationConn.db().exec(
        QStringLiteral("CREATE TRIGGER fail_insert BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
            .arg(QLatin1String(table)));
}
