#pragma once

#include <QDialog>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
struct Shared;

namespace grid {
class CellEditor;
class Grid;
} // namespace grid

namespace rating {

struct PointTexts;

/// "Rating Table": one rating table of the output channel, the one at `RatingDate` (none for a new one),
/// its points edited in place in a grid of `TableRows` rows. OK checks the table and replaces the stored
/// one; the caller runs Form_Load first.
class frmConversionT : public QDialog {
    Q_OBJECT
public:
    explicit frmConversionT(Shared& shared, QWidget* parent = nullptr);

    QLabel* lblDate;
    QLineEdit* tbRatingDate;
    QLabel* lblNotes;
    QLineEdit* tbNotes;
    grid::Grid* MSFlexGrid1;
    QLineEdit* tbSel;
    QPushButton* cmdIns;
    QPushButton* cmdDel;
    QPushButton* cmdCopy;
    QPushButton* cmdPaste;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    /// The editable point rows, 1 to TableRows: the points loaded plus 50.
    int TableRows() const { return m_tableRows; }
    /// The cell editor over MSFlexGrid1.
    grid::CellEditor& cellEditor() { return *m_editor; }

public slots:
    void Form_Load();
    /// Fills the grid, the date and the notes from the stored table; a failure to read leaves them empty.
    void LoadTable();
    /// True when the entries make a valid table; otherwise shows the first fault.
    bool CheckTable();
    /// Replaces the stored table by the window's content; false, after telling the user, when the database
    /// refused it (nothing is then changed).
    bool SaveTable();
    void cmdOK_Click();
    void cmdCancel_Click();

    void cmdCopy_Click();
    void cmdPaste_Click();
    void cmdIns_Click();
    void cmdDel_Click();

    void MSFlexGrid1_DblClick();
    void MSFlexGrid1_KeyPress(int charCode);
    void MSFlexGrid1_KeyDown(int keyCode, int shift);
    void tbSel_KeyDown(int keyCode, int shift);
    void tbSel_Validate(bool& cancel);
    void tbSel_LostFocus();

private:
    void buildControls();
    void ShowCellEditor();
    /// The editor's arrow and paging keys: true when the key committed and moved.
    bool editorMoveKey(int keyCode);
    std::vector<PointTexts> gridRows() const;
    void copyRow(int from, int to);
    void emptyRow(int row);

    Shared& m_shared;
    grid::CellEditor* m_editor;
    int m_tableRows = 50;
};

} // namespace rating
