#pragma once

#include "ReportWindow.h"

class QLabel;

namespace grid {
class Grid;
}

namespace reports {

/// The daily summary table: one row per calendar day of the report period with the output channel's
/// daily mean, minimum, maximum and total; days without data show their date only.
class frmDailyT : public ReportWindow {
    Q_OBJECT

public:
    explicit frmDailyT(Shared& shared, ReportServices services, QWidget* parent = nullptr);

    QLabel* Label1;
    grid::Grid* MSFlexGrid1;

    /// Sets the caption from the project name and builds the table.
    void Form_Load();
    /// Builds the grid and the label again from the present period and channel settings.
    void RefreshTable();

public slots:
    void mnuEditCopy_Click() override;

protected:
    void Rebuild() override { RefreshTable(); }
};

/// Opens the daily summary table for the report settings already chosen and waits until it is closed.
void showDailyTable(Shared& shared, ReportServices services, QWidget* parent = nullptr);

} // namespace reports
