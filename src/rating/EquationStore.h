#pragma once

#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace rating {

/// A rating equation Q = c * (ght - A)^r, in force from its date on.
struct Equation {
    double DateTime = 0;
    std::optional<double> A;
    std::optional<double> r;
    std::optional<double> c;
    QString notes;
};

/// The channel's equation at that date, nothing when there is none; throws DbError.
std::optional<Equation> loadEquation(store::Database& db, int chan, double date);

/// Replaces the channel's equation at `oldDate`, and any equation at the new date, by `equation`. A rating
/// table at either date stays. All or nothing; throws DbError.
void saveEquation(store::Database& db, int chan, double oldDate, const Equation& equation);

} // namespace rating
