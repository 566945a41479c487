#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct Shared;

namespace compute {
class UpDown;
}

namespace grid {
class CellEditor;
class Grid;
} // namespace grid

namespace setup {

/// What the import setup asks of the main window.
struct ImportSetupCallbacks {
    /// Removes the tree node of the open station (key `DbPath`) and adds it again with its channels.
    std::function<void()> rebuildStationNode;
};

/// "Import Setup": the open station's logger-file layout, channel count and per-channel width, units,
/// label and description. Nothing is stored until OK, which brings the station's tables in line with the
/// channel count, compacts the station file, stores the settings and rebuilds the station's tree node.
class frmImport : public QDialog {
    Q_OBJECT
public:
    frmImport(Shared& shared, ImportSetupCallbacks callbacks, QWidget* parent = nullptr);
    ~frmImport() override;

    QLabel* Label4;
    QLineEdit* tbChan;
    compute::UpDown* updChan;
    QLabel* Label1;
    QComboBox* cmbFileType;
    grid::Grid* MSFlexGrid1;
    QLineEdit* tbSel;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    /// The cell editor over MSFlexGrid1.
    grid::CellEditor& cellEditor() { return *m_editor; }

public slots:
    void Form_Load();
    void cmbFileType_Click();
    /// Collapses the "Width" column for the CSV layouts, whose fields have no width.
    void VisibleControls();
    void updChan_Change();
    /// Stores the setup and closes; stays open after a refusal, a declined question or a failure.
    void cmdOK_Click();
    void cmdCancel_Click();
    void VisibleRows();

    void MSFlexGrid1_DblClick();
    void MSFlexGrid1_KeyPress(int charCode);
    void MSFlexGrid1_KeyDown(int keyCode, int shift);
    void tbSel_KeyDown(int keyCode, int shift);
    void tbSel_Validate(bool& cancel);
    void tbSel_LostFocus();

private:
    struct ChannelRow {
        std::int16_t width = 0;
        QString units;
        QString label;
        QString description;
    };
    struct TableValues {
        std::int16_t dateWidth = 0;
        std::vector<ChannelRow> channels; ///< channel k at k - 1
    };

    void ShowCellEditor();
    void buildControls();
    void fillChannelRow(int channel);
    void fitGridRows(int channels);
    std::optional<int> typedChannelCount() const;
    std::optional<TableValues> readChannelTable(int channels) const;
    bool changeStation(int channels);
    void applySettings(int channels, const TableValues& values);

    Shared& m_shared;
    ImportSetupCallbacks m_callbacks;
    grid::CellEditor* m_editor;
};

/// Runs the import setup of the open station modally: the File menu's "I&mport Setup..." and the station
/// pop-up's "Import Setup".
void showImportSetup(Shared& shared, ImportSetupCallbacks callbacks, QWidget* parent = nullptr);

} // namespace setup
