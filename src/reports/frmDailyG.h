#pragma once

#include "GraphWindow.h"

namespace reports {

/// The daily values graph: the output channel's daily mean, minimum, maximum and total, each shown as
/// the channel's OutputSeries switches say.
class frmDailyG : public GraphWindow {
    Q_OBJECT

public:
    frmDailyG(Shared& shared, ReportServices services);

protected:
    void computeSeries(double start, double finish, int chan) override;
    GraphTable graphTable() const override;
    QString graphTitle(int chan, const QString& desc) const override;
    int seriesCount() const override { return 4; }

private:
    std::array<bool, 4> switches() const;
};

} // namespace reports
