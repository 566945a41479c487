/*
 * Builds the About box and shows it modally. The constructor creates and places the controls but
 * leaves the title, version and notice empty; Form_Load fills them from the program information,
 * so it has to run before the box is shown. showAboutBox keeps that order and leaves the modal
 * display to the runtime.
 */
#include "frmAbout.h"

#include "AppIcons.h"
#include "AppInfo.h"
#include "DialogKeys.h"
#include "Runtime.h"
#include "Twips.h"

#include <QLabel>
#include <QPushButton>

using runtime::placeTwips;

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    // Set before the title label is made, whose own font is derived from this one.
    setFont(runtime::programFont());
    setFixedSize(runtime::twipsRect(0, 0, 5400, 2700).size());

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(stationNodeIcon().pixmap(32, 32));
    placeTwips(picIcon, 240, 240, 540, 540);

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    // The title grows with the program font: a 10-point face gives 16 points.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    placeTwips(lblTitle, 1050, 240, 4000, 480);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    placeTwips(lblVersion, 1050, 780, 4000, 255);

    lblDisclaimer = new QLabel(this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    lblDisclaimer->setWordWrap(true);
    // A label centres its text vertically by default; this way a short notice starts at the top of
    // its area.
    lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTwips(lblDisclaimer, 240, 1260, 4920, 720);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    placeTwips(cmdOK, 3960, 2100, 1200, 375);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    runtime::setDialogKeys(*this);
}

void frmAbout::Form_Load()
{
    const runtime::AppInfo& info = runtime::appInfo();
    setWindowTitle(QStringLiteral("About ") + info.title);
    lblTitle->setText(info.title);
    lblVersion->setText(runtime::aboutVersionText(info.version));
    lblDisclaimer->setText(info.legalNotice);
}

void frmAbout::cmdOK_Click() { accept(); }

void showAboutBox(QWidget* owner)
{
    // The box lives on the stack, so it and its controls are gone once the modal call has
    // returned.
    frmAbout box(owner);
    box.Form_Load();
    runtime::rt().showModal(box);
}
