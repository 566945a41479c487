/*
 * Builds the station database that the compute tests run on and fills it row by row. The
 * constructor writes a template file and opens it in the shared state; the add methods then insert
 * records, journal entries and ratings straight into its tables. Code under test therefore reads
 * real stored rows through the same connection.
 */
#include "StationFixture.h"

#include "DayNumber.h"
#include "StationSchema.h"
#include "StationTemplate.h"
#include "Statement.h"
#include "TestEnvironment.h"

double at(int year, int month, int day, int hour, int minute)
{
    return text::dateTimeSerial(year, month, day, hour, minute);
}

StationFixture::StationFixture()
{
    // The counter lives as long as the process, so each fixture gets its own file name and no test
    // opens the rows of another.
    static int serial = 0;
    const QString path = testsupport::tempPath(QStringLiteral("station%1.mdb").arg(++serial));
    store::writeStationTemplate(path);
    shared.StationConn.open(path);
    shared.StationInfo.NumChannels = 1;
    // Time is counted in days, so this is a data gap of one hour.
    shared.StationInfo.TimeIncrement = 1.0 / 24;
}

void StationFixture::addChannel()
{
    // The count is raised before the call: the first added channel takes it from 1 to 2 and gets
    // column 2.
    store::addChannelColumn(shared.StationConn.db(), ++shared.StationInfo.NumChannels);
}

void StationFixture::addRecord(double when, std::optional<double> value) { addRecord(when, std::vector{value}); }

void StationFixture::addRecord(double when, const std::vector<std::optional<double>>& values)
{
    store::appendRecord(shared.StationConn.db(), when, values);
}

void StationFixture::addJournal(double when, std::optional<double> read1, std::optional<double> actual1, bool marked,
                                std::optional<double> discharge, int chan)
{
    store::Statement q(shared.StationConn.db(),
                       QStringLiteral("INSERT INTO Calibration (DateTime, chan, read1, actual1, read2, discharge1) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"));
    q.bindDateTime(1, when);
    q.bind(2, chan);
    q.bind(3, read1);
    q.bind(4, actual1);
    // The mark is kept in read2 as 1 or 0; it is not a second reading.
    q.bind(5, marked ? 1 : 0);
    q.bind(6, discharge);
    q.exec();
}

void StationFixture::addEquation(double when, double A, double r, double c, int chan)
{
    store::Statement q(shared.StationConn.db(),
                       QStringLiteral("INSERT INTO ConversionEq (DateTime, chan, A, r, c, RatingTable) "
                                      "VALUES (?, ?, ?, ?, ?, 0)"));
    q.bindDateTime(1, when);
    q.bind(2, chan);
    q.bind(3, A);
    q.bind(4, r);
    q.bind(5, c);
    q.exec();
}

void StationFixture::addTable(double when, const std::vector<compute::RatingPoint>& points, int chan)
{
    store::Database& db = shared.StationConn.db();
    // The header and its points are tied together by channel and date. An empty list of points
    // leaves a header alone, which tests use on purpose.
    store::Statement header(db, QStringLiteral("INSERT INTO ConversionEq (DateTime, chan, RatingTable) "
                                               "VALUES (?, ?, 1)"));
    header.bindDateTime(1, when);
    header.bind(2, chan);
    header.exec();
    store::Statement point(db, QStringLiteral("INSERT INTO ConversionT (chan, DateTime, depth, flow) "
                                              "VALUES (?, ?, ?, ?)"));
    // Points go in as given, unsorted, so a test can check that the loader orders them.
    for (const compute::RatingPoint& p : points) {
        point.bind(1, chan);
        point.bindDateTime(2, when);
        point.bind(3, p.depth);
        point.bind(4, p.flow);
        point.exec();
    }
}
