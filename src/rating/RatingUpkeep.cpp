/*
 * Brings ConversionEq into step with ConversionT for the output channel. The schema upgrade goes
 * first, since the later statements use the RatingTable column. Then headers without a kind become
 * equations, and each date that has points gets a table header if it lacks one.
 */
#include "RatingUpkeep.h"

#include "SchemaUpkeep.h"
#include "Shared.h"
#include "Statement.h"

#include <exception>
#include <vector>

namespace rating {

namespace {

// The upkeep runs on any station, however old or damaged: a failing step must not stop the list opening.
template <typename Step>
void skippingFailure(Step step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

} // namespace

void SyncRatingList(Shared& shared)
{
    const int ch = shared.StationInfo.OutputChannel;
    skippingFailure([&] { store::upgradeConversionEqTable(shared.StationConn.db()); });

    // Stays empty when the query fails, so the loop at the end then adds nothing.
    std::vector<double> tableDates;
    skippingFailure([&] {
        store::Statement q(shared.StationConn.db(),
                           QStringLiteral("SELECT DISTINCT DateTime FROM ConversionT WHERE chan = ? "
                                          "AND DateTime IS NOT NULL ORDER BY DateTime"));
        q.bind(1, ch);
        while (q.step())
            tableDates.push_back(q.columnDouble(0));
    });

    skippingFailure([&] {
        store::Statement q(shared.StationConn.db(),
                           QStringLiteral("UPDATE ConversionEq SET RatingTable = 0 WHERE chan = ? "
                                          "AND RatingTable IS NULL"));
        q.bind(1, ch);
        q.exec();
    });

    // One guard per date, so a refused insert does not cost the other dates their header.
    for (const double date : tableDates) {
        skippingFailure([&] {
            // An equation at the same date has RatingTable 0, so it does not count as the table's
            // header; a second run adds nothing.
            store::Statement q(shared.StationConn.db(),
                               QStringLiteral("INSERT INTO ConversionEq (chan, DateTime, RatingTable) "
                                              "SELECT ?1, ?2, 1 WHERE NOT EXISTS (SELECT 1 FROM ConversionEq "
                                              "WHERE chan = ?1 AND DateTime = ?2 AND RatingTable = 1)"));
            q.bind(1, ch);
            q.bindDateTime(2, date);
            q.exec();
        });
    }
}

} // namespace rating
