#pragma once

#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace journal {

/// One journal entry of a channel as the station stores it.
struct JournalEntry {
    double dateTime = 0; ///< day number
    bool used = false;   ///< its offset corrects the logged readings
    std::optional<double> logger;
    std::optional<double> actual;
    std::optional<double> discharge;
    QString notes;
};

/// The texts of one entry row of the journal grid, column by column.
struct JournalRowText {
    QString use;
    QString dateTime;
    QString logger;
    QString actual;
    QString offset;
    QString discharge;
    QString notes;
};

/// The text of a used entry's Use cell.
inline const QString UseMark = QStringLiteral(" x");

/// The row texts of a stored entry, in the locale's general date and number forms, the offset empty.
JournalRowText rowText(const JournalEntry& entry);

/// Actual − Logger with `decimals` decimals in the locale's number form; empty unless both are numbers.
QString offsetText(const QString& logger, const QString& actual, int decimals);

/// The number a cell shows: the locale's reading when the text is a number in the locale's form, else
/// its leading number (0 when it has none).
double cellNumber(const QString& text);

/// True when the text is a number in the locale's form or a plain "."-decimal (sign, digits, point,
/// exponent, blanks around): the texts that cellNumber reads whole.
bool isCellNumber(const QString& text);

/// Why a journal may not be saved; the values are the program's error numbers.
enum class JournalFault { None = 0, DuplicateDate = 1001, BadDate = 1005, MissingValue = 1006 };

/// The first fault of the rows: a bad date, or a used row whose Logger or Actual is not a number (an
/// entry stored as 0 would shift every corrected value), row by row; then two rows with the same date
/// text.
JournalFault checkJournal(std::span<const JournalRowText> rows);

/// The warning text of a fault; empty for None.
QString faultMessage(JournalFault fault);

/// The entries to store: every row whose date text is a date, in row order; other rows are dropped.
std::vector<JournalEntry> entriesToSave(std::span<const JournalRowText> rows);

} // namespace journal
