#pragma once

#include "AnnualTable.h"
#include "ReportWindow.h"

class QLabel;
class QLineEdit;

namespace grid {
class Grid;
}

namespace reports {

/// The annual summary table: one daily statistic of the output channel as a calendar grid of 31 days
/// by 12 months, with month and year figures, and the period's peak daily maximum beside it.
class frmAnnualT : public ReportWindow {
    Q_OBJECT

public:
    explicit frmAnnualT(Shared& shared, ReportServices services, QWidget* parent = nullptr);

    QLabel* lblTitle1;
    QLabel* lblTitle2;
    QLabel* Label7;
    QLineEdit* tbPMax;
    grid::Grid* MSFlexGrid1;
    QMenu* mnuCalc;
    QAction* mnuMeans;
    QAction* mnuMax;
    QAction* mnuMin;
    QAction* mnuTotal;

    /// The statistic whose Calculation item is checked.
    AnnualStatistic statistic() const;

    /// Takes the remembered place, sets the caption, shapes the grid and builds the table.
    void Form_Load();
    /// Fits the grid to the client area under the menu bar, each side above its outer-size threshold.
    void Form_Resize();
    /// Remembers the window's place in `AnnualWin`.
    void Form_Unload();
    /// Builds the titles, the whole grid and the peak box again from the daily series.
    void FillGrid();
    /// Sets the two title lines.
    void FillCaption();

public slots:
    void mnuMeans_Click();
    void mnuMax_Click();
    void mnuMin_Click();
    void mnuTotal_Click();
    void mnuEditCopy_Click() override;
    void mnuFilePrint_Click() override;

protected:
    void Rebuild() override { FillGrid(); }
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void check(QAction* item);
    void fitTitle();

};

/// Opens the annual summary table for the report settings already chosen and waits until it is closed.
void showAnnualTable(Shared& shared, ReportServices services, QWidget* parent = nullptr);

} // namespace reports
