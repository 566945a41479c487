#pragma once

#include "HelpEngine.h"

#include <QString>

#include <cstdint>

namespace help {

/// The help wrapper every Help menu goes through. It checks the help file name and its existence,
/// reports problems in message boxes captioned "HTML Help Class", and has the help engine (our viewer
/// windows, HelpEngine) show the file's contents, index, search, topics, link lookups and text popups.
/// Each property is a pair of members of its name: the one without arguments reads, the one with an
/// argument writes. Fields start empty, 0 or false.
///
/// How the wrapper's platform services are met on our own layer:
/// - Window handles are window ids (QWidget::winId()); an owner handle is found with QWidget::find.
/// - The registry of help files is the per-user settings store, application "Brindova", section
///   "HTML Help": one key per registered file, its bare name in lower case, holding the file's full
///   path; unregistering stores an empty text, which reads as not registered.
/// - The engine is built into the program: HHInstalled is always true; HHVersion is the program's own
///   version and IEVersion that of the Qt library behind the viewer's text browser, both written as
///   file versions ("2.00.02.00"); neither is a release of the tables, so their release names are
///   "unknown". HHVerifyMinConfig reports every minimum of its ranges as met, since the viewer does
///   all those releases did.
/// - HHInvokeWhatsThisHelp enters Qt's What's This mode; HHDeleteJumpURLSysMenu has no system menu
///   entry to remove and does nothing.
/// - Popups of type 2 (the program's string resources) show nothing: the program has no string table.
class HTMLHelp {
public:
    HTMLHelp() = default;
    HTMLHelp(const HTMLHelp&) = delete;
    HTMLHelp& operator=(const HTMLHelp&) = delete;

    // Methods.
    void HHDeleteJumpURLSysMenu(WindowHandle hWnd);
    void HHDisplayTopicURL(WindowHandle hWnd);
    void HHDisplayTopicID(WindowHandle hWnd);
    void HHDisplaySearch(WindowHandle hWnd);
    void HHDisplayKeyword(WindowHandle hWnd);
    void HHDisplayIndex(WindowHandle hWnd);
    void HHDisplayContents(WindowHandle hWnd);
    void HHDisplayALink(WindowHandle hWnd);
    /// Registers a help file given with its folder; leaves `fileName` holding the bare name.
    /// A store that can't be written gets the warning "HTML Help Class: HHRegister Error" and leaves
    /// `fileName` as it was given.
    void HHRegister(QString& fileName);
    /// Unregisters a registered help file and refreshes the registration properties, which keep showing
    /// the file when the store can't be written.
    void HHUnRegister(QString& fileName);
    /// Fills HHRegFileName, HHRegFilePath and HHRegFileExists for the file's bare name; returns false.
    bool HHCheckRegistry(QString& fileName);
    /// Closes every help window and popup; never fails.
    void HHClose();
    void HHDisplayPopup(WindowHandle hWnd);
    void HHInvokeWhatsThisHelp(WindowHandle hWnd);
    /// True when both minimum codes are in their ranges (16 to 26, 256 to 273).
    bool HHVerifyMinConfig(std::int32_t minHH, std::int32_t minIE);
    /// True when the file exists; a bare name is completed in place with its registered folder or the
    /// program folder. Shows the non-existence warning otherwise.
    bool EnsureFileExists(QString& fileName);
    /// The program folder with "/Library.chm" for 1, "Library.txt" for 2, else an empty text.
    QString HHSetHelpFile(std::int16_t n) const;

    // Properties, read and write.
    void HHWindow(const QString& v) { m_HHWindow = v; }
    QString HHWindow() const { return m_HHWindow; }
    void HHTopicURL(const QString& v) { m_HHTopicURL = v; }
    QString HHTopicURL() const { return m_HHTopicURL; }
    void HHTopicID(std::int32_t v) { m_HHTopicID = v; }
    std::int32_t HHTopicID() const { return m_HHTopicID; }
    void HHMsgTitle(const QString& v) { m_HHMsgTitle = v; }
    QString HHMsgTitle() const { return m_HHMsgTitle; }
    void HHMsgText(const QString& v) { m_HHMsgText = v; }
    QString HHMsgText() const { return m_HHMsgText; }
    void HHKeyword(const QString& v) { m_HHKeyword = v; }
    QString HHKeyword() const { return m_HHKeyword; }
    void HHDefaultURL(const QString& v) { m_HHDefaultURL = v; }
    QString HHDefaultURL() const { return m_HHDefaultURL; }
    void HHALink(const QString& v) { m_HHALink = v; }
    QString HHALink() const { return m_HHALink; }
    void CHMFile(const QString& v) { m_CHMFile = v; }
    QString CHMFile() const { return m_CHMFile; }
    void HHShowOnTop(bool v) { m_HHShowOnTop = v; }
    bool HHShowOnTop() const { return m_HHShowOnTop; }

    // Read only.
    QString HHRegFileName() const { return m_HHRegFileName; }
    QString HHRegFilePath() const { return m_HHRegFilePath; }
    bool HHRegFileExists() const { return m_HHRegFileExists; }

    // Write only: the popup's source and look.
    void HHPopupFile(const QString& v) { m_HHPopupFile = v; }
    void HHPopupID(std::int32_t v) { m_HHPopupID = v; }
    void HHPopupText(const QString& v) { m_HHPopupText = v; }
    void HHPopupType(std::int32_t v) { m_HHPopupType = v; }
    /// Colours are 0x00BBGGRR values.
    void HHPopupTextColor(std::uint32_t v) { m_HHPopupTextColor = v; }
    void HHPopupBackColor(std::uint32_t v) { m_HHPopupBackColor = v; }
    void HHPopupCustomTextColor(std::uint32_t v) { m_HHPopupCustomTextColor = v; }
    void HHPopupCustomBackColor(std::uint32_t v) { m_HHPopupCustomBackColor = v; }
    void HHPopupCustomColors(bool v) { m_HHPopupCustomColors = v; }
    bool HHPopupCustomColors() const { return m_HHPopupCustomColors; }
    void HHPopupTextFont(const QString& v) { m_HHPopupTextFont = v; }
    void HHPopupTextSize(const QString& v) { m_HHPopupTextSize = v; }
    void HHPopupTextBold(bool v) { m_HHPopupTextBold = v; }
    void HHPopupTextItalic(bool v) { m_HHPopupTextItalic = v; }
    void HHPopupTextUnderline(bool v) { m_HHPopupTextUnderline = v; }

    // Read only, determined when read.
    bool HHInstalled();
    QString HHVersion();
    QString IEVersion();
    QString HHFriendlyName();
    QString IEFriendlyName();
    /// The handle the last display call returned; while it is 0, warns and returns 0.
    WindowHandle HHWndHandle();

    /// The engine that shows the help windows (tests look at its viewers).
    HelpEngine& engine() { return m_engine; }

private:
    /// Steps every display from `CHMFile` shares: the type and existence checks; the target with the
    /// window type, and the owner. False when the checks stopped it.
    bool prepareDisplay(WindowHandle hWnd, QString& target, WindowHandle& owner);
    /// Fills the registration properties from a registered file's full path.
    void setRegistration(QString path);
    bool IsChmFile(const QString& file);
    bool IsTxtPopupFile(const QString& file);
    LinkLookup linkLookup(const QString& names) const;
    PopupStyle popupStyle() const;
    void resetPopupLook();

    QString m_CHMFile;
    QString m_HHWindow;
    QString m_HHTopicURL;
    std::int32_t m_HHTopicID = 0;
    QString m_HHMsgTitle;
    QString m_HHMsgText;
    QString m_HHKeyword;
    QString m_HHDefaultURL;
    QString m_HHALink;
    bool m_HHShowOnTop = false;
    QString m_HHRegFileName;
    QString m_HHRegFilePath;
    bool m_HHRegFileExists = false;
    QString m_HHPopupFile;
    std::int32_t m_HHPopupType = 0;
    std::int32_t m_HHPopupID = 0;
    QString m_HHPopupText;
    std::uint32_t m_HHPopupTextColor = 0;
    std::uint32_t m_HHPopupBackColor = 0;
    std::uint32_t m_HHPopupCustomTextColor = 0;
    std::uint32_t m_HHPopupCustomBackColor = 0;
    bool m_HHPopupCustomColors = false;
    QString m_HHPopupTextFont;
    QString m_HHPopupTextSize;
    bool m_HHPopupTextBold = false;
    bool m_HHPopupTextItalic = false;
    bool m_HHPopupTextUnderline = false;
    bool m_HHInstalled = false;
    QString m_HHVersion;
    QString m_IEVersion;
    QString m_HHFriendlyName;
    QString m_IEFriendlyName;
    WindowHandle m_HHWndHandle = 0;

    HelpEngine m_engine;
};

/// Shows a message of the help wrapper: caption "HTML Help Class", OK only.
void ShowWarningBox(const QString& text);
void ShowInfoBox(const QString& text);

} // namespace help
