/*
 * Shows the open station's records in a grid and keeps the grid and the record summary current
 * after deletions. showRecordEditor builds the dialog, calls Form_Load to create the model on the
 * station's connection, and shows the dialog only if that succeeded. The deletion dialog works
 * back through this class: it reads records(), moves the active row and calls recordsChanged,
 * which reloads the same model. Closing goes through done(), where Form_Unload runs the summary
 * callback.
 */
#include "frmEditRecords.h"

#include "BusyPointer.h"
#include "DbError.h"
#include "DialogKeys.h"
#include "RecordsModel.h"
#include "Runtime.h"
#include "Shared.h"
#include "Twips.h"
#include "frmDelete.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

frmEditRecords::frmEditRecords(Shared& shared, std::function<void()> updateRecordSummary, QWidget* parent)
    : QDialog(parent), m_shared(shared), m_updateRecordSummary(std::move(updateRecordSummary))
{
    setObjectName(QStringLiteral("frmEditRecords"));
    setWindowTitle(QStringLiteral("Edit Records"));

    DataGrid1 = new QTableView(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    // Browsing only: values change through the deletion dialog.
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DataGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DataGrid1->verticalHeader()->setDefaultSectionSize(DataGrid1->fontMetrics().height() + 6);
    DataGrid1->verticalHeader()->hide();
    DataGrid1->setWordWrap(false);
    runtime::placeTwips(DataGrid1, 120, 120, 9240, 5280);

    cmdDelete = new QPushButton(QStringLiteral("Delete..."), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    runtime::placeTwips(cmdDelete, 6360, 5580, 1440, 375);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    runtime::placeTwips(cmdOK, 7920, 5580, 1440, 375);

    setFixedSize(runtime::twipsRect(0, 0, 9480, 6120).size());
    runtime::setDialogKeys(*this);

    connect(cmdDelete, &QPushButton::clicked, this, &frmEditRecords::cmdDelete_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmEditRecords::cmdOK_Click);
}

frmEditRecords::~frmEditRecords() = default;

void frmEditRecords::Form_Load()
{
    runtime::BusyPointer busy;
    setWindowTitle(QStringLiteral("Edit Records - ") + m_shared.StationName);

    const int channels = m_shared.StationInfo.NumChannels;
    // The dialog is the model's parent and frees it if a later step throws before Adodc1 points to
    // it.
    auto* model = new store::RecordsModel(m_shared.StationConn.db(), channels, this);
    model->setObjectName(QStringLiteral("Adodc1"));
    QStringList captions{QStringLiteral("DateTime")};
    for (int i = 1; i <= channels; ++i)
        captions << m_shared.ChannelSettings.RecSta[i] + QLatin1Char(' ') + m_shared.ChannelSettings.RecDesc[i];
    model->setColumnCaptions(captions);

    // The columns exist only once the model is set, so the widths have to follow it.
    DataGrid1->setModel(model);
    DataGrid1->setColumnWidth(0, runtime::twipsToPixelsX(2400));
    // A channel caption joins two free texts; its column widens so that the heading reads whole.
    QHeaderView* header = DataGrid1->horizontalHeader();
    for (int i = 1; i <= channels; ++i)
        DataGrid1->setColumnWidth(i, std::max(header->defaultSectionSize(), header->sectionSizeHint(i)));
    // On a second load the old model goes only after the grid has switched to the new one; on the
    // first, Adodc1 is null and the delete does nothing.
    delete Adodc1;
    Adodc1 = model;
    // Like a freshly opened record set, the grid starts on the first record.
    if (Adodc1->rowCount() > 0)
        DataGrid1->setCurrentIndex(Adodc1->index(0, 0));
}

void frmEditRecords::cmdDelete_Click()
{
    frmDelete dialog(*this);
    dialog.Form_Load();
    runtime::rt().showModal(dialog);
}

void frmEditRecords::cmdOK_Click() { accept(); }

void frmEditRecords::Form_Unload()
{
    runtime::BusyPointer busy;
    // An empty std::function throws when called, so the test lets a caller pass none.
    if (m_updateRecordSummary)
        m_updateRecordSummary();
}

void frmEditRecords::done(int result)
{
    // accept() and reject() both end in done(), so cmdOK_Click has no need to call Form_Unload
    // itself.
    Form_Unload();
    QDialog::done(result);
}

// With no active cell the column is -1, which the maximum turns into the date column.
void frmEditRecords::setActiveRow(int row) { setActiveCell(row, std::max(DataGrid1->currentIndex().column(), 0)); }

void frmEditRecords::setActiveCell(int row, int column)
{
    if (!Adodc1 || row < 0 || row >= Adodc1->rowCount())
        return;
    const QModelIndex index = Adodc1->index(row, column);
    DataGrid1->setCurrentIndex(index);
    DataGrid1->scrollTo(index);
}

void frmEditRecords::recordsChanged(double to)
{
    // A reset of the model drops the active cell, so take its column first.
    const int column = std::max(DataGrid1->currentIndex().column(), 0);
    Adodc1->reload();
    // If rowAfter gives 10 with 10 rows left, the minimum picks row 9, the last one. An empty grid
    // is skipped, as there is no row to activate.
    if (Adodc1->rowCount() > 0)
        setActiveCell(std::min(Adodc1->rowAfter(to), Adodc1->rowCount() - 1), column);
}

void showRecordEditor(Shared& shared, std::function<void()> updateRecordSummary, QWidget* parent)
{
    frmEditRecords editor(shared, std::move(updateRecordSummary), parent);
    try {
        editor.Form_Load();
    } catch (const store::DbError& e) {
        runtime::rt().msgBox(QStringLiteral("The records of this station could not be read.\n\n") +
                                 QString::fromStdString(e.what()),
                             runtime::Buttons::OK, runtime::Icon::Exclamation);
        // The dialog was never shown, so done() does not run and neither does the summary
        // callback.
        return;
    }
    runtime::rt().showModal(editor);
}
