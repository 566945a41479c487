/*
 * Upgrades tables by attempting ALTER TABLE and letting only a duplicate-column error pass, with
 * no look at the schema beforehand.
 */
#include "SchemaUpkeep.h"

#include "Database.h"
#include "DbError.h"

#include <QString>

namespace store {

namespace {

void addColumnIfMissing(Database& db, const char* table, const char* column, const char* type)
{
    try {
        // Identifiers and types cannot be bound as parameters, so they enter the SQL text
        // unquoted; callers must pass plain, fixed names.
        db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                    .arg(QLatin1String(table), QLatin1String(column), QLatin1String(type)));
    } catch (const DbError& e) {
        if (!e.isDuplicateColumn())
            throw;
    }
}

} // namespace

void upgradeInformationTable(Database& db)
{
    addColumnIfMissing(db, "Information", "RecDesc", "TEXT");
    addColumnIfMissing(db, "Information", "ConvDesc", "TEXT");
    addColumnIfMissing(db, "Information", "RecSta", "TEXT");
}

void upgradeCalibrationTable(Database&) {}

void upgradeConversionEqTable(Database& db) { addColumnIfMissing(db, "ConversionEq", "RatingTable", "REAL"); }

} // namespace store
