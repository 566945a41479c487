/*
 * Gives journal tests a station database of their own and direct access to its Calibration table.
 * The constructor writes and opens the file and fills in the shared settings; addRow and
 * storedRows then go to the table without passing through the window. Rows meant to be shown are
 * added before window() is called, since that is where the form loads.
 */
#include "JournalFixture.h"

#include "DayNumber.h"
#include "ResultSet.h"
#include "Statement.h"
#include "StationTemplate.h"
#include "TestEnvironment.h"

double at(int year, int month, int day, int hour, int minute)
{
    return text::dateTimeSerial(year, month, day, hour, minute);
}

JournalFixture::JournalFixture()
{
    // Shared by the fixtures of one run. Each test gets a new fixture object, so the files are
    // journal1.mdb, journal2.mdb and so on, and no test opens the file of another.
    static int serial = 0;
    const QString path = testsupport::tempPath(QStringLiteral("journal%1.mdb").arg(++serial));
    store::writeStationTemplate(path);
    shared.StationConn.open(path);
    shared.StationName = QStringLiteral("Upper Weir");
    shared.StationInfo.NumChannels = 2;
    // Output channel 1 goes with the entries at index 1 below, and with the default channel of
    // storedRows.
    shared.StationInfo.OutputChannel = 1;
    shared.ChannelSettings.RecSta[1] = QStringLiteral("Mill Creek");
    shared.ChannelSettings.RecDesc[1] = QStringLiteral("Stage");
    shared.ChannelSettings.DigitsOut[1] = 2;
}

void JournalFixture::addRow(const StoredRow& row)
{
    store::Statement q(shared.StationConn.db(),
                       QStringLiteral("INSERT INTO Calibration (DateTime, chan, read1, actual1, read2, discharge1, "
                                      "notes) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // Parameters are numbered from 1 here, whereas the result columns in storedRows are numbered
    // from 0.
    q.bindDateTime(1, row.dateTime);
    q.bind(2, row.chan);
    // An unset optional is bound as an empty QVariant, which keeps a missing reading apart from a
    // reading of 0.
    q.bindValue(3, row.read1 ? QVariant(*row.read1) : QVariant());
    q.bindValue(4, row.actual1 ? QVariant(*row.actual1) : QVariant());
    q.bindValue(5, row.read2 ? QVariant(*row.read2) : QVariant());
    q.bindValue(6, row.discharge1 ? QVariant(*row.discharge1) : QVariant());
    q.bindValue(7, row.notes ? QVariant(*row.notes) : QVariant());
    q.exec();
}

std::vector<StoredRow> JournalFixture::storedRows(int chan)
{
    store::ResultSet rs(shared.StationConn.db(),
                        QStringLiteral("SELECT DateTime, chan, read1, actual1, read2, discharge1, notes FROM Calibration "
                                       "WHERE chan = ? ORDER BY DateTime"),
                        {chan});
    // Null is tested first, because converting an empty value to double would give 0 and hide the
    // difference.
    auto number = [&](int i) { return rs.isNull(i) ? std::nullopt : std::optional<double>(rs.value(i).toDouble()); };
    std::vector<StoredRow> rows;
    for (; !rs.isEof(); rs.moveNext())
        rows.push_back({rs.value(0).toDouble(), rs.value(1).toInt(), number(2), number(3),
                        rs.isNull(4) ? std::nullopt : std::optional<int>(rs.value(4).toInt()), number(5),
                        rs.isNull(6) ? std::nullopt : std::optional<QString>(rs.text(6))});
    return rows;
}

frmCalibration& JournalFixture::window()
{
    // A second call destroys the previous window once the new one is built, so references to the
    // old window or its grid must not be kept across it.
    w = std::make_unique<frmCalibration>(shared);
    w->Form_Load();
    return *w;
}
