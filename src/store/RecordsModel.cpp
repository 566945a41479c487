/*
 * Serves the Records table to a Qt view in pages, so that only part of a long table is in memory.
 * A request for a cell goes from data() to dateTime() or value(), then through pageOfRow() to
 * page(), which returns a page already held or drops distant ones and reads it. The row count is
 * taken in the constructor and in reload(), and all page arithmetic between the two depends on it.
 * Pages already read don't follow changes in the table, so a write to Records calls for reload().
 */
#include "RecordsModel.h"

#include "DateWriting.h"
#include "DbError.h"
#include "NumberWriting.h"
#include "SqlNames.h"
#include "StationSchema.h"
#include "Statement.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <stdexcept>

namespace store {

namespace {

// Enough pages for several screens around the one shown; farther pages are read again if needed.
constexpr std::size_t maxPages = 32;

// Channel values are single precision: shown to the seven digits they hold, so a logged 12.3 reads
// 12.3 rather than the 12.3000001907349 of its widening to double.
QString singleText(double value)
{
    char buffer[32];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value),
                                    std::chars_format::general, 7)
                          .ptr;
    double shown = value;
    // Reading the seven digits back gives the double nearest to 12.3, so generalNumber no longer
    // sees the error of the single. If nothing can be parsed, shown keeps the value passed in.
    std::from_chars(buffer, end, shown);
    return text::generalNumber(shown);
}

} // namespace

RecordsModel::RecordsModel(Database& db, int channels, QObject* parent)
    : QAbstractTableModel(parent), m_db(db), m_channels(channels)
{
    // DateTime comes first, so result column k is channel k in readPage.
    m_select = QStringLiteral("SELECT DateTime");
    for (int k = 1; k <= m_channels; ++k)
        m_select += QStringLiteral(", ") + quoteIdentifier(channelColumn(k));
    m_select += QStringLiteral(" FROM ") + recordsTable;
    // Fails here, not while painting, when a channel column is missing.
    [[maybe_unused]] const Statement probe(m_db, m_select + QStringLiteral(" LIMIT 0"));
    m_rowCount = countRows();
}

void RecordsModel::setColumnCaptions(const QStringList& captions)
{
    m_captions = captions;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int RecordsModel::countRows() const
{
    Statement q(m_db, QStringLiteral("SELECT count(*) FROM ") + recordsTable);
    q.step();
    return static_cast<int>(q.columnInt(0));
}

void RecordsModel::reload()
{
    const int count = countRows();
    // A different count means that rows have moved or gone, which takes a full reset. With the
    // same count a repaint is enough, and the view keeps its selection and scroll position.
    if (count != m_rowCount) {
        beginResetModel();
        m_pages.clear();
        m_rowCount = count;
        endResetModel();
        return;
    }
    m_pages.clear();
    if (m_rowCount > 0)
        emit dataChanged(index(0, 0), index(m_rowCount - 1, columnCount() - 1), {Qt::DisplayRole});
}

RecordsModel::Page RecordsModel::readPage(int pageIndex) const
{
    const int first = pageIndex * pageRows;
    // The last page may be short: if pageRows were 100, a table of 250 rows would have 50 rows on
    // page 2.
    const int rows = std::min(pageRows, m_rowCount - first);
    // Next to a page already read the neighbour's key finds the rows directly; elsewhere the
    // engine has to step over the rows before them, so count from the nearer end.
    QString condition;
    double key = 0;
    bool descending = false;
    int offset = 0;
    // A page without rows has no key to start from, so it is passed over as a neighbour.
    if (const auto before = m_pages.find(pageIndex - 1); before != m_pages.end() && !before->second.times.empty()) {
        condition = QStringLiteral(" WHERE DateTime > ?");
        key = before->second.times.back();
    } else if (const auto after = m_pages.find(pageIndex + 1); after != m_pages.end() && !after->second.times.empty()) {
        condition = QStringLiteral(" WHERE DateTime < ?");
        key = after->second.times.front();
        // The rows wanted are those directly before the key, and LIMIT picks them only when the
        // order runs backwards from it.
        descending = true;
    } else if (first <= m_rowCount - first - rows) {
        offset = first;
    } else {
        descending = true;
        // Counts the rows that follow the page. With 250 rows and pages of 100, page 2 has none
        // after it and is read backwards with offset 0, instead of stepping over 200 rows.
        offset = m_rowCount - first - rows;
    }
    Statement q(m_db, m_select + condition + QStringLiteral(" ORDER BY DateTime") +
                          (descending ? QStringLiteral(" DESC") : QString()) + QStringLiteral(" LIMIT ? OFFSET ?"));
    // The key's placeholder exists only with a condition, so LIMIT and OFFSET are parameters 2 and
    // 3 with one, 1 and 2 without.
    int param = 1;
    if (!condition.isEmpty())
        q.bind(param++, key);
    q.bind(param++, rows);
    q.bind(param, offset);

    Page page;
    page.times.reserve(static_cast<std::size_t>(rows));
    page.values.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(m_channels));
    while (q.step()) {
        page.times.push_back(q.columnDouble(0));
        for (int k = 1; k <= m_channels; ++k)
            page.values.push_back(q.isNull(k) ? std::nullopt : std::optional<double>(q.columnDouble(k)));
    }
    if (descending) {
        std::reverse(page.times.begin(), page.times.end());
        // Reverse whole rows: reverse everything, then each row's channels back into order.
        std::reverse(page.values.begin(), page.values.end());
        // With two channels, rows a and b arrive as b1 b2 a1 a2; the full reversal gives a2 a1 b2
        // b1, and this loop turns it into a1 a2 b1 b2.
        for (auto row = page.values.begin(); row != page.values.end(); row += m_channels)
            std::reverse(row, row + m_channels);
    }
    return page;
}

void RecordsModel::dropFarPages(int pageIndex) const
{
    // Makes room before the new page goes in, so there are never more than maxPages. Dropping the
    // farthest first tends to keep the neighbours whose keys readPage can use.
    while (m_pages.size() >= maxPages) {
        const auto farthest = std::max_element(m_pages.begin(), m_pages.end(), [pageIndex](auto& a, auto& b) {
            return std::abs(a.first - pageIndex) < std::abs(b.first - pageIndex);
        });
        m_pages.erase(farthest);
    }
}

// The reference holds only until a later call drops the page or reload() clears them all, so
// callers take what they need from it at once.
const RecordsModel::Page& RecordsModel::page(int pageIndex) const
{
    if (const auto found = m_pages.find(pageIndex); found != m_pages.end())
        return found->second;
    dropFarPages(pageIndex);
    return m_pages.emplace(pageIndex, readPage(pageIndex)).first->second;
}

const RecordsModel::Page& RecordsModel::pageOfRow(int row, int& rowInPage) const
{
    if (row < 0 || row >= m_rowCount)
        throw std::out_of_range("no such record");
    const Page& p = page(row / pageRows);
    rowInPage = row % pageRows;
    // The table can only have shrunk behind our back if another program wrote to it.
    if (rowInPage >= static_cast<int>(p.times.size()))
        throw std::out_of_range("record no longer there");
    return p;
}

double RecordsModel::dateTime(int row) const
{
    int r = 0;
    return pageOfRow(row, r).times[static_cast<std::size_t>(r)];
}

std::optional<double> RecordsModel::value(int row, int k) const
{
    if (k < 1 || k > m_channels)
        throw std::out_of_range("no such channel");
    int r = 0;
    const Page& p = pageOfRow(row, r);
    // Values lie row after row and channels count from 1: with 3 channels, channel 1 of row 2 is
    // element 2 * 3 + 0 = 6.
    return p.values[static_cast<std::size_t>(r) * static_cast<std::size_t>(m_channels) + static_cast<std::size_t>(k - 1)];
}

// In DateTime order, the number of records up to and including day is also the row of the first
// one after it. When none is later, the result is the number of records, which is no valid row.
int RecordsModel::rowAfter(double day) const
{
    Statement q(m_db, QStringLiteral("SELECT count(*) FROM ") + recordsTable + QStringLiteral(" WHERE DateTime <= ?"));
    q.bindDateTime(1, day);
    q.step();
    return static_cast<int>(q.columnInt(0));
}

int RecordsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rowCount; }

// A valid parent is a cell, and cells of a flat table have no children. The extra column is
// DateTime.
int RecordsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_channels + 1; }

QVariant RecordsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // Painting can't take an exception: a row that can't be read shows empty.
    try {
        if (index.column() == 0)
            return text::generalDate(dateTime(index.row()));
        // Column 0 is the time, so the column number is already the channel number.
        const std::optional<double> v = value(index.row(), index.column());
        return v ? QVariant(singleText(*v)) : QVariant();
    } catch (const std::exception&) {
        return {};
    }
}

QVariant RecordsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // There may be fewer captions than columns, or none yet; sections beyond the list get no text.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_captions.size())
        return {};
    return m_captions[section];
}

Qt::ItemFlags RecordsModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

} // namespace store
