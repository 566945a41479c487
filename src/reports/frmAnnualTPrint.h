#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
struct Shared;

namespace reports {

/// "Print Settings": whether the annual table's printout carries the totals row and the peak line.
class frmAnnualTPrint : public QDialog {
    Q_OBJECT

public:
    explicit frmAnnualTPrint(Shared& shared, QWidget* parent = nullptr);

    QCheckBox* chkTotal;
    QCheckBox* chkPMax;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    Shared& m_shared;
};

} // namespace reports
