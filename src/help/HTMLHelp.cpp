/*
 * The property setters store the file, window type and topic, and a display method then checks the
 * file, builds a target and hands it to `m_engine`. The contents, index, search, topic and link
 * displays share `prepareDisplay`; the popup runs its own checks, according to its type. The id
 * the engine returns goes into `m_HHWndHandle`. A failed check leaves the earlier id there, while
 * an engine result of 0 replaces it, except in the keyword lookup. The checks complete `m_CHMFile`
 * in place, so a bare name holds its folder from then on.
 */
#include "HTMLHelp.h"

#include "Runtime.h"

#include <QCursor>
#include <QFileInfo>
#include <QToolTip>
#include <QWhatsThis>

namespace help {

namespace {

const QString Caption = QStringLiteral("HTML Help Class");

// Compares the last three characters whatever `ending` holds, so `ending` has to be three letters
// long. "Guide.CHM" matches "chm".
bool endsWith(const QString& file, const char* ending)
{
    return file.right(3).compare(QLatin1String(ending), Qt::CaseInsensitive) == 0;
}

// Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
QColor fromColorRef(std::uint32_t value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace

void ShowWarningBox(const QString& text)
{
    runtime::rt().msgBox(text, runtime::Buttons::OK, runtime::Icon::Exclamation, Caption);
}

void ShowInfoBox(const QString& text)
{
    runtime::rt().msgBox(text, runtime::Buttons::OK, runtime::Icon::Information, Caption);
}

// Judges by the name alone; whether the file is there is left to `EnsureFileExists`. An empty name
// stops here with the warning.
bool HTMLHelp::IsChmFile(const QString& file)
{
    if (endsWith(file, "chm"))
        return true;
    ShowWarningBox(file + QStringLiteral(" is not a valid HTML Help file."));
    return false;
}

bool HTMLHelp::IsTxtPopupFile(const QString& file)
{
    if (endsWith(file, "txt"))
        return true;
    ShowWarningBox(QStringLiteral("The file specified as the text popup source, '") + file +
                   QStringLiteral("', is not a valid popup file."));
    return false;
}

bool HTMLHelp::EnsureFileExists(QString& fileName)
{
    // `HHCheckRegistry` reaches this method again through `setRegistration`, with the registered
    // full path. That path has a slash, so the inner call skips this block and the recursion ends
    // there.
    if (!fileName.contains(u'/')) {
        HHCheckRegistry(fileName);
        // The registered folder wins over the program folder. `m_HHRegFilePath` already ends in a
        // slash, so none is added. The completed name stays in `fileName` even when the test below
        // fails.
        fileName = m_HHRegFileName.isEmpty() ? runtime::rt().programFolder() + u'/' + fileName
                                             : m_HHRegFilePath + m_HHRegFileName;
    }
    // A folder of that name is no help file.
    if (QFileInfo(fileName).isFile())
        return true;
    ShowWarningBox(QStringLiteral("The file ") + fileName + QStringLiteral(" does not exist.") + u'\n' +
                   QStringLiteral("Please make sure the correct path and file name have been specified."));
    return false;
}

bool HTMLHelp::prepareDisplay(WindowHandle hWnd, QString& target, WindowHandle& owner)
{
    // The existence check has to run before the target is built, because it may complete
    // `m_CHMFile` with its folder.
    if (!IsChmFile(m_CHMFile) || !EnsureFileExists(m_CHMFile))
        return false;
    // "/help/Library.chm" with the window type "main" becomes "/help/Library.chm>main".
    target = m_HHWindow.trimmed().isEmpty() ? m_CHMFile : m_CHMFile + u'>' + m_HHWindow;
    // With an owner of 0 the engine gives the viewer no parent window.
    owner = m_HHShowOnTop ? hWnd : 0;
    return true;
}

void HTMLHelp::HHDisplayContents(WindowHandle hWnd)
{
    QString target;
    WindowHandle owner = 0;
    if (prepareDisplay(hWnd, target, owner))
        m_HHWndHandle = m_engine.displayContents(owner, target);
}

void HTMLHelp::HHDisplayIndex(WindowHandle hWnd)
{
    QString target;
    WindowHandle owner = 0;
    if (prepareDisplay(hWnd, target, owner))
        m_HHWndHandle = m_engine.displayIndex(owner, target);
}

void HTMLHelp::HHDisplayTopicID(WindowHandle hWnd)
{
    QString target;
    WindowHandle owner = 0;
    // An id the file doesn't map makes the engine return 0, which is stored even while a viewer
    // from an earlier call is open.
    if (prepareDisplay(hWnd, target, owner))
        m_HHWndHandle = m_engine.displayContext(owner, target, m_HHTopicID);
}

void HTMLHelp::HHDisplayTopicURL(WindowHandle hWnd)
{
    QString target;
    WindowHandle owner = 0;
    // With an empty `m_HHTopicURL` the engine opens the file's default topic.
    if (prepareDisplay(hWnd, target, owner))
        m_HHWndHandle = m_engine.displayTopic(owner, target, m_HHTopicURL);
}

void HTMLHelp::HHDisplaySearch(WindowHandle hWnd)
{
    QString target;
    WindowHandle owner = 0;
    if (prepareDisplay(hWnd, target, owner))
        m_HHWndHandle = m_engine.displaySearch(owner, target);
}

LinkLookup HTMLHelp::linkLookup(const QString& names) const
{
    // The values are matched to the fields of `LinkLookup` by position: names, default topic,
    // message text, message title, window. Swapping two of the texts would still compile.
    return {names, m_HHDefaultURL, m_HHMsgText, m_HHMsgTitle, m_HHWindow.trimmed()};
}

void HTMLHelp::HHDisplayKeyword(WindowHandle hWnd)
{
    QString target;
    WindowHandle owner = 0;
    if (!prepareDisplay(hWnd, target, owner))
        return;
    // The file opens in its standard window first; the lookup then goes to the window type.
    m_HHWndHandle = m_engine.displayTopic(owner, m_CHMFile);
    // A result of 0 is not stored, so the handle of the window opened above remains when the
    // lookup finds nothing to show.
    if (const WindowHandle found = m_engine.keywordLookup(owner, m_CHMFile, linkLookup(m_HHKeyword)))
        m_HHWndHandle = found;
}

void HTMLHelp::HHDisplayALink(WindowHandle hWnd)
{
    QString target;
    WindowHandle owner = 0;
    // The window type travels inside the lookup, which is why the plain file name is passed here.
    // Unlike the keyword display, no window is opened beforehand.
    if (prepareDisplay(hWnd, target, owner))
        m_HHWndHandle = m_engine.alinkLookup(owner, m_CHMFile, linkLookup(m_HHALink));
}

void HTMLHelp::HHClose()
{
    m_engine.closeAll();
}

PopupStyle HTMLHelp::popupStyle() const
{
    PopupStyle style;
    // The flag switches both colours together; a custom text colour is never paired with a
    // standard background.
    style.textColor = fromColorRef(m_HHPopupCustomColors ? m_HHPopupCustomTextColor : m_HHPopupTextColor);
    style.backColor = fromColorRef(m_HHPopupCustomColors ? m_HHPopupCustomBackColor : m_HHPopupBackColor);
    // Text in its background's colour (both still 0 when never set) could not be read.
    if (style.textColor == style.backColor) {
        style.textColor = QToolTip::palette().color(QPalette::ToolTipText);
        style.backColor = QToolTip::palette().color(QPalette::ToolTipBase);
    }
    style.font.setFamily(m_HHPopupTextFont.isEmpty() ? QStringLiteral("Arial") : m_HHPopupTextFont);
    // `toInt` yields 0 for an empty or non-numeric text, so "", "abc" and "-3" all end up as 10
    // points, while " 12 " gives 12.
    const int size = m_HHPopupTextSize.trimmed().toInt();
    style.font.setPointSize(size > 0 ? size : 10);
    style.font.setBold(m_HHPopupTextBold);
    style.font.setItalic(m_HHPopupTextItalic);
    style.font.setUnderline(m_HHPopupTextUnderline);
    style.at = QCursor::pos();
    return style;
}

// Makes the look last for one popup. The four colours become equal, so the next popup takes the
// tooltip colours unless new ones are set. The popup's type, source and `m_HHPopupCustomColors`
// keep their values.
void HTMLHelp::resetPopupLook()
{
    m_HHPopupTextColor = m_HHPopupBackColor = m_HHPopupCustomTextColor = m_HHPopupCustomBackColor = 0;
    m_HHPopupTextFont = QStringLiteral("Arial");
    m_HHPopupTextSize = QStringLiteral("10");
    m_HHPopupTextBold = m_HHPopupTextItalic = m_HHPopupTextUnderline = false;
}

void HTMLHelp::HHDisplayPopup(WindowHandle hWnd)
{
    switch (m_HHPopupType) {
    case 1:
        // The checks run left to right and stop at the first failure. The popup file is a path
        // inside the help file, so the target reads like "/help/Library.chm::/Library.txt".
        if (IsChmFile(m_CHMFile) && EnsureFileExists(m_CHMFile) && IsTxtPopupFile(m_HHPopupFile))
            m_engine.displayPopup(hWnd, m_CHMFile + QStringLiteral("::/") + m_HHPopupFile, {}, m_HHPopupID,
                                  popupStyle());
        break;
    case 4:
        if (!m_HHPopupText.isEmpty())
            m_engine.displayPopup(hWnd, {}, m_HHPopupText, 0, popupStyle());
        break;
    default: // 2, the program's string resources, of which this program has none
        return;
    }
    // Reached for types 1 and 4 even when a check failed or the text was empty; other types return
    // earlier and keep the look.
    resetPopupLook();
}

void HTMLHelp::HHInvokeWhatsThisHelp(WindowHandle)
{
    QWhatsThis::enterWhatsThisMode();
}

void HTMLHelp::HHDeleteJumpURLSysMenu(WindowHandle) {}

QString HTMLHelp::HHSetHelpFile(std::int16_t n) const
{
    switch (n) {
    case 1: return runtime::rt().programFolder() + QStringLiteral("/Library.chm");
    case 2: return QStringLiteral("Library.txt");
    default: return {};
    }
}

WindowHandle HTMLHelp::HHWndHandle()
{
    if (m_HHWndHandle == 0)
        ShowWarningBox(QStringLiteral("No HTML Help window handle to retrieve."));
    return m_HHWndHandle;
}

} // namespace help
