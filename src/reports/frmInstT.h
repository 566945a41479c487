#pragma once

#include "ReportWindow.h"

class QLabel;

namespace grid {
class Grid;
}

namespace reports {

/// The instantaneous table: one row per corrected value of the output channel over the report period.
class frmInstT : public ReportWindow {
    Q_OBJECT

public:
    explicit frmInstT(Shared& shared, ReportServices services, QWidget* parent = nullptr);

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

/// Opens the instantaneous table for the report settings already chosen and waits until it is closed.
void showInstTable(Shared& shared, ReportServices services, QWidget* parent = nullptr);

} // namespace reports
