#pragma once

#include "Chart.h"
#include "GraphTable.h"
#include "ReportWindow.h"

#include <exception>

namespace reports {

class GraphPicture;
class Surface;

/// What the two graph windows share: the picture that follows the window's size, the chart drawn on
/// every resize and rebuild, printing on a landscape page with the footer, copying the picture, and
/// the remembered geometry `GraphWin`. A window supplies its series, its chart table and its title.
class GraphWindow : public ReportWindow {
    Q_OBJECT

public:
    /// True while Form_Load runs: resize events then draw nothing.
    bool Loading = false;
    GraphPicture* Picture1;

    /// Computes the output channel's series over the report period and draws the chart on picture:
    /// a printer page when printerFlag is true, else the window's picture. Draws nothing (the picture
    /// keeps what it showed) without data, or when the channel's graph minimum equals its maximum.
    /// Throws what the series computations throw (store::DbError) and the surface's errors.
    void LoadGraph(bool printerFlag, Surface& picture);
    /// Fits Picture1 to the client area under the menu bar, each side only while the window's outer
    /// size on that side is above 360 (width) or 500 (height) twips; otherwise that side keeps its size.
    void resize();
    using QWidget::resize;

public slots:
    /// Places the window from `GraphWin`, sets the caption and fits the picture; draws nothing.
    void Form_Load();
    /// Fits the picture and, once loaded, draws the chart again; a database failure is reported.
    void Form_Resize();
    /// Stores the window's geometry into `GraphWin`.
    void Form_Unload();
    void mnuEditCopy_Click() override;
    /// Asks for the printer ("Print", landscape) and prints the chart and the footer on one page.
    /// A cancel ends the command silently; a failure is reported in a message box.
    void mnuFilePrint_Click() override;

protected:
    GraphWindow(Shared& shared, ReportServices services, int reportKind, const QString& captionPrefix,
                const QString& objectName);

    /// Fills the shared series of channel `chan` from start to finish.
    virtual void computeSeries(double start, double finish, int chan) = 0;
    /// The chart table from the series just computed.
    virtual GraphTable graphTable() const = 0;
    virtual QString graphTitle(int chan, const QString& desc) const = 0;
    virtual int seriesCount() const = 0;

    void Rebuild() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// LoadGraph on the picture, with a failure told in a message box: these run from the window
    /// system's events, which must not be left by an exception.
    void drawOnScreen();
    /// Tells the user what failed (a database error, a printer that refused).
    static void reportFailure(const std::exception& e);

    QString m_captionPrefix;
    Chart m_chart;
};

} // namespace reports
