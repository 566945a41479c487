/*
 * Edits one rating equation and writes it back. Form_Load fills the boxes from the equation at the
 * shared RatingDate; OK then runs CheckValues and SaveValues in that order and closes the window
 * only when both succeed. RatingDate keeps naming the stored equation to replace, while the date
 * box may hold a new date. The outcome reaches the caller through the shared DialogCancelled flag.
 */
#include "frmConversionEq.h"

#include "DialogKeys.h"
#include "EquationStore.h"
#include "Named.h"
#include "Runtime.h"
#include "Shared.h"
#include "Twips.h"
#include "TypingLimit.h"

#include "DateReading.h"
#include "DateWriting.h"
#include "NumberReading.h"
#include "NumberWriting.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <exception>

namespace rating {

namespace {

using runtime::named;

// A value missing in the database shows as an empty box, not as 0.
QString numberText(std::optional<double> value) { return value ? text::generalNumber(*value) : QString(); }

void warn(const char* message)
{
    runtime::rt().msgBox(QString::fromLatin1(message), runtime::Buttons::OK, runtime::Icon::Information,
                         QStringLiteral("Warning"));
}

} // namespace

// Gives a number even when the text as a whole is not one: "2.5 ft" counts as 2.5 and an empty
// text as 0. CheckValues does not test A and R, so they depend on this.
double equationNumber(const QString& text)
{
    // The editor shows stored numbers in the locale's form, so that form must read back unchanged.
    return text::toNumber(text).value_or(text::leadingNumber(text));
}

frmConversionEq::frmConversionEq(Shared& shared, QWidget* parent)
    : QDialog(parent)
    , m_shared(shared)
{
    setObjectName(QStringLiteral("frmConversionEq"));
    buildControls();
    connect(cmdOK, &QPushButton::clicked, this, &frmConversionEq::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmConversionEq::cmdCancel_Click);
}

// The dialog is the parent of every control, so Qt deletes them with it. Places and sizes are in
// twips.
void frmConversionEq::buildControls()
{
    lblHeading = named(new QLabel(QStringLiteral("Rating Equation    Q = C(ght - A)"), this), "lblHeading");
    lblExponent = named(new QLabel(QStringLiteral("R"), this), "lblExponent");
    QFont bold = lblHeading->font();
    bold.setBold(true);
    bold.setPointSize(10);
    lblHeading->setFont(bold);
    // setFont took a copy, so the same object can serve the smaller exponent.
    bold.setPointSize(7);
    lblExponent->setFont(bold);
    lblQ = named(new QLabel(QStringLiteral("Q:  Discharge"), this), "lblQ");
    lblGht = named(new QLabel(QStringLiteral("ght: Gage Height"), this), "lblGht");
    lblDate = named(new QLabel(QStringLiteral("Date"), this), "lblDate");
    tbDate = named(new QLineEdit(this), "tbDate");
    lblC = named(new QLabel(QStringLiteral("C"), this), "lblC");
    tbC = named(new QLineEdit(this), "tbC");
    lblCText = named(new QLabel(QStringLiteral("Constant Relative Stream Size"), this), "lblCText");
    lblA = named(new QLabel(QStringLiteral("A"), this), "lblA");
    tbA = named(new QLineEdit(this), "tbA");
    lblAText = named(new QLabel(QStringLiteral("Gage Height at Zero Discharge"), this), "lblAText");
    lblR = named(new QLabel(QStringLiteral("R"), this), "lblR");
    tbR = named(new QLineEdit(this), "tbR");
    lblRText = named(new QLabel(QStringLiteral("Constant Relative to Stream Shape"), this), "lblRText");
    lblNotes = named(new QLabel(QStringLiteral("Notes"), this), "lblNotes");
    tbNotes = named(new QLineEdit(this), "tbNotes");
    runtime::limitTyping(*tbNotes, 100);
    cmdOK = named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");

    // The exponent stands raised just after the closing bracket of the heading.
    const int headingWidth = runtime::pixelsToTwipsX(QFontMetrics(lblHeading->font()).horizontalAdvance(
        lblHeading->text()));
    // headingWidth was measured in the bold font, so that font must be set before. For a heading W
    // twips wide the label ends at 240 + W + 30, exactly where the exponent starts, 90 twips
    // higher.
    runtime::placeTwips(lblHeading, 240, 240, headingWidth + 30, 300);
    runtime::placeTwips(lblExponent, 240 + headingWidth + 30, 150, 240, 225);
    runtime::placeTwips(lblQ, 480, 660, 2400, 255);
    runtime::placeTwips(lblGht, 480, 930, 2400, 255);
    runtime::placeTwips(lblDate, 240, 1410, 600, 255);
    runtime::placeTwips(tbDate, 960, 1365, 2400, 315);
    runtime::placeTwips(lblC, 240, 1890, 600, 255);
    runtime::placeTwips(tbC, 960, 1845, 1320, 315);
    runtime::placeTwips(lblCText, 2400, 1890, 3480, 255);
    runtime::placeTwips(lblA, 240, 2370, 600, 255);
    runtime::placeTwips(tbA, 960, 2325, 1320, 315);
    runtime::placeTwips(lblAText, 2400, 2370, 3480, 255);
    runtime::placeTwips(lblR, 240, 2850, 600, 255);
    runtime::placeTwips(tbR, 960, 2805, 1320, 315);
    runtime::placeTwips(lblRText, 2400, 2850, 3480, 255);
    runtime::placeTwips(lblNotes, 240, 3330, 600, 255);
    runtime::placeTwips(tbNotes, 960, 3285, 4920, 315);
    runtime::placeTwips(cmdOK, 3720, 3900, 975, 375);
    runtime::placeTwips(cmdCancel, 4905, 3900, 975, 375);
    setFixedSize(runtime::twipsRect(0, 0, 6120, 4560).size());
    // Neither button is a default or a cancel button.
    runtime::setDialogKeys(*this);
}

void frmConversionEq::Form_Load()
{
    const ChannelSettingsData& settings = m_shared.ChannelSettings;
    const int ch = m_shared.StationInfo.OutputChannel;
    setWindowTitle(QStringLiteral("Rating Equation - ") + settings.RecSta[ch] + QLatin1Char(' ') +
                   settings.RecDesc[ch]);
    LoadValues();
}

void frmConversionEq::LoadValues()
{
    std::optional<Equation> equation;
    try {
        equation = loadEquation(m_shared.StationConn.db(), m_shared.StationInfo.OutputChannel, m_shared.RatingDate);
    } catch (const std::exception&) {
        return;
    }
    // A new equation has nothing stored at RatingDate, so its boxes stay as they were made.
    if (!equation)
        return;
    tbDate->setText(text::generalDate(equation->DateTime));
    tbA->setText(numberText(equation->A));
    tbC->setText(numberText(equation->c));
    tbR->setText(numberText(equation->r));
    tbNotes->setText(equation->notes);
}

// Stops at the first fault, so the user sees one message at a time. A and R pass unchecked, since
// SaveValues turns whatever they hold into a number.
bool frmConversionEq::CheckValues()
{
    if (!text::isDate(tbDate->text())) {
        warn("Not a valid Date.");
        return false;
    }
    if (!text::isNumeric(tbC->text())) {
        warn("C must be numeric.");
        return false;
    }
    return true;
}

bool frmConversionEq::SaveValues()
{
    Equation equation;
    // CheckValues must have accepted the date before; an unreadable one would become 0 here.
    equation.DateTime = text::toDate(tbDate->text()).value_or(0);
    equation.A = equationNumber(tbA->text());
    equation.r = equationNumber(tbR->text());
    equation.c = equationNumber(tbC->text());
    equation.notes = tbNotes->text();
    try {
        // RatingDate picks the equation to replace and equation.DateTime is the date it is stored
        // under, so a changed date moves the equation instead of adding a second one.
        saveEquation(m_shared.StationConn.db(), m_shared.StationInfo.OutputChannel, m_shared.RatingDate, equation);
    } catch (const std::exception& e) {
        runtime::rt().msgBox(QStringLiteral("The rating equation could not be saved; the stored ratings are "
                                            "unchanged.\n\n") +
                                 QString::fromStdString(e.what()),
                             runtime::Buttons::OK, runtime::Icon::Exclamation);
        // The window stays open on false, so what was typed is kept for another try.
        return false;
    }
    return true;
}

void frmConversionEq::cmdOK_Click()
{
    if (!CheckValues() || !SaveValues())
        return;
    // Reached only once the equation is stored.
    m_shared.DialogCancelled = false;
    accept();
}

void frmConversionEq::cmdCancel_Click()
{
    m_shared.DialogCancelled = true;
    reject();
}

} // namespace rating
