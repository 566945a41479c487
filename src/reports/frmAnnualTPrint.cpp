/*
 * Asks what the annual printout should include and hands the answer over through the shared data.
 * The choices are written only when Print is clicked; the caller reads them after the modal call
 * returns Accepted.
 */
#include "frmAnnualTPrint.h"

#include "Shared.h"
#include "DialogKeys.h"
#include "Twips.h"

#include <QCheckBox>
#include <QPushButton>

namespace reports {

frmAnnualTPrint::frmAnnualTPrint(Shared& shared, QWidget* parent) : QDialog(parent), m_shared(shared)
{
    setObjectName(QStringLiteral("frmAnnualTPrint"));
    setWindowTitle(QStringLiteral("Print Settings"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    // Twips keep the layout independent of resolution: at 15 twips per pixel the dialog is 275 by
    // 129 pixels.
    setFixedSize(runtime::twipsRect(0, 0, 4125, 1935).size());

    chkTotal = new QCheckBox(QStringLiteral("Print Totals?"), this);
    chkTotal->setObjectName(QStringLiteral("chkTotal"));
    // Both boxes start checked in each new dialog; the choices stored last time are not read back.
    chkTotal->setChecked(true);
    runtime::placeTwips(chkTotal, 360, 360, 1215, 255);

    chkPMax = new QCheckBox(QStringLiteral("Print Instantaneous Peak?"), this);
    chkPMax->setObjectName(QStringLiteral("chkPMax"));
    chkPMax->setChecked(true);
    runtime::placeTwips(chkPMax, 360, 720, 2295, 255);

    cmdOK = new QPushButton(QStringLiteral("Print"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    runtime::placeTwips(cmdOK, 1800, 1320, 975, 375);

    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    runtime::placeTwips(cmdCancel, 2880, 1320, 975, 375);

    setTabOrder(chkTotal, chkPMax);
    setTabOrder(chkPMax, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(cmdOK, &QPushButton::clicked, this, &frmAnnualTPrint::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAnnualTPrint::cmdCancel_Click);
    runtime::setDialogKeys(*this, nullptr, cmdCancel);
}

void frmAnnualTPrint::cmdOK_Click()
{
    // Stored before accept(), so the flags are in place by the time the modal call returns to
    // mnuFilePrint_Click.
    m_shared.DialogCancelled = false;
    m_shared.PrintTotals = chkTotal->isChecked();
    m_shared.PrintPeak = chkPMax->isChecked();
    accept();
}

void frmAnnualTPrint::cmdCancel_Click()
{
    // PrintTotals and PrintPeak keep their earlier values, whatever the boxes show.
    m_shared.DialogCancelled = true;
    reject();
}

} // namespace reports
