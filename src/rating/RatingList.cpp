/*
 * Supplies the rating list with a channel's headers and their texts, and deletes the rating a row
 * stands for. A row's kind goes out as text through kindText and comes back through kindOfText,
 * and deleteRating uses it to choose the rows to remove. Equations and tables share ConversionEq,
 * while a table's points lie in ConversionT.
 */
#include "RatingList.h"

#include "NumberWriting.h"
#include "Statement.h"
#include "Transaction.h"

namespace rating {

namespace {

QString numberText(std::optional<double> value) { return value ? text::generalNumber(*value) : QString(); }

// An equation's kind is anything but 1, so that a header the upkeep has not reached still shows.
const char* const equationCondition = "(RatingTable IS NULL OR RatingTable <> 1)";

} // namespace

std::vector<RatingHeader> ratingHeaders(store::Database& db, int chan)
{
    store::Statement q(db, QStringLiteral("SELECT DateTime, A, r, c, notes, RatingTable FROM ConversionEq "
                                          "WHERE chan = ? ORDER BY DateTime, rowid"));
    q.bind(1, chan);
    std::vector<RatingHeader> headers;
    while (q.step()) {
        headers.push_back({q.columnDouble(0), q.columnOptionalDouble(1), q.columnOptionalDouble(2), q.columnOptionalDouble(3),
                           q.columnText(4), !q.isNull(5) && q.columnDouble(5) == 1});
    }
    return headers;
}

QString kindText(const RatingHeader& header)
{
    return header.isTable ? QStringLiteral("Table") : QStringLiteral("Equation");
}

// The comparison is exact, case included, so these words must stay the same as those in kindText.
std::optional<RatingKind> kindOfText(const QString& text)
{
    if (text == QLatin1String("Equation"))
        return RatingKind::Equation;
    if (text == QLatin1String("Table"))
        return RatingKind::Table;
    return std::nullopt;
}

// With c = 2, A = 1 and r = 3 the text is "Q = 2*(ght - 1)^3".
QString equationText(const RatingHeader& header)
{
    if (header.isTable)
        return {};
    return QStringLiteral("Q = ") + numberText(header.c) + QStringLiteral("*(ght - ") + numberText(header.A) +
           QStringLiteral(")^") + numberText(header.r);
}

void deleteRating(store::Database& db, int chan, double date, RatingKind kind)
{
    store::Transaction transaction(db);
    // Only a table has points; deleting an equation must leave ConversionT alone, as a table of
    // the same date may own points there.
    if (kind == RatingKind::Table) {
        store::Statement points(db, QStringLiteral("DELETE FROM ConversionT WHERE chan = ? AND DateTime = ?"));
        points.bind(1, chan);
        points.bindDateTime(2, date);
        points.exec();
    }
    // The equation condition needs its own parentheses: AND binds tighter than OR, so without them
    // the DELETE would reach other channels and dates.
    const QString condition = kind == RatingKind::Table ? QStringLiteral("RatingTable = 1")
                                                        : QString::fromLatin1(equationCondition);
    store::Statement header(db, QStringLiteral("DELETE FROM ConversionEq WHERE chan = ? AND DateTime = ? AND ") +
                                    condition);
    header.bind(1, chan);
    header.bindDateTime(2, date);
    header.exec();
    transaction.commit();
}

} // namespace rating
