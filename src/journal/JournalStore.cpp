/*
 * Moves one channel's journal between the Calibration table and a vector of JournalEntry. Loading
 * keeps Null numbers apart from 0; saving deletes the channel's rows and writes the given ones
 * afresh, so a caller has to pass the whole journal and not just the edited entries.
 */
#include "JournalStore.h"

#include "Database.h"
#include "ResultSet.h"
#include "Statement.h"
#include "Transaction.h"

#include <QVariant>

namespace journal {

namespace {

std::optional<double> optionalValue(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

} // namespace

std::vector<JournalEntry> loadJournal(store::Database& db, int channel)
{
    store::ResultSet rs(db, QStringLiteral("SELECT * FROM Calibration WHERE chan = ? ORDER BY DateTime"), {channel});
    std::vector<JournalEntry> entries;
    entries.reserve(static_cast<std::size_t>(rs.rowCount()));
    for (; !rs.isEof(); rs.moveNext()) {
        JournalEntry entry;
        entry.dateTime = rs.value(QStringLiteral("DateTime")).toDouble();
        const QVariant mark = rs.value(QStringLiteral("read2"));
        // Only a stored 1 marks a used entry; a 2, say, reads as not used.
        entry.used = !mark.isNull() && mark.toDouble() == 1;
        entry.logger = optionalValue(rs.value(QStringLiteral("read1")));
        entry.actual = optionalValue(rs.value(QStringLiteral("actual1")));
        entry.discharge = optionalValue(rs.value(QStringLiteral("discharge1")));
        entry.notes = rs.text(QStringLiteral("notes"));
        entries.push_back(entry);
    }
    return entries;
}

void saveJournal(store::Database& db, int channel, const std::vector<JournalEntry>& entries)
{
    // Opened before the DELETE, so that a failing insert can't leave the channel with its old rows
    // gone.
    store::Transaction transaction(db);
    store::Statement remove(db, QStringLiteral("DELETE FROM Calibration WHERE chan = ?"));
    remove.bind(1, channel);
    remove.exec();

    store::Statement insert(db, QStringLiteral("INSERT INTO Calibration (chan, read2, DateTime, read1, actual1, "
                                               "discharge1, notes) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // The statement is reused, so each pass binds all seven parameters again.
    for (const JournalEntry& entry : entries) {
        insert.bind(1, channel);
        insert.bind(2, entry.used ? 1 : 0);
        insert.bindDateTime(3, entry.dateTime);
        insert.bind(4, entry.logger);
        insert.bind(5, entry.actual);
        insert.bind(6, entry.discharge);
        insert.bind(7, entry.notes); // empty notes are stored as empty text, Null notes included
        insert.exec();
    }
    transaction.commit();
}

} // namespace journal
