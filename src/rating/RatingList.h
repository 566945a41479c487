#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace rating {

/// One `ConversionEq` header of a channel, as the rating list shows it.
struct RatingHeader {
    double DateTime = 0;
    std::optional<double> A;
    std::optional<double> r;
    std::optional<double> c;
    QString notes;
    bool isTable = false; ///< RatingTable = 1; every other kind, Null included, is an equation
};

enum class RatingKind { Equation, Table };

/// The channel's headers in date order (rows of one date in the order they were stored); throws DbError.
std::vector<RatingHeader> ratingHeaders(store::Database& db, int chan);

/// "Table" or "Equation", the rating list's kind text, which also tells its commands what a row is.
QString kindText(const RatingHeader& header);
/// The kind named by a kind text; nothing for any other text.
std::optional<RatingKind> kindOfText(const QString& text);

/// An equation as "Q = c*(ght - A)^r" in default number texts, a missing number adding nothing; empty for
/// a table.
QString equationText(const RatingHeader& header);

/// Deletes the channel's rating of that kind at that date: an equation's header, or a table's header and
/// points. A rating of the other kind at the same date stays. All or nothing; throws DbError.
void deleteRating(store::Database& db, int chan, double date, RatingKind kind);

} // namespace rating
