#pragma once

#include <QDialog>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QPushButton;
class frmEditRecords;

/// The deletion dialog of the record editor: whole records of a date-time range, or one channel's
/// values in it. It reads the editor's grid and records, so it is only opened from the editor.
class frmDelete : public QDialog {
    Q_OBJECT

public:
    /// Builds the controls only; Form_Load fills them.
    explicit frmDelete(frmEditRecords& editor);

    /// The pickers' values as day numbers.
    double fromDate() const;
    double toDate() const;

    QComboBox* cboChannels;
    QLabel* Label1;
    QDateTimeEdit* DTPicker1;
    QLabel* Label2;
    QDateTimeEdit* DTPicker2;
    QPushButton* cmdSelectALl;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

public slots:
    void Form_Load();
    void cmdSelectALl_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    frmEditRecords& m_editor;
};
