/*
 * Reads and replaces the equation rows of ConversionEq, which also holds the headers of rating
 * tables. RatingTable = 0 in the queries keeps those headers out of reach, and rows are found by
 * channel and exact date.
 */
#include "EquationStore.h"

#include "Statement.h"
#include "Transaction.h"

namespace rating {

namespace {

// Opens no transaction of its own; saveEquation calls it inside one.
void deleteEquation(store::Database& db, int chan, double date)
{
    store::Statement q(db, QStringLiteral("DELETE FROM ConversionEq WHERE chan = ? AND DateTime = ? "
                                          "AND RatingTable = 0"));
    q.bind(1, chan);
    q.bindDateTime(2, date);
    q.exec();
}

} // namespace

std::optional<Equation> loadEquation(store::Database& db, int chan, double date)
{
    store::Statement q(db, QStringLiteral("SELECT DateTime, A, r, c, notes FROM ConversionEq WHERE chan = ? "
                                          "AND DateTime = ? AND RatingTable = 0 ORDER BY rowid"));
    q.bind(1, chan);
    q.bindDateTime(2, date);
    // Should several rows match, the one with the lowest rowid is taken.
    if (!q.step())
        return std::nullopt;
    return Equation{q.columnDouble(0), q.columnOptionalDouble(1), q.columnOptionalDouble(2), q.columnOptionalDouble(3),
                    q.columnText(4)};
}

void saveEquation(store::Database& db, int chan, double oldDate, const Equation& equation)
{
    store::Transaction transaction(db);
    // Moving an equation from day 100 to day 120 clears both dates; with an unchanged date the
    // second call finds nothing left to delete.
    deleteEquation(db, chan, oldDate);
    deleteEquation(db, chan, equation.DateTime);
    store::Statement q(db, QStringLiteral("INSERT INTO ConversionEq (chan, DateTime, A, r, c, notes, RatingTable) "
                                          "VALUES (?, ?, ?, ?, ?, ?, 0)"));
    q.bind(1, chan);
    q.bindDateTime(2, equation.DateTime);
    q.bind(3, equation.A);
    q.bind(4, equation.r);
    q.bind(5, equation.c);
    q.bindText(6, equation.notes);
    q.exec();
    transaction.commit();
}

} // namespace rating
