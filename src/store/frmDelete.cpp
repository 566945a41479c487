/*
 * Lets the user choose a date-time range and either all channels or one, then deletes the records
 * or blanks that channel's values. The constructor only builds the controls; Form_Load has to run
 * before the dialog is shown, since it fills the list and presets the pickers from the editor's
 * active cell. Dates travel as day numbers: from the records into the pickers, back out in
 * cmdOK_Click, and on to the store functions. The dialog works through its reference to the
 * editor, which supplies the database and reloads its grid after a deletion.
 */
#include "frmDelete.h"

#include "DateTimePicker.h"
#include "DialogKeys.h"
#include "DayNumber.h"
#include "DbError.h"
#include "RecordDeletion.h"
#include "RecordsModel.h"
#include "Runtime.h"
#include "Shared.h"
#include "Twips.h"
#include "frmEditRecords.h"

#include <QComboBox>
#include <QDate>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <stdexcept>

namespace {

QDateTimeEdit* newPicker(QWidget* parent, const QString& name)
{
    auto* picker = new runtime::DateTimePicker(QStringLiteral("M/d/yy h:mm AP"), parent);
    picker->setObjectName(name);
    return picker;
}

// Day numbers count days from 30 December 1899 with the time as a fraction, so 1.5 shows as 31
// December 1899, 12:00 PM.
void setPicker(QDateTimeEdit* picker, double day) { picker->setDateTime(text::toDateTime(day)); }

double pickerValue(const QDateTimeEdit* picker) { return text::toDayNumber(picker->dateTime()); }

} // namespace

frmDelete::frmDelete(frmEditRecords& editor) : QDialog(&editor), m_editor(editor)
{
    setObjectName(QStringLiteral("frmDelete"));
    setWindowTitle(QStringLiteral("Delete"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    cboChannels = new QComboBox(this);
    cboChannels->setObjectName(QStringLiteral("cboChannels"));
    runtime::placeTwips(cboChannels, 120, 120, 3615, 315);

    Label1 = new QLabel(QStringLiteral("From"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    runtime::placeTwips(Label1, 120, 600, 600, 255);
    DTPicker1 = newPicker(this, QStringLiteral("DTPicker1"));
    runtime::placeTwips(DTPicker1, 780, 555, 2955, 315);

    Label2 = new QLabel(QStringLiteral("To"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    runtime::placeTwips(Label2, 120, 1035, 600, 255);
    DTPicker2 = newPicker(this, QStringLiteral("DTPicker2"));
    runtime::placeTwips(DTPicker2, 780, 990, 2955, 315);

    cmdSelectALl = new QPushButton(QStringLiteral("Select All"), this);
    cmdSelectALl->setObjectName(QStringLiteral("cmdSelectALl"));
    runtime::placeTwips(cmdSelectALl, 120, 1500, 1125, 375);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    runtime::placeTwips(cmdOK, 1365, 1500, 1125, 375);

    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    runtime::placeTwips(cmdCancel, 2610, 1500, 1125, 375);

    setFixedSize(runtime::twipsRect(0, 0, 3855, 2010).size());
    runtime::setDialogKeys(*this);

    connect(cmdSelectALl, &QPushButton::clicked, this, &frmDelete::cmdSelectALl_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmDelete::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDelete::cmdCancel_Click);
}

double frmDelete::fromDate() const { return pickerValue(DTPicker1); }

double frmDelete::toDate() const { return pickerValue(DTPicker2); }

void frmDelete::Form_Load()
{
    const Shared& shared = m_editor.shared();
    const int channels = shared.StationInfo.NumChannels;
    cboChannels->clear();
    cboChannels->addItem(QStringLiteral("All Channels"));
    for (int i = 1; i <= channels; ++i)
        cboChannels->addItem(QStringLiteral("Chan ") + QString::number(i) + QStringLiteral(" (") +
                             shared.ChannelSettings.RecDesc[i] + QStringLiteral(")"));

    const QModelIndex active = m_editor.DataGrid1->currentIndex();
    const int column = active.column();
    // Grid column 0 holds the date and time and column i holds channel i, so the column number
    // doubles as the list index. Column 2 selects "Chan 2"; no active cell gives -1 and falls back
    // to "All Channels".
    cboChannels->setCurrentIndex(column < 0 || column > channels ? 0 : column);

    const QPoint button = m_editor.cmdDelete->pos();
    move(m_editor.x() + button.x() - runtime::twipsToPixelsX(2200),
         m_editor.y() + button.y() - runtime::twipsToPixelsY(1200));

    const double today = text::toDayNumber(QDate::currentDate());
    // Today goes in first as the fallback for an empty grid or a failed read.
    setPicker(DTPicker1, today);
    setPicker(DTPicker2, today);
    store::RecordsModel* records = m_editor.records();
    if (records && active.isValid() && active.row() < records->rowCount()) {
        try {
            // Reading once, before either picker is touched, keeps both on today's date if the
            // read throws.
            const double at = records->dateTime(active.row());
            setPicker(DTPicker1, at);
            setPicker(DTPicker2, at);
        } catch (const std::exception&) {
            // A record that can't be read (the file locked by another program) leaves today's date.
        }
    }
}

void frmDelete::cmdSelectALl_Click()
{
    store::RecordsModel* records = m_editor.records();
    if (!records || records->rowCount() == 0)
        return;
    try {
        // The first and last rows span all records only while the rows are in date order.
        setPicker(DTPicker1, records->dateTime(0));
        const int last = records->rowCount() - 1;
        setPicker(DTPicker2, records->dateTime(last));
        m_editor.setActiveRow(last);
    } catch (const std::exception&) {
        // The pickers keep what they held; there is nothing to tell.
    }
}

void frmDelete::cmdOK_Click()
{
    const double from = fromDate();
    const double to = toDate();
    // A reversed range closes the dialog like Cancel, with nothing deleted.
    if (from > to) {
        reject();
        return;
    }
    // Entry 0 is "All Channels"; a higher index is the channel number itself, as Form_Load filled
    // the list.
    const int k = cboChannels->currentIndex();
    try {
        store::Database& db = m_editor.shared().StationConn.db();
        if (k == 0)
            store::deleteRecords(db, from, to);
        else
            store::blankChannel(db, k, from, to);
    } catch (const store::DbError& e) {
        runtime::rt().msgBox(QStringLiteral("The deletion failed; no record was changed.\n\n") +
                                 QString::fromStdString(e.what()),
                             runtime::Buttons::OK, runtime::Icon::Exclamation);
        // Returning without accept() leaves the dialog open with its settings, so the user can try
        // again.
        return;
    }
    // The grid still shows the old rows, also after blankChannel, so the editor reloads before the
    // dialog closes.
    m_editor.recordsChanged(to);
    accept();
}

void frmDelete::cmdCancel_Click() { reject(); }
