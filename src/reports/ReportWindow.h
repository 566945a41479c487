#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
struct Shared;
struct WindowGeometry;

namespace reports {

/// The three entries of the report windows' Help menu.
enum class HelpCommand { Content, Index, License };

/// What a report window opens that lives above it; the main window fills these in.
struct ReportServices {
    std::function<void()> showJournal;              ///< the journal window, modal, no owner
    std::function<void()> showRatings;              ///< the rating list, modal, no owner
    std::function<void(QWidget* owner)> showAbout;  ///< the About box, owned by the report window
    std::function<void(HelpCommand)> showHelp;      ///< the help file, no owner
    std::function<QString()> projectName;           ///< the main window's project name box
};

/// How one window's menus differ from the family's.
struct ReportMenuLayout {
    bool print = false;          ///< File > "&Print..." and its separator
    bool refresh = false;        ///< Edit > "Re&fresh"
    bool journalShortcut = true; ///< Ctrl+J on "&Journal/Offsets..."
    QString ratingCaption = QStringLiteral("&Rating/Conversion...");
    bool annualNames = false;    ///< the annual table spells two File menu names its own way
};

/// The menus and commands every report window shares: the journal, ratings, settings and record
/// editor commands rebuild the report afterwards as each dialog's outcome says; the window supplies
/// the rebuild, the copy and (where it has one) the print.
class ReportWindow : public QDialog {
    Q_OBJECT

public:
    ReportWindow(Shared& shared, ReportServices services, int reportKind, const ReportMenuLayout& layout,
                 QWidget* parent = nullptr);

    /// The report kind of this window (0 annual table, 1 inst. graph, 2 daily graph, 3/4 tables).
    int reportKind() const { return m_reportKind; }

    QMenuBar* menuBar;
    QMenu* mnuFile;
    QAction* mnuFilePrint = nullptr;
    QAction* mnuFileSeparator = nullptr;
    QAction* mnuFileExit;
    QMenu* mnuFileEdit;
    QAction* mnuEditCopy;
    QAction* mnuEditSeperator1;
    QAction* mnuEditRecords;
    QAction* mnuCal;
    QAction* mnuRat;
    QAction* mnuEditSeparator2;
    QAction* mnuEditSettings;
    QAction* mnuEditRefresh = nullptr;
    QMenu* mnuHelp;
    QAction* mnuHelpContent;
    QAction* mnuHelpIndex;
    QAction* mnuHelpSeparator1;
    QAction* mnuHelpLicense;
    QAction* mnuHelpSeparator2;
    QAction* mnuHelpAbout;

public slots:
    void mnuCal_Click();
    void mnuRat_Click();
    void mnuEditSettings_Click();
    void mnuEditRecords_Click();
    void mnuEditRefresh_Click();
    void mnuFileExit_Click();
    void mnuHelpContent_Click();
    void mnuHelpIndex_Click();
    void mnuHelpLicense_Click();
    void mnuHelpAbout_Click();
    virtual void mnuEditCopy_Click() = 0;
    virtual void mnuFilePrint_Click() {}

protected:
    /// Builds the report again from the present period, settings and data.
    virtual void Rebuild() = 0;
    /// Lets the user size the window: a size grip and the minimize and maximize buttons, which a dialog's
    /// frame lacks unless asked for. The windows of fixed size stay without them.
    void makeSizable();
    /// Adds a top-level menu in front of Help (the annual table's Calculation menu).
    QMenu* addMenuBeforeHelp(const QString& title);
    /// Puts the window at the place `geometry` remembers.
    void placeFrom(WindowGeometry& geometry);
    /// Remembers the window's place in the geometry it was placed from.
    void rememberPlace();

    Shared& m_shared;
    ReportServices m_services;

private:
    void rebuildUnlessCancelled();

    int m_reportKind;
    WindowGeometry* m_place = nullptr;
};

} // namespace reports
