/*
 * Lets the user set the period, data gap, corrections and table or graph options of a report, and
 * stores them in Shared. Form_Load fills the controls for the current ReportKind; a new unit,
 * start date or stepped count then runs DateChange, which caps the count and rewrites the end
 * date. cmdOK_Click checks the boxes, stores the period, has SaveSettings store the rest and runs
 * the saving callback before closing. The constructor builds the controls once, but Form_Load must
 * run before the dialog is shown, since it chooses the visible frame and the limits.
 */
#include "frmOutputSettings.h"

#include "DateTimePicker.h"
#include "DialogKeys.h"
#include "Named.h"
#include "OutputSettingsValues.h"
#include "ReportRequest.h"
#include "Runtime.h"
#include "Shared.h"
#include "UpDown.h"

#include "DateReading.h"
#include "DateWriting.h"
#include "DayNumber.h"
#include "NumberReading.h"
#include "NumberWriting.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace compute {

namespace {

using runtime::named;

// formatDate takes the month as lower-case mmm; the picker's Qt formats need upper-case MMM,
// because m means minutes there.
const QString EndDatePattern = QStringLiteral("mmm dd, yyyy");

QLineEdit* narrowBox(const char* name, int width)
{
    auto* box = named(new QLineEdit, name);
    box->setFixedWidth(width);
    return box;
}

// The leading number of a box, rounded into a 16-bit setting; a huge number is held at the range's end
// rather than wrapping round.
std::int16_t wholeSetting(const QString& text)
{
    constexpr double low = std::numeric_limits<std::int16_t>::min();
    constexpr double high = std::numeric_limits<std::int16_t>::max();
    // Clamping comes before the conversion, so an entry of 40000 is stored as 32767.
    return text::toInt16(std::clamp(text::leadingNumber(text), low, high)).value_or(0);
}

void warn(const QString& message)
{
    runtime::rt().msgBox(message, runtime::Buttons::OK, runtime::Icon::Exclamation);
}

} // namespace

// The build functions run first because the layouts and connections below use the controls they
// create. Those controls start without a parent; the layouts give them one, so Qt deletes them
// with the dialog.
frmOutputSettings::frmOutputSettings(Shared& shared, std::function<void()> saveStationInfo, QWidget* parent)
    : QDialog(parent)
    , m_shared(shared)
    , m_saveStationInfo(std::move(saveStationInfo))
{
    setObjectName(QStringLiteral("frmOutputSettings"));
    setWindowTitle(QStringLiteral("Output Settings"));

    buildDataFrames();
    buildDateFrame();
    buildTableFrame();
    buildGraphFrame();
    cmdOK = named(new QPushButton(QStringLiteral("OK")), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel")), "cmdCancel");

    auto* left = new QVBoxLayout;
    left->addWidget(fraGaps);
    left->addWidget(fraModifications);
    left->addWidget(fraDate);
    left->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* right = new QVBoxLayout;
    right->addWidget(fraTable);
    right->addWidget(fraGraph);
    right->addStretch();
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);
    // Ties the dialog to its size hint, so it shrinks or grows with the frame and items that
    // Form_Load shows.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    runtime::setDialogKeys(*this);

    // Which of the two report frames shows is decided by Form_Load.
    fraTable->hide();
    fraGraph->hide();

    connect(cmdOK, &QPushButton::clicked, this, &frmOutputSettings::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOutputSettings::cmdCancel_Click);
    // The unit buttons use clicked, not toggled: setChecked in Form_Load does not emit it, and
    // switching units runs DateChange once instead of once for each of the two buttons that
    // change.
    connect(optDays, &QRadioButton::clicked, this, &frmOutputSettings::optDays_Click);
    connect(optWeeks, &QRadioButton::clicked, this, &frmOutputSettings::optWeeks_Click);
    connect(optMonths, &QRadioButton::clicked, this, &frmOutputSettings::optMonths_Click);
    connect(optYears, &QRadioButton::clicked, this, &frmOutputSettings::optYears_Click);
    // Unlike clicked, dateChanged also fires when code sets the date, which is why Form_Load
    // blocks the picker's signals.
    connect(DTPicker1, &QDateTimeEdit::dateChanged, this, &frmOutputSettings::DTPicker1_Change);
    connect(updN, &UpDown::changed, this, &frmOutputSettings::updN_Change);
}

void frmOutputSettings::buildDataFrames()
{
    fraGaps = named(new QGroupBox(QStringLiteral("Data Gaps")), "fraGaps");
    lblIncre = named(new QLabel(QStringLiteral("Time increment considered")), "lblIncre");
    tbIncre = narrowBox("tbIncre", 70);
    lblIncreUnit = named(new QLabel(QStringLiteral("data gap (hours).")), "lblIncreUnit");
    auto* gaps = new QHBoxLayout(fraGaps);
    gaps->addWidget(lblIncre);
    gaps->addWidget(tbIncre);
    gaps->addWidget(lblIncreUnit);
    gaps->addStretch();

    fraModifications = named(new QGroupBox(QStringLiteral("Data Modifications")), "fraModifications");
    cbxRating = named(new QCheckBox(QStringLiteral("Apply Rating")), "cbxRating");
    cbxCal = named(new QCheckBox(QStringLiteral("Apply Offsets from Journal Table")), "cbxCal");
    auto* modifications = new QVBoxLayout(fraModifications);
    modifications->addWidget(cbxRating);
    modifications->addWidget(cbxCal);
}

void frmOutputSettings::buildDateFrame()
{
    fraDate = named(new QGroupBox(QStringLiteral("Date Setting")), "fraDate");
    lblBeginDate = named(new QLabel(QStringLiteral("Begin Date")), "lblBeginDate");
    // The full year: Qt writes it "yyyy" (a "yyy" would show "02y").
    DTPicker1 = named(new runtime::DateTimePicker(QStringLiteral("MMM dd, yyyy")), "DTPicker1");
    DTPicker1->setDateRange(QDate(1601, 1, 1), QDate(9999, 12, 31));
    tbN = narrowBox("tbN", 50);
    updN = named(new UpDown, "updN");
    updN->setBuddy(tbN);
    // A starting range only: DateChange sets the maximum to the chosen unit's limit. The minimum
    // stays at 1 as long as that limit is at least 1.
    updN->setRange(1, 1);
    // The layout puts all four buttons under fraDate, and Qt keeps radio buttons with one parent
    // mutually exclusive, so selectedUnit finds at most one checked.
    optDays = named(new QRadioButton(QStringLiteral("Days")), "optDays");
    optWeeks = named(new QRadioButton(QStringLiteral("Weeks")), "optWeeks");
    optMonths = named(new QRadioButton(QStringLiteral("Months")), "optMonths");
    optYears = named(new QRadioButton(QStringLiteral("Years")), "optYears");
    lblEndDate = named(new QLabel(QStringLiteral("End Date")), "lblEndDate");
    tbEndDate = named(new QLineEdit, "tbEndDate");

    auto* count = new QHBoxLayout;
    count->setSpacing(0);
    count->addWidget(tbN);
    count->addWidget(updN);
    count->addStretch();
    auto* units = new QVBoxLayout;
    units->addWidget(optDays);
    units->addWidget(optWeeks);
    units->addWidget(optMonths);
    units->addWidget(optYears);

    auto* grid = new QGridLayout(fraDate);
    grid->addWidget(lblBeginDate, 0, 0);
    grid->addWidget(DTPicker1, 0, 1);
    grid->addLayout(count, 1, 0, Qt::AlignVCenter);
    grid->addLayout(units, 1, 1);
    grid->addWidget(lblEndDate, 2, 0);
    grid->addWidget(tbEndDate, 2, 1);
}

void frmOutputSettings::buildTableFrame()
{
    fraTable = named(new QGroupBox(QStringLiteral("Table Settings")), "fraTable");
    tbDigits = narrowBox("tbDigits", 40);
    updDigits = named(new UpDown, "updDigits");
    updDigits->setBuddy(tbDigits);
    updDigits->setRange(0, 10);
    lblDigits = named(new QLabel(QStringLiteral("Number of digits to the right of the decimal.")), "lblDigits");
    lblMonthlyTotals = named(new QLabel(QStringLiteral("Monthly Totals")), "lblMonthlyTotals");
    QFont heading = lblMonthlyTotals->font();
    heading.setBold(true);
    lblMonthlyTotals->setFont(heading);
    lblFactor = named(new QLabel(QStringLiteral("Factor")), "lblFactor");
    tbFactor = narrowBox("tbFactor", 90);
    lblLabel = named(new QLabel(QStringLiteral("Label")), "lblLabel");
    tbLabel = narrowBox("tbLabel", 90);

    auto* grid = new QGridLayout(fraTable);
    // The digits row spans both columns with its label: in the first column, the wider factor boxes
    // of the annual table would push the label away from the up-down control.
    auto* digits = new QHBoxLayout;
    digits->setSpacing(0);
    digits->addWidget(tbDigits);
    digits->addWidget(updDigits);
    digits->addSpacing(grid->horizontalSpacing());
    digits->addWidget(lblDigits);
    digits->addStretch();
    grid->addLayout(digits, 0, 0, 1, 2);
    grid->addWidget(lblMonthlyTotals, 1, 0, 1, 2);
    grid->addWidget(tbFactor, 2, 0);
    grid->addWidget(lblFactor, 2, 1);
    grid->addWidget(tbLabel, 3, 0);
    grid->addWidget(lblLabel, 3, 1);
}

void frmOutputSettings::buildGraphFrame()
{
    fraGraph = named(new QGroupBox(QStringLiteral("Graph Settings")), "fraGraph");
    lblMax = named(new QLabel(QStringLiteral("Max")), "lblMax");
    tbMax = narrowBox("tbMax", 90);
    lblMin = named(new QLabel(QStringLiteral("Min")), "lblMin");
    tbMin = narrowBox("tbMin", 90);
    chbPoints = named(new QCheckBox(QStringLiteral("Include Measured Values")), "chbPoints");
    chkMean = named(new QCheckBox(QStringLiteral("Mean")), "chkMean");
    chkMin = named(new QCheckBox(QStringLiteral("Min")), "chkMin");
    chkMax = named(new QCheckBox(QStringLiteral("Max")), "chkMax");
    chkTotal = named(new QCheckBox(QStringLiteral("Total")), "chkTotal");

    auto* grid = new QGridLayout(fraGraph);
    grid->addWidget(lblMax, 0, 0);
    grid->addWidget(tbMax, 0, 1);
    grid->addWidget(lblMin, 1, 0);
    grid->addWidget(tbMin, 1, 1);
    grid->addWidget(chbPoints, 2, 0, 1, 3);
    auto* series = new QHBoxLayout;
    for (QCheckBox* box : {chkMean, chkMin, chkMax, chkTotal})
        series->addWidget(box);
    series->addStretch();
    grid->addLayout(series, 3, 0, 1, 3);
    grid->setColumnStretch(2, 1);
}

void frmOutputSettings::showFactorItems(bool on)
{
    // The casts give the braced list a single element type; labels and line edits mixed would not
    // deduce one.
    for (QWidget* w : {static_cast<QWidget*>(lblMonthlyTotals), static_cast<QWidget*>(lblFactor),
                       static_cast<QWidget*>(tbFactor), static_cast<QWidget*>(lblLabel),
                       static_cast<QWidget*>(tbLabel)})
        w->setVisible(on);
}

void frmOutputSettings::showSeriesItems(bool on)
{
    for (QCheckBox* box : {chkMean, chkMin, chkMax, chkTotal})
        box->setVisible(on);
}

// The switch comes first because it sets the limits and, for kind 0, the period code. Date, count
// and unit then go into the controls, and DateChange runs after them because it reads them all.
void frmOutputSettings::Form_Load()
{
    // The picker is set from the shared period below; DateChange runs once all of it is in place.
    const QSignalBlocker blocker(DTPicker1);
    Shared& s = m_shared;
    // TimeIncrement is held in days and shown in hours: 0.25 shows as 6. SaveSettings divides by
    // 24 again.
    tbIncre->setText(text::formatNumber(s.StationInfo.TimeIncrement * 24, 2));

    switch (s.ReportKind) {
    case 0: {
        fraGraph->hide();
        fraTable->show();
        showFactorItems(true);
        // requestReport builds a new dialog for each request, so the other kinds need not put the
        // full date format back.
        DTPicker1->setDisplayFormat(QStringLiteral("MMM, yyyy"));
        // Unit 4 (years) with a count of 1. The controls disabled below keep it at one year,
        // leaving only the start month to choose.
        s.PeriodCode = QStringLiteral("941");
        m_maxYears = 1;
        m_maxMonths = 12;
        for (QWidget* w : {static_cast<QWidget*>(optDays), static_cast<QWidget*>(optWeeks),
                           static_cast<QWidget*>(optMonths), static_cast<QWidget*>(tbN),
                           static_cast<QWidget*>(updN)})
            w->setEnabled(false);
        optYears->setEnabled(true);
        const QDate start = text::dateOf(s.PeriodStart);
        // The shared period changes here, before OK: a start of 15 June 2003 becomes 1 June 2003
        // to 31 May 2004.
        s.PeriodStart = text::dateSerial(start.year(), start.month(), 1);
        s.PeriodEnd = text::dateSerial(start.year() + 1, start.month(), 1) - 1;
        break;
    }
    case 1:
    case 2:
        fraGraph->show();
        fraTable->hide();
        showSeriesItems(s.ReportKind == 2);
        m_maxYears = s.ReportKind == 2 ? 3 : 1;
        m_maxMonths = s.ReportKind == 2 ? 24 : 12;
        break;
    case 3:
    case 4:
        fraGraph->hide();
        fraTable->show();
        showFactorItems(false);
        m_maxYears = s.ReportKind == 4 ? 10 : 1;
        m_maxMonths = s.ReportKind == 4 ? 24 : 12;
        break;
    // In a newly built dialog another kind leaves both frames hidden and both limits at 0.
    default:
        break;
    }

    chbPoints->setChecked(s.IncludePoints);
    DTPicker1->setDate(text::dateOf(s.PeriodStart));
    // Must come before the unit is read: it guarantees a valid unit, which the dereference of
    // unitOfCode below relies on. An unreadable code becomes "9312", shown as 12 with Months
    // checked.
    normalisePeriodCode(s.PeriodCode);
    tbN->setText(s.PeriodCode.mid(2));
    unitOption(*unitOfCode(s.PeriodCode))->setChecked(true);
    DateChange();
    ShowChan();
}

QRadioButton* frmOutputSettings::unitOption(PeriodUnit unit) const
{
    switch (unit) {
    case PeriodUnit::Days:
        return optDays;
    case PeriodUnit::Weeks:
        return optWeeks;
    case PeriodUnit::Months:
        return optMonths;
    case PeriodUnit::Years:
        return optYears;
    }
    return optDays;
}

std::optional<PeriodUnit> frmOutputSettings::selectedUnit() const
{
    for (const PeriodUnit unit : {PeriodUnit::Days, PeriodUnit::Weeks, PeriodUnit::Months, PeriodUnit::Years}) {
        if (unitOption(unit)->isChecked())
            return unit;
    }
    return std::nullopt;
}

void frmOutputSettings::DateChange()
{
    const auto unit = selectedUnit();
    if (!unit)
        return;
    const int limit = countLimit(*unit, m_maxMonths, m_maxYears);
    // The cap reads the text as a plain number, so a count beyond the 16-bit range is brought down
    // to the limit before toInt16 reads the box.
    if (const auto typed = text::toNumber(tbN->text()); typed && *typed > limit)
        tbN->setText(QString::number(limit));
    // setMaximum emits no signal, so this cannot start DateChange again.
    updN->setMaximum(limit);
    // A count that is no number leaves no end date rather than a stale one; OK then says why.
    const auto count = text::toInt16(tbN->text());
    if (!count) {
        tbEndDate->clear();
        return;
    }
    // The end is the last day inside the period: 1 January 2002 with one month gives Jan 31, 2002.
    const double end = periodEnd(chosenStart(), *unit, *count);
    tbEndDate->setText(text::formatDate(end, EndDatePattern));
}

// DateChange and cmdOK_Click both take the start from here, so the end shown and the period stored
// begin on the same day.
double frmOutputSettings::chosenStart() const
{
    const QDate picked = DTPicker1->date();
    // Each month column of the annual table holds one calendar month, so its year starts on the first
    // of the chosen month whatever day the picker, which shows no day, still holds.
    if (m_shared.ReportKind == AnnualTable)
        return text::dateSerial(picked.year(), picked.month(), 1);
    return text::toDayNumber(picked);
}

void frmOutputSettings::ShowChan()
{
    // SaveSettings writes back to this same index. OutputChannel must not change while the dialog
    // is open, or one channel's values would be stored under another.
    const int k = m_shared.StationInfo.OutputChannel;
    const ChannelSettingsData& c = m_shared.ChannelSettings;
    cbxCal->setChecked(c.UseOffsets.at(k) != 0);
    cbxRating->setChecked(c.UseRating.at(k) != 0);
    switch (m_shared.ReportKind) {
    case 0:
        tbDigits->setText(QString::number(c.DigitsOut.at(k)));
        tbFactor->setText(text::plainNumber(c.OutputFactor.at(k)));
        tbLabel->setText(c.OutputFactorString.at(k));
        break;
    case 1:
    case 2:
        tbMax->setText(text::plainNumber(c.GraphMax.at(k)));
        tbMin->setText(text::plainNumber(c.GraphMin.at(k)));
        if (m_shared.ReportKind == 2) {
            // The order is mean, min, max, total; SaveSettings hands the boxes to seriesNumber in
            // the same order.
            const SeriesStates states = seriesStates(c.OutputSeries.at(k));
            chkMean->setChecked(states[0]);
            chkMin->setChecked(states[1]);
            chkMax->setChecked(states[2]);
            chkTotal->setChecked(states[3]);
        }
        break;
    case 3:
    case 4:
        tbDigits->setText(QString::number(c.DigitsOut.at(k)));
        break;
    default:
        break;
    }
}

bool frmOutputSettings::SaveSettings()
{
    const int k = m_shared.StationInfo.OutputChannel;
    ChannelSettingsData& c = m_shared.ChannelSettings;
    const int kind = m_shared.ReportKind;
    // Matches the kinds for which ShowChan fills tbDigits. For a graph the box is still empty, and
    // storing it would overwrite the channel's digits.
    if (kind == 0 || kind == 3 || kind == 4)
        c.DigitsOut.at(k) = wholeSetting(tbDigits->text());
    if (kind == 0) {
        c.OutputFactor.at(k) = text::leadingNumber(tbFactor->text());
        c.OutputFactorString.at(k) = tbLabel->text();
    }
    if (kind == 1 || kind == 2) {
        const double graphMin = text::leadingNumber(tbMin->text());
        const double graphMax = text::leadingNumber(tbMax->text());
        // Equal limits are refused as well. The test stands before the first write of a graph
        // kind, so a refusal leaves the channel's settings as they were.
        if (!(graphMin < graphMax)) {
            warn(QStringLiteral("Max value must be greater than Min Value"));
            return false;
        }
        c.GraphMin.at(k) = graphMin;
        c.GraphMax.at(k) = graphMax;
        if (kind == 2) {
            c.OutputSeries.at(k) = seriesNumber(
                {chkMean->isChecked(), chkMin->isChecked(), chkMax->isChecked(), chkTotal->isChecked()});
        }
    }
    c.UseOffsets.at(k) = cbxCal->isChecked() ? 1 : 0;
    c.UseRating.at(k) = cbxRating->isChecked() ? 1 : 0;
    const double gapHours = regionalNumber(tbIncre->text());
    // Hours go back to days: 6 is stored as 0.25. Zero, a negative number or NaN is replaced by
    // one hour.
    m_shared.StationInfo.TimeIncrement = gapHours > 0 ? gapHours / 24 : 1.0 / 24;
    // Stored for table kinds too; Form_Load set the hidden box from the same flag, so it keeps its
    // value.
    m_shared.IncludePoints = chbPoints->isChecked();
    return true;
}

void frmOutputSettings::cmdOK_Click()
{
    // Both are read back below; a box that does not read keeps the dialog open instead.
    if (!text::toInt16(tbN->text())) {
        warn(QStringLiteral("The number of days, weeks, months or years must be a whole number."));
        return;
    }
    const auto end = text::toDate(tbEndDate->text());
    if (!end) {
        warn(QStringLiteral("The End Date must be a date, such as Jan 31, 2002."));
        return;
    }

    Shared& s = m_shared;
    s.PeriodStart = chosenStart();
    // For kinds other than the annual table the end box decides, so a date typed there overrides
    // the one worked out from count and unit.
    s.PeriodEnd = *end;
    const auto unit = selectedUnit();
    // The annual table's year is whole months from its start, whatever was typed into the end box.
    if (s.ReportKind == AnnualTable && unit)
        s.PeriodEnd = periodEnd(s.PeriodStart, *unit, *text::toInt16(tbN->text()));
    // Months with a count of 12 gives "9312". Form_Load takes the count back from the third
    // character on.
    s.PeriodCode = QStringLiteral("9") + (unit ? QString::number(static_cast<int>(*unit)) : QString())
                   + tbN->text();
    // SaveSettings has already shown its message; returning here keeps the dialog open and
    // DialogCancelled unchanged.
    if (!SaveSettings())
        return;
    s.DialogCancelled = false;
    // Runs after SaveSettings so that the callback finds the new values in Shared. Calling an
    // empty std::function would throw, hence the test.
    if (m_saveStationInfo)
        m_saveStationInfo();
    accept();
}

void frmOutputSettings::cmdCancel_Click()
{
    // requestReport reads this flag, not the dialog's result code.
    m_shared.DialogCancelled = true;
    reject();
}

// Qt checks the button before it emits clicked, so DateChange already sees the new unit.
void frmOutputSettings::optDays_Click() { DateChange(); }
void frmOutputSettings::optWeeks_Click() { DateChange(); }
void frmOutputSettings::optMonths_Click() { DateChange(); }
void frmOutputSettings::optYears_Click() { DateChange(); }
void frmOutputSettings::DTPicker1_Change() { DateChange(); }
void frmOutputSettings::updN_Change() { DateChange(); }

} // namespace compute
