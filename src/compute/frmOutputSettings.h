#pragma once

#include "PeriodEndDate.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct Shared;

namespace compute {

class UpDown;

/// "Output Settings": the report period, the data gap, the output channel's correction switches and
/// the settings of the report kind in `ReportKind`. The caller runs Form_Load, then shows it modally.
class frmOutputSettings : public QDialog {
    Q_OBJECT
public:
    /// `saveStationInfo` writes the station's settings to its database when OK succeeds.
    frmOutputSettings(Shared& shared, std::function<void()> saveStationInfo, QWidget* parent = nullptr);

    int MaxYears() const { return m_maxYears; }
    int MaxMonths() const { return m_maxMonths; }

    QGroupBox* fraGaps;
    QLabel* lblIncre;
    QLineEdit* tbIncre;
    QLabel* lblIncreUnit;

    QGroupBox* fraModifications;
    QCheckBox* cbxRating;
    QCheckBox* cbxCal;

    QGroupBox* fraDate;
    QLabel* lblBeginDate;
    QDateTimeEdit* DTPicker1;
    QLineEdit* tbN;
    UpDown* updN;
    QRadioButton* optDays;
    QRadioButton* optWeeks;
    QRadioButton* optMonths;
    QRadioButton* optYears;
    QLabel* lblEndDate;
    QLineEdit* tbEndDate;

    QGroupBox* fraTable;
    QLineEdit* tbDigits;
    UpDown* updDigits;
    QLabel* lblDigits;
    QLabel* lblMonthlyTotals;
    QLabel* lblFactor;
    QLineEdit* tbFactor;
    QLabel* lblLabel;
    QLineEdit* tbLabel;

    QGroupBox* fraGraph;
    QLabel* lblMax;
    QLineEdit* tbMax;
    QLabel* lblMin;
    QLineEdit* tbMin;
    QCheckBox* chbPoints;
    QCheckBox* chkMean;
    QCheckBox* chkMin;
    QCheckBox* chkMax;
    QCheckBox* chkTotal;

    QPushButton* cmdOK;
    QPushButton* cmdCancel;

public slots:
    /// Shows the settings for `ReportKind`; for the annual table it fixes the shared period at once.
    void Form_Load();
    /// Stores the period and the settings and closes; refuses and stays open when they are invalid.
    void cmdOK_Click();
    /// Sets `DialogCancelled` and closes; nothing stored before is undone.
    void cmdCancel_Click();
    void optDays_Click();
    void optWeeks_Click();
    void optMonths_Click();
    void optYears_Click();
    void DTPicker1_Change();
    void updN_Change();

    /// Limits the count to the unit's maximum and shows the period's end in tbEndDate.
    void DateChange();
    /// Shows the output channel's settings in the controls.
    void ShowChan();
    /// Stores the controls into the settings; false (after a message) when the graph limits are invalid.
    bool SaveSettings();

private:
    void buildDataFrames();
    void buildDateFrame();
    void buildTableFrame();
    void buildGraphFrame();
    std::optional<PeriodUnit> selectedUnit() const;
    QRadioButton* unitOption(PeriodUnit unit) const;
    void showFactorItems(bool on);
    void showSeriesItems(bool on);

    Shared& m_shared;
    std::function<void()> m_saveStationInfo;
    int m_maxYears = 0;
    int m_maxMonths = 0;
};

} // namespace compute
