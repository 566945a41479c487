/*
 * Opens help files, finds topics in them and shows these in viewer windows or a single popup. The
 * window displays parse the target, get a viewer from `viewerFor`, choose its page or tab and end
 * in `present`, which returns the window id; 0 means nothing was shown. `m_viewers` holds one
 * entry per file and window type, and an entry can be null, so its users test it first. Both link
 * lookups gather topic paths in their own way and meet in `lookupResult`.
 */
#include "HelpEngine.h"

#include "HelpFile.h"
#include "HelpTarget.h"
#include "HelpViewer.h"

#include "Runtime.h"

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QWindow>

#include <exception>

namespace help {

namespace {

// `QWidget::find` gives null for an id that belongs to no widget of this program, which then
// counts as having no owner.
QWidget* ownerWidget(WindowHandle owner)
{
    return owner ? QWidget::find(owner) : nullptr;
}

// " print; ;setup" gives "print" and "setup"; blank parts are dropped.
QStringList splitNames(const QString& names)
{
    QStringList list;
    for (const QString& name : names.split(u';', Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty())
            list.append(name.trimmed());
    return list;
}

// Walks the tree depth first, a parent before its children. The order matters because
// `lookupResult` shows the first topic found. An entry without a page is passed over, but its
// children are still searched.
void collectKeywordTopics(const std::vector<SitemapEntry>& entries, const QStringList& names,
                          const HelpFile& file, QStringList& found)
{
    for (const SitemapEntry& entry : entries) {
        if (!entry.local.isEmpty() && names.contains(entry.name.trimmed(), Qt::CaseInsensitive))
            found.append(file.archivePath(entry.local));
        collectKeywordTopics(entry.children, names, file, found);
    }
}

QStringList alinkTopics(const HelpFile& file, const QStringList& names)
{
    // Static, so the pattern is compiled once. It expects the name before the value, both in
    // double quotes.
    static const QRegularExpression param(
        QStringLiteral(R"re(<param\s+name\s*=\s*"ALink Name"\s+value\s*=\s*"([^"]*)")re"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const QString& path : file.topicPaths()) {
        // Every topic page is read on each lookup. One that can't be read counts as empty and
        // matches nothing.
        const QString html = QString::fromUtf8(file.read(path).value_or(QByteArray()));
        for (auto it = param.globalMatch(html); it.hasNext();) {
            const QStringList links = splitNames(it.next().captured(1));
            if (std::any_of(links.begin(), links.end(),
                            [&](const QString& link) { return names.contains(link, Qt::CaseInsensitive); })) {
                found.append(path);
                // One match is enough; going on could list the same page twice.
                break;
            }
        }
    }
    return found;
}

} // namespace

HelpEngine::HelpEngine() = default;

HelpEngine::~HelpEngine()
{
    closeAll();
}

// Reuses the file of an open viewer, whatever its window type, so that a file already shown isn't
// opened again. A file that can't be opened gives null instead of an exception, which callers turn
// into 0.
std::shared_ptr<const HelpFile> HelpEngine::loadFile(const QString& file)
{
    const QString canonical = QFileInfo(file).absoluteFilePath();
    for (const auto& [key, viewer] : m_viewers)
        if (viewer && QFileInfo(viewer->file().path()).absoluteFilePath() == canonical)
            return viewer->sharedFile();
    try {
        return std::make_shared<const HelpFile>(canonical);
    } catch (const std::exception&) {
        return nullptr;
    }
}

HelpViewer* HelpEngine::viewerFor(WindowHandle owner, const QString& file, const QString& window)
{
    // The window type is matched without regard to case, the path with it:
    // "/help/Library.chm>main".
    const QString key = QFileInfo(file).absoluteFilePath() + u'>' + window.toLower();
    // The lookup adds an empty entry for a new key, and that entry stays if loading fails below.
    HelpViewer* viewer = m_viewers[key].data();
    if (!viewer) {
        auto loaded = loadFile(file);
        if (!loaded)
            return nullptr;
        viewer = new HelpViewer(std::move(loaded), ownerWidget(owner));
        m_viewers[key] = viewer;
    } else if (QWidget* wanted = ownerWidget(owner); wanted != viewer->parentWidget()) {
        // `setParent` hides the window, so this runs only when the owner has changed, and
        // `present` shows it again. `Qt::Window` keeps it a window of its own instead of a child
        // area inside the owner.
        viewer->setParent(wanted, Qt::Window);
    }
    return viewer;
}

WindowHandle HelpEngine::present(HelpViewer* viewer)
{
    // Accepting null here lets `displayTab` pass on a failed `viewerFor` without a check of its
    // own.
    if (!viewer)
        return 0;
    // Has to come first: `windowHandle` below is null until the native window has been created.
    viewer->show();
    // Help stays usable over a modal report window, as the help engine's windows always were: a window
    // that stands above the open modal one is not blocked by it. The link goes when that window closes.
    if (!viewer->parentWidget()) {
        QWidget* modal = QApplication::activeModalWidget();
        viewer->windowHandle()->setTransientParent(modal && modal != viewer ? modal->windowHandle() : nullptr);
    }
    viewer->raise();
    viewer->activateWindow();
    return viewer->winId();
}

WindowHandle HelpEngine::displayTopic(WindowHandle owner, const QString& target, const QString& topic)
{
    const HelpTarget parsed = HelpTarget::parse(target);
    HelpViewer* viewer = viewerFor(owner, parsed.file, parsed.window);
    if (!viewer)
        return 0;
    // A page named in the target takes precedence over the `topic` argument.
    const QString asked = parsed.innerPath.isEmpty() ? topic : parsed.innerPath;
    const QString page = asked.isEmpty() ? viewer->file().defaultTopic() : viewer->file().archivePath(asked);
    // For a missing page a visible viewer keeps its current page and its id is returned. A viewer
    // just created stays hidden, and the result is 0.
    if (!page.isEmpty() && !viewer->file().read(page))
        return viewer->isVisible() ? viewer->winId() : 0;
    if (!page.isEmpty())
        viewer->showTopic(page);
    return present(viewer);
}

// Takes the viewer's method as a pointer, so that contents, index and search share one path.
WindowHandle HelpEngine::displayTab(WindowHandle owner, const QString& target, void (HelpViewer::*showTab)())
{
    const HelpTarget parsed = HelpTarget::parse(target);
    HelpViewer* viewer = viewerFor(owner, parsed.file, parsed.window);
    if (viewer)
        (viewer->*showTab)();
    return present(viewer);
}

WindowHandle HelpEngine::displayContents(WindowHandle owner, const QString& target)
{
    return displayTab(owner, target, &HelpViewer::showContents);
}

WindowHandle HelpEngine::displayIndex(WindowHandle owner, const QString& target)
{
    return displayTab(owner, target, &HelpViewer::showIndex);
}

WindowHandle HelpEngine::displaySearch(WindowHandle owner, const QString& target)
{
    return displayTab(owner, target, &HelpViewer::showSearch);
}

WindowHandle HelpEngine::displayContext(WindowHandle owner, const QString& target, std::int32_t id)
{
    const HelpTarget parsed = HelpTarget::parse(target);
    auto file = loadFile(parsed.file);
    // The id is resolved before `viewerFor` is called, so an unknown one neither creates a window
    // nor changes an open one.
    const auto topic = file ? file->topicForContext(id) : std::nullopt;
    if (!topic)
        return 0;
    HelpViewer* viewer = viewerFor(owner, parsed.file, parsed.window);
    if (!viewer)
        return 0;
    viewer->showTopic(*topic);
    return present(viewer);
}

WindowHandle HelpEngine::keywordLookup(WindowHandle owner, const QString& target, const LinkLookup& lookup)
{
    const QString file = HelpTarget::parse(target).file;
    auto loaded = loadFile(file);
    if (!loaded)
        return 0;
    QStringList found;
    collectKeywordTopics(loaded->index(), splitNames(lookup.names), *loaded, found);
    return lookupResult(owner, file, lookup, found, true);
}

WindowHandle HelpEngine::alinkLookup(WindowHandle owner, const QString& target, const LinkLookup& lookup)
{
    const QString file = HelpTarget::parse(target).file;
    auto loaded = loadFile(file);
    if (!loaded)
        return 0;
    return lookupResult(owner, file, lookup, alinkTopics(*loaded, splitNames(lookup.names)), false);
}

WindowHandle HelpEngine::lookupResult(WindowHandle owner, const QString& file, const LinkLookup& lookup,
                                      const QStringList& found, bool keyword)
{
    // The message stands in for a window only when there is neither a match nor a default topic;
    // with an empty message text the lookup ends silently.
    if (found.isEmpty() && lookup.defaultTopic.isEmpty()) {
        if (!lookup.msgText.isEmpty())
            runtime::rt().msgBox(lookup.msgText, runtime::Buttons::OK, runtime::Icon::Information, lookup.msgTitle);
        return 0;
    }
    HelpViewer* viewer = viewerFor(owner, file, lookup.window);
    if (!viewer)
        return 0;
    // Of several names the first is shown as the keyword: "print;setup" gives "print", even when
    // only "setup" matched.
    if (keyword && !found.isEmpty())
        viewer->showKeyword(splitNames(lookup.names).value(0));
    // The first match wins over the default topic, and further matches are not offered.
    viewer->showTopic(found.isEmpty() ? viewer->file().archivePath(lookup.defaultTopic) : found.first());
    return present(viewer);
}

WindowHandle HelpEngine::displayPopup(WindowHandle owner, const QString& target, const QString& text,
                                      std::int32_t id, const PopupStyle& style)
{
    QString shown = text;
    const HelpTarget parsed = HelpTarget::parse(target);
    // A page in the target replaces `text`; without one, `text` is shown as given. If the file,
    // the page or the id's text can't be had, the result is empty.
    if (!parsed.innerPath.isEmpty()) {
        auto file = loadFile(parsed.file);
        const auto bytes = file ? file->read(file->archivePath(parsed.innerPath)) : std::nullopt;
        shown = bytes ? popupTopicText(*bytes, id) : QString();
    }
    // Leaves before the old popup is closed, so a request with nothing to show doesn't take away
    // the one on screen.
    if (shown.isEmpty())
        return 0;
    if (m_popup)
        m_popup->close();
    m_popup = new TextPopup(shown, style, ownerWidget(owner));
    m_popup->show();
    return m_popup->winId();
}

// Deletes the windows at once instead of merely closing them, so none is left when the destructor,
// which also calls this, goes on to destroy the members.
void HelpEngine::closeAll()
{
    for (auto& [key, viewer] : m_viewers)
        if (viewer)
            delete viewer.data();
    m_viewers.clear();
    if (m_popup)
        delete m_popup.data();
}

// Lists hidden viewers too, since it tests that they exist and not that they are visible.
std::vector<HelpViewer*> HelpEngine::viewers() const
{
    std::vector<HelpViewer*> open;
    for (const auto& [key, viewer] : m_viewers)
        if (viewer)
            open.push_back(viewer.data());
    return open;
}

} // namespace help
