#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
struct Shared;

namespace rating {

/// "Rating Equation": one rating equation of the output channel, the one at `RatingDate` (none for a new
/// one). OK checks the date and C and replaces the stored equation; the caller runs Form_Load first.
class frmConversionEq : public QDialog {
    Q_OBJECT
public:
    explicit frmConversionEq(Shared& shared, QWidget* parent = nullptr);

    QLabel* lblHeading;
    QLabel* lblExponent;
    QLabel* lblQ;
    QLabel* lblGht;
    QLabel* lblDate;
    QLineEdit* tbDate;
    QLabel* lblC;
    QLineEdit* tbC;
    QLabel* lblCText;
    QLabel* lblA;
    QLineEdit* tbA;
    QLabel* lblAText;
    QLabel* lblR;
    QLineEdit* tbR;
    QLabel* lblRText;
    QLabel* lblNotes;
    QLineEdit* tbNotes;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

public slots:
    void Form_Load();
    /// Fills the boxes from the stored equation; a failure to read leaves them as they are.
    void LoadValues();
    /// True when the date and C can be read; otherwise shows the first fault.
    bool CheckValues();
    /// Replaces the stored equation by the boxes' content; false, after telling the user, when the
    /// database refused it (nothing is then changed).
    bool SaveValues();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void buildControls();

    Shared& m_shared;
};

/// The value stored for a number typed into the equation editor: the number when the text is one in the
/// locale's format, otherwise its leading number ("." as the decimal point, 0 when there is none).
double equationNumber(const QString& text);

} // namespace rating
