#include "EquationStore.h"

#include "Statement.h"
#include "Transaction.h"

namespace rating {

namespace {

std::optional<double> optionalDouble(const store::Statement& q, int column)
{
    if (q.isNull(column))
        return std::nullopt;
    return q.columnDouble(column);
}

void bindOptional(store::Statement& q, int i, std::optional<double> value)
{
    if (value)
        q.bind(i, *value);
    else
        q.bindNull(i);
}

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
    if (!q.step())
        return std::nullopt;
    return Equation{q.columnDouble(0), optionalDouble(q, 1), optionalDouble(q, 2), optionalDouble(q, 3),
                    q.columnText(4)};
}

void saveEquation(store::Database& db, int chan, double oldDate, const Equation& equation)
{
    store::Transaction transaction(db);
    deleteEquation(db, chan, oldDate);
    deleteEquation(db, chan, equation.DateTime);
    store::Statement q(db, QStringLiteral("INSERT INTO ConversionEq (chan, DateTime, A, r, c, notes, RatingTable) "
                                          "VALUES (?, ?, ?, ?, ?, ?, 0)"));
    q.bind(1, chan);
    q.bindDateTime(2, equation.DateTime);
    bindOptional(q, 3, equation.A);
    bindOptional(q, 4, equation.r);
    bindOptional(q, 5, equation.c);
    q.bindText(6, equation.notes);
    q.exec();
    transaction.commit();
}

} // namespace rating
