/*
 * Opens and closes the station file and moves its settings between the file, the shared state and
 * the panel on the form. Opening fills the panel before the station menus are enabled, and closing
 * writes the panel back before the connection goes away. Settings are loaded, saved and upgraded
 * only while the connection is open, so those calls do nothing without a station. Database errors
 * caught here become messages, and the program goes on.
 */
#include "frmMain.h"

#include "AppInfo.h"
#include "DateWriting.h"
#include "DbError.h"
#include "InformationStore.h"
#include "RecordSummary.h"
#include "Runtime.h"
#include "Shared.h"
#include "StationFile.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

bool frmMain::OpenDB(const QString& path) { return openStation(path) == StationOpening::Opened; }

frmMain::StationOpening frmMain::openStation(const QString& path)
{
    // The connection text of a station is its file path.
    m_shared.ConnStr = path;
    try {
        // The panel, the frame and the menus are touched only after this succeeds, so a failed
        // opening leaves them as they were.
        store::openStationFile(m_shared.StationConn, path);
    } catch (const store::DbError& e) {
        // A station that another program holds is there and whole; it must not look missing.
        if (e.isBusy()) {
            runtime::rt().msgBox(QStringLiteral("%1 is in use by another program and could not be opened.\n\n%2")
                                     .arg(path, QString::fromUtf8(e.what())),
                                 runtime::Buttons::OK, runtime::Icon::Exclamation);
            // Kept apart from Failed so that a caller can tell a locked file from one that did not
            // open for another reason.
            return StationOpening::InUse;
        }
        if (e.isCannotOpen())
            runtime::rt().msgBox(path + QStringLiteral(" not found!"), runtime::Buttons::OK,
                                 runtime::Icon::Information);
        return StationOpening::Failed;
    }
    LoadStationInfo();
    Frame1->show();
    EnableStationMenus(true);
    return StationOpening::Opened;
}

void frmMain::CloseDB()
{
    // Must come before the close: SaveStationInfo returns without a word once the connection is
    // closed, and the edits in the panel would be lost.
    SaveStationInfo();
    m_shared.StationConn.close();
    Frame1->hide();
    EnableStationMenus(false);
    setWindowTitle(runtime::appInfo().title);
}

void frmMain::LoadStationInfo()
{
    if (!m_shared.StationConn.isOpen())
        return;
    store::StationPanelTexts panel;
    // One call fills the panel texts, the station record and the channel settings, so the three
    // come from the same station.
    store::loadStationInfo(m_shared.StationConn.db(), panel, m_shared.StationInfo, m_shared.ChannelSettings);
    tbName->setText(panel.Name);
    tbNotes->setPlainText(panel.Notes);
    lblChannels->setText(panel.Channels);
    lblNOR->setText(panel.NOR);
    lblBDate->setText(panel.BDate);
    lblEDate->setText(panel.EDate);
}

void frmMain::SaveStationInfo()
{
    if (!m_shared.StationConn.isOpen())
        return;
    // The texts are matched by position, so their order must stay that of the members of
    // StationPanelTexts; two swapped entries would still compile.
    const store::StationPanelTexts panel{tbName->text(),  tbNotes->toPlainText(), lblChannels->text(),
                                         lblNOR->text(),  lblBDate->text(),       lblEDate->text()};
    const QString failure =
        store::saveStationInfo(m_shared.StationConn.db(), panel, m_shared.StationInfo, m_shared.ChannelSettings);
    // An empty text means success. A failure is only reported, so CloseDB goes on to close the
    // station after the user has seen the message.
    if (!failure.isEmpty())
        runtime::rt().msgBox(QStringLiteral("The settings of this station could not be stored.\n\n") + failure,
                             runtime::Buttons::OK, runtime::Icon::Exclamation);
}

void frmMain::UpdateRecordSummary()
{
    store::RecordSummary summary;
    try {
        summary = store::recordSummary(m_shared.StationConn.db());
    } catch (const store::DbError& e) {
        // Runs after an import and when the record editor closes: a locked file must not end the
        // program with the station's settings and the project unsaved. The panel keeps its texts.
        runtime::rt().msgBox(QStringLiteral("The records of this station could not be counted.\n\n") +
                                 QString::fromUtf8(e.what()),
                             runtime::Buttons::OK, runtime::Icon::Exclamation);
        return;
    }
    // Without records there is no first or last date, so both labels are cleared instead of
    // showing the dates of an earlier count.
    if (summary.count == 0) {
        lblBDate->clear();
        lblEDate->clear();
        lblNOR->setText(QStringLiteral("Empty"));
        return;
    }
    lblBDate->setText(text::shortDate(summary.first));
    lblEDate->setText(text::shortDate(summary.last));
    lblNOR->setText(QString::number(summary.count));
}

void frmMain::UpgradeInformationTable()
{
    if (m_shared.StationConn.isOpen())
        store::upgradeInformationTableQuietly(m_shared.StationConn.db());
}
