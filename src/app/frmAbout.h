#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

/// The About box: program title, version and legal notice. It changes nothing.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;

public slots:
    void Form_Load();
    void cmdOK_Click();
};

/// Shows the About box modally, owned by `owner`.
void showAboutBox(QWidget* owner);
