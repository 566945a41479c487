#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
struct Shared;

namespace grid {
class Grid;
}

namespace rating {

/// "Rating": the ratings of the output channel, oldest first, with the commands that open one in its
/// editor, delete one or start a new one, and the name and units of the converted quantity. The caller
/// runs Form_Load, then shows it modally; `DialogCancelled` is False afterwards when anything took effect.
class frmRating : public QDialog {
    Q_OBJECT
public:
    explicit frmRating(Shared& shared, QWidget* parent = nullptr);

    QMenuBar* menuBar;
    QMenu* mnuEdit;
    QAction* mnuEditRow;
    QAction* mnuDeleteRow;
    QAction* mnuEditSeparator;
    QAction* mnuNewEquation;
    QAction* mnuNewTable;

    QLabel* lblFrom;
    QLabel* lblTo;
    QLabel* lblLabel;
    QLabel* lblRecDesc;
    QLineEdit* tbConvDesc;
    QLabel* lblUnits;
    QLabel* lblRecLabel;
    QLineEdit* tbConvLabel;
    grid::Grid* MSFlexGrid1;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

public slots:
    void Form_Load();
    /// Refills the grid from the database; after a failure to read, reports it and shows no ratings.
    void FillGrid();
    void cmdOK_Click();
    void cmdCancel_Click();
    void mnuEditRow_Click();
    void mnuDeleteRow_Click();
    void mnuNewEquation_Click();
    void mnuNewTable_Click();
    void MSFlexGrid1_DblClick();

private:
    void buildControls();
    /// Runs the editor of a rating kind on `RatingDate`, then refills the grid.
    template <typename Editor>
    void runEditor();
    int channel() const;

    Shared& m_shared;
};

/// Runs the rating list of the open station's output channel modally: the main window's Edit >
/// "&Rating/Conversion...", its pop-up twin and the report windows' Rating/Conversion command. The caller
/// tests `DialogCancelled` afterwards.
void showRatingList(Shared& shared, QWidget* parent = nullptr);

} // namespace rating
