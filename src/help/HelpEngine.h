#pragma once

#include "TextPopup.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>

namespace help {

class HelpFile;
class HelpViewer;

/// A window handle: a window's id (QWidget::winId()); 0 means none.
using WindowHandle = WId;

/// A keyword or associative-link lookup and what to do when it finds nothing.
struct LinkLookup {
    QString names;        ///< the names sought, separated by ";"
    QString defaultTopic; ///< shown when nothing is found; empty for none
    QString msgText;      ///< else this message is shown, when not empty
    QString msgTitle;
    QString window;       ///< window type of the help file; empty for the standard window
};

/// The help engine: opens the program's help files in viewer windows and closes them. One viewer
/// serves one help file and window type; a later call for the same file reuses and raises it.
/// A call that cannot be served (a file that is not a readable help file, a topic or context
/// number the file lacks) shows nothing and returns 0. The engine closes its windows when destroyed.
class HelpEngine {
public:
    HelpEngine();
    ~HelpEngine();
    HelpEngine(const HelpEngine&) = delete;
    HelpEngine& operator=(const HelpEngine&) = delete;

    /// Shows a topic: the target's "::/page" part, else `topic`, else the file's default topic.
    WindowHandle displayTopic(WindowHandle owner, const QString& target, const QString& topic = {});
    WindowHandle displayContents(WindowHandle owner, const QString& target);
    WindowHandle displayIndex(WindowHandle owner, const QString& target);
    WindowHandle displaySearch(WindowHandle owner, const QString& target);
    /// Shows the topic that the project maps to a context number.
    WindowHandle displayContext(WindowHandle owner, const QString& target, std::int32_t id);
    /// Looks the names up among the index keywords (any level, without regard to case).
    WindowHandle keywordLookup(WindowHandle owner, const QString& target, const LinkLookup& lookup);
    /// Looks the names up among the "ALink Name" parameters of the topic pages.
    WindowHandle alinkLookup(WindowHandle owner, const QString& target, const LinkLookup& lookup);
    /// Shows a text popup: `text`, or when `target` names a text file inside a help file
    /// ("file.chm::/popups.txt") its topic `id`. Nothing for an empty text.
    WindowHandle displayPopup(WindowHandle owner, const QString& target, const QString& text, std::int32_t id,
                              const PopupStyle& style);
    /// Closes every viewer and popup.
    void closeAll();

    /// The viewers open now, ordered by file and window type.
    std::vector<HelpViewer*> viewers() const;
    /// The text popup open now, or none.
    TextPopup* popup() const { return m_popup.data(); }

private:
    /// The open viewer of the file and window type, else a new one; none when the file cannot be read.
    HelpViewer* viewerFor(WindowHandle owner, const QString& file, const QString& window);
    WindowHandle present(HelpViewer* viewer);
    /// Opens the target's viewer on one of its navigation tabs.
    WindowHandle displayTab(WindowHandle owner, const QString& target, void (HelpViewer::*showTab)());
    WindowHandle lookupResult(WindowHandle owner, const QString& file, const LinkLookup& lookup,
                              const QStringList& found, bool keyword);
    std::shared_ptr<const HelpFile> loadFile(const QString& file);

    std::map<QString, QPointer<HelpViewer>> m_viewers;
    QPointer<TextPopup> m_popup;
};

} // namespace help
