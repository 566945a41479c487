#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace store {

class Database;

/// The Records rows of a station in time order, as a read-only table: column 0 the DateTime,
/// column k channel k. Only the row count is read up front; rows are read a page at a time as
/// they are asked for, so a station of millions of records opens at once.
class RecordsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    /// Counts the rows of `db`'s Records with `channels` channel columns; throws DbError.
    RecordsModel(Database& db, int channels, QObject* parent = nullptr);

    /// Captions of the columns from 0; a column without one shows nothing.
    void setColumnCaptions(const QStringList& captions);

    /// Reads the table again after a change: a changed row count resets the model, otherwise the
    /// shown values are refreshed in place. Throws DbError.
    void reload();

    /// The DateTime of `row`. Throws DbError, std::out_of_range for a row outside the table.
    double dateTime(int row) const;
    /// Channel k's value in `row`, empty for Null. Throws as dateTime().
    std::optional<double> value(int row, int k) const;
    /// Position of the first row later than `day` (the row count when there is none); throws DbError.
    int rowAfter(double day) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    /// Rows read in one query.
    static constexpr int pageRows = 200;

private:
    struct Page {
        std::vector<double> times;
        std::vector<std::optional<double>> values; ///< row-major, `m_channels` per row
    };

    int countRows() const;
    const Page& page(int pageIndex) const;
    Page readPage(int pageIndex) const;
    void dropFarPages(int pageIndex) const;
    const Page& pageOfRow(int row, int& rowInPage) const;

    Database& m_db;
    int m_channels;
    int m_rowCount = 0;
    QString m_select;
    QStringList m_captions;
    mutable std::map<int, Page> m_pages;
};

} // namespace store
