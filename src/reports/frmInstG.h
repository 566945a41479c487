#pragma once

#include "GraphWindow.h"

namespace reports {

/// The instantaneous graph: every corrected value of the output channel, the line broken where more
/// than the station's data gap passes between two values.
class frmInstG : public GraphWindow {
    Q_OBJECT

public:
    frmInstG(Shared& shared, ReportServices services);

protected:
    void computeSeries(double start, double finish, int chan) override;
    GraphTable graphTable() const override;
    QString graphTitle(int chan, const QString& desc) const override;
    int seriesCount() const override { return 1; }
};

} // namespace reports
