#pragma once

#include <QDialog>

#include <functional>

class QPushButton;
class QTableView;
struct Shared;

namespace store {
class RecordsModel;
}

/// The record editor: the open station's records in a read-only grid, and the Delete button that
/// opens the deletion dialog. Closing it runs the record summary callback.
class frmEditRecords : public QDialog {
    Q_OBJECT

public:
    /// Builds the controls only; Form_Load reads the records.
    frmEditRecords(Shared& shared, std::function<void()> updateRecordSummary, QWidget* parent = nullptr);
    ~frmEditRecords() override;

    Shared& shared() { return m_shared; }
    /// The records shown; null before Form_Load.
    store::RecordsModel* records() { return Adodc1; }

    /// Reads the records after a deletion and makes the row after `to` (or the last row) the active one.
    void recordsChanged(double to);
    /// Makes `row` the active row, keeping the active column.
    void setActiveRow(int row);

    QTableView* DataGrid1;
    QPushButton* cmdDelete;
    QPushButton* cmdOK;

public slots:
    /// Opens the records of the open station; throws DbError.
    void Form_Load();
    void cmdDelete_Click();
    void cmdOK_Click();
    void Form_Unload();

public:
    /// Every way of closing passes here, so the record summary is always refreshed.
    void done(int result) override;

private:
    void setActiveCell(int row, int column);

    Shared& m_shared;
    std::function<void()> m_updateRecordSummary;
    store::RecordsModel* Adodc1 = nullptr;
};

/// Opens the record editor on the open station modally; `updateRecordSummary` runs when it closes.
/// A station whose records can't be read gets a message instead.
void showRecordEditor(Shared& shared, std::function<void()> updateRecordSummary, QWidget* parent = nullptr);
