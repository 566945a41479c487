#pragma once

#include "ReportWindow.h"

#include <QString>

#include <memory>

namespace help {

class HTMLHelp;

/// The help file beside the program: the program folder and "/brindova.chm".
QString helpFilePath();

/// The program's one help object, `HtmlHelpObj`, and the Help menu commands that use it. The main
/// window owns one HelpMenu for the program's life and routes its own and the report windows' Help
/// entries to it; the object is created on the first Help command and released by HHClose.
class HelpMenu {
public:
    HelpMenu();
    ~HelpMenu();
    HelpMenu(const HelpMenu&) = delete;
    HelpMenu& operator=(const HelpMenu&) = delete;

    /// The help object, created on first use.
    HTMLHelp& HtmlHelpObj();
    /// Whether the help object exists now.
    bool hasHtmlHelpObj() const { return m_object != nullptr; }

    /// Help > "&Content": the help file's contents, no owner window.
    void mnuHelpContent_Click();
    /// Help > "&Index": the help file's index, no owner window.
    void mnuHelpIndex_Click();
    /// Help > "&License Agreement": the topic with context number 2000, no owner window.
    void mnuHelpLicense_Click();
    /// The report windows' Help entries (ReportServices::showHelp).
    void show(reports::HelpCommand command);

    /// At shutdown: closes every help window and releases the help object; nothing when none exists.
    void HHClose();

private:
    std::unique_ptr<HTMLHelp> m_object;
};

} // namespace help
