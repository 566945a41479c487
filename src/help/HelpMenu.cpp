/*
 * Runs the Help commands through one help object that is created when first needed. Each command
 * sets the file path on it before the display call, and show leads report windows to the same
 * handlers. After HHClose another command would create a new object.
 */
#include "HelpMenu.h"

#include "HTMLHelp.h"
#include "Runtime.h"

namespace help {

namespace {
constexpr std::int32_t LicenceTopic = 2000;
}

QString helpFilePath()
{
    return runtime::rt().programFolder() + QStringLiteral("/brindova.chm");
}

// Defined here because unique_ptr needs the complete HTMLHelp type to delete it.
HelpMenu::HelpMenu() = default;
HelpMenu::~HelpMenu() = default;

HTMLHelp& HelpMenu::HtmlHelpObj()
{
    if (!m_object)
        m_object = std::make_unique<HTMLHelp>();
    return *m_object;
}

void HelpMenu::mnuHelpContent_Click()
{
    HtmlHelpObj().CHMFile(helpFilePath());
    HtmlHelpObj().HHDisplayContents(0);
}

void HelpMenu::mnuHelpIndex_Click()
{
    HtmlHelpObj().CHMFile(helpFilePath());
    HtmlHelpObj().HHDisplayIndex(0);
}

void HelpMenu::mnuHelpLicense_Click()
{
    HtmlHelpObj().CHMFile(helpFilePath());
    // The display call takes only the owner, so the topic number is set beforehand.
    HtmlHelpObj().HHTopicID(LicenceTopic);
    HtmlHelpObj().HHDisplayTopicID(0);
}

void HelpMenu::show(reports::HelpCommand command)
{
    switch (command) {
    case reports::HelpCommand::Content: mnuHelpContent_Click(); break;
    case reports::HelpCommand::Index: mnuHelpIndex_Click(); break;
    case reports::HelpCommand::License: mnuHelpLicense_Click(); break;
    }
}

void HelpMenu::HHClose()
{
    if (!m_object)
        return;
    m_object->HHClose();
    m_object.reset();
}

} // namespace help
