/*
 * Turns journal entries into the texts of table rows and back, and checks those texts.
 * checkJournal returns a single fault, which faultMessage puts into words; entriesToSave does no
 * checking of its own and leaves out rows without a readable date. Both depend on the same reading
 * of numbers, in which text::toNumber is tried before a plain leading number.
 */
#include "JournalRows.h"

#include "DateReading.h"
#include "DateWriting.h"
#include "NumberReading.h"
#include "NumberWriting.h"

#include <QRegularExpression>
#include <QSet>

namespace journal {

namespace {

QString numberText(const std::optional<double>& value) { return value ? text::generalNumber(*value) : QString(); }

// An empty cell stays "no value" instead of becoming a number; other text goes through cellNumber,
// which always returns one.
std::optional<double> optionalNumber(const QString& cell)
{
    if (cell.isEmpty())
        return std::nullopt;
    return cellNumber(cell);
}

} // namespace

JournalRowText rowText(const JournalEntry& entry)
{
    JournalRowText row;
    row.use = entry.used ? UseMark : QString();
    row.dateTime = text::generalDate(entry.dateTime);
    row.logger = numberText(entry.logger);
    row.actual = numberText(entry.actual);
    row.discharge = numberText(entry.discharge);
    row.notes = entry.notes;
    return row;
}

QString offsetText(const QString& logger, const QString& actual, int decimals)
{
    const std::optional<double> l = text::toNumber(logger);
    const std::optional<double> a = text::toNumber(actual);
    if (!l || !a)
        return {};
    return text::formatNumber(*a - *l, decimals);
}

double cellNumber(const QString& text)
{
    // The window writes numbers in the locale's form, which a decimal comma would cut short as a leading number.
    if (const std::optional<double> value = text::toNumber(text))
        return *value;
    return text::leadingNumber(text);
}

bool isCellNumber(const QString& text)
{
    // Accepts "5.", ".5" and "1e3" whatever isNumeric says of them, but not a lone point.
    // Anchoring both ends refuses trailing text, which leadingNumber alone would not report.
    static const QRegularExpression plainDecimal(
        QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    return text::isNumeric(text) || plainDecimal.match(text).hasMatch();
}

// The first pass covers all rows before duplicates are looked for, so a missing value in the last
// row is reported ahead of a repeated date in the first two.
JournalFault checkJournal(std::span<const JournalRowText> rows)
{
    for (const JournalRowText& row : rows) {
        const bool date = text::isDate(row.dateTime);
        if (!row.dateTime.isEmpty() && !date)
            return JournalFault::BadDate;
        // Values are required only of rows that are both marked and dated; an empty date is no
        // fault.
        if (row.use == UseMark && date && (!isCellNumber(row.logger) || !isCellNumber(row.actual)))
            return JournalFault::MissingValue;
    }
    QSet<QString> seen;
    for (const JournalRowText& row : rows) {
        if (!text::isDate(row.dateTime))
            continue;
        if (seen.contains(row.dateTime))
            return JournalFault::DuplicateDate;
        seen.insert(row.dateTime);
    }
    return JournalFault::None;
}

QString faultMessage(JournalFault fault)
{
    switch (fault) {
    case JournalFault::DuplicateDate:
        return QStringLiteral("All dates must be unique.");
    case JournalFault::BadDate:
        return QStringLiteral("Must have valid date entries.");
    case JournalFault::MissingValue:
        return QStringLiteral("All selected rows must have values for logger and actual.");
    case JournalFault::None:
        break;
    }
    return {};
}

std::vector<JournalEntry> entriesToSave(std::span<const JournalRowText> rows)
{
    std::vector<JournalEntry> entries;
    for (const JournalRowText& row : rows) {
        const std::optional<double> when = text::toDate(row.dateTime);
        if (!when)
            continue;
        JournalEntry entry;
        entry.dateTime = *when;
        entry.used = row.use == UseMark;
        entry.logger = optionalNumber(row.logger);
        entry.actual = optionalNumber(row.actual);
        entry.discharge = optionalNumber(row.discharge);
        entry.notes = row.notes;
        entries.push_back(entry);
    }
    return entries;
}

} // namespace journal
