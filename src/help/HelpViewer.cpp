/*
 * Builds the help window and links its three navigation tabs to the page browser. The constructor
 * fills the contents tree and the index list from the help file, while the search list is filled
 * by each search. Items carry the archive path they open, and picking one passes that path to
 * showTopic, which sets the browser's source. The browser's sourceChanged signal then comes back
 * to mark the page in the tree.
 */
#include "HelpViewer.h"

#include "HelpBrowser.h"
#include "HelpFile.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace help {

namespace {

// The item data that holds the archive path to open. It is empty for a heading, and the activation
// slots then do nothing.
constexpr int PathRole = Qt::UserRole;

// Returns the widget with its own type, so that it can be created, named and assigned in one
// expression.
template <typename T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Goes down the entries depth first: a null parent puts an item at the top of the tree, and the
// item is then the parent for the entry's children.
void addContents(const std::vector<SitemapEntry>& entries, QTreeWidgetItem* parent, QTreeWidget* tree,
                 const HelpFile& file)
{
    for (const SitemapEntry& entry : entries) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, entry.name);
        item->setData(0, PathRole, file.archivePath(entry.local));
        addContents(entry.children, item, tree, file);
    }
}

// Sub-entries are shown indented under their keyword, as an index reads on paper.
void addIndex(const std::vector<SitemapEntry>& entries, int depth, QListWidget* list, const HelpFile& file)
{
    for (const SitemapEntry& entry : entries) {
        // Four blanks for each level, so depth 2 gives eight. tbIndexKeyword_Change trims them off
        // again before it compares.
        auto* item = new QListWidgetItem(QString(depth * 4, u' ') + entry.name, list);
        item->setData(PathRole, file.archivePath(entry.local));
        addIndex(entry.children, depth + 1, list, file);
    }
}

// A small screen gets a window that fits on it with its frame, which is known only once shown.
void fitOnScreen(QWidget& window, QSize wanted)
{
    const QScreen* screen = window.screen();
    const QSize frameAllowance(16, 48);
    // With 800 by 600 available, a wanted size of 820 by 560 becomes 784 by 552.
    window.resize(screen ? wanted.boundedTo(screen->availableGeometry().size() - frameAllowance) : wanted);
}

// Converting the title through a fragment turns entities into characters. A missing or blank title
// gives the fallback.
QString pageTitle(const QString& html, const QString& fallback)
{
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const auto match = title.match(html);
    const QString text = match.hasMatch() ? QTextDocumentFragment::fromHtml(match.captured(1)).toPlainText().trimmed()
                                          : QString();
    return text.isEmpty() ? fallback : text;
}

} // namespace

// The body reads m_file, since `file` has been moved from.
HelpViewer::HelpViewer(std::shared_ptr<const HelpFile> file, QWidget* owner)
    : QWidget(owner, Qt::Window), m_file(std::move(file))
{
    setObjectName(QStringLiteral("HelpViewer"));
    // The engine keeps its viewers in QPointer, which becomes null when the window deletes itself.
    setAttribute(Qt::WA_DeleteOnClose);
    // An open help window must not keep the program running once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(m_file->title().isEmpty() ? QFileInfo(m_file->path()).completeBaseName() : m_file->title());
    fitOnScreen(*this, QSize(820, 560));

    // The tabs must be added in the order contents, index, search, because showContents, showIndex
    // and showSearch select them by the numbers 0, 1 and 2.
    tabNavigation = named(new QTabWidget, "tabNavigation");
    treeContents = named(new QTreeWidget, "treeContents");
    treeContents->header()->hide();
    tabNavigation->addTab(treeContents, tr("Contents"));

    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    tbIndexKeyword = named(new QLineEdit, "tbIndexKeyword");
    tbIndexKeyword->setPlaceholderText(tr("Type the keyword to find"));
    lstIndex = named(new QListWidget, "lstIndex");
    indexLayout->addWidget(tbIndexKeyword);
    indexLayout->addWidget(lstIndex);
    tabNavigation->addTab(indexPage, tr("Index"));

    auto* searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    tbSearch = named(new QLineEdit, "tbSearch");
    tbSearch->setPlaceholderText(tr("Type the words to search for"));
    cmdSearch = named(new QPushButton(tr("List Topics")), "cmdSearch");
    lstSearchResults = named(new QListWidget, "lstSearchResults");
    searchLayout->addWidget(tbSearch);
    searchLayout->addWidget(cmdSearch);
    searchLayout->addWidget(lstSearchResults);
    tabNavigation->addTab(searchPage, tr("Search"));

    browser = named(new HelpBrowser(*m_file), "browser");
    auto* splitter = new QSplitter;
    splitter->addWidget(tabNavigation);
    splitter->addWidget(browser);
    // Extra width goes to the page, not to the navigation tabs.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 580});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    connect(treeContents, &QTreeWidget::itemActivated, this, &HelpViewer::treeContents_ItemActivated);
    // Together with itemActivated this opens a topic on a single click as well as from the
    // keyboard.
    connect(treeContents, &QTreeWidget::itemClicked, this, &HelpViewer::treeContents_ItemActivated);
    connect(tbIndexKeyword, &QLineEdit::textChanged, this, &HelpViewer::tbIndexKeyword_Change);
    // Enter opens the row that typing has selected; with no current row the slot gets null and
    // does nothing.
    connect(tbIndexKeyword, &QLineEdit::returnPressed, this, [this] { lstIndex_ItemActivated(lstIndex->currentItem()); });
    connect(lstIndex, &QListWidget::itemActivated, this, &HelpViewer::lstIndex_ItemActivated);
    connect(cmdSearch, &QPushButton::clicked, this, &HelpViewer::cmdSearch_Click);
    connect(tbSearch, &QLineEdit::returnPressed, this, &HelpViewer::cmdSearch_Click);
    connect(lstSearchResults, &QListWidget::itemActivated, this, &HelpViewer::lstSearchResults_ItemActivated);
    connect(browser, &QTextBrowser::sourceChanged, this, &HelpViewer::markTopicInContents);

    fillContents();
    fillIndex();
}

void HelpViewer::fillContents()
{
    addContents(m_file->contents(), nullptr, treeContents, *m_file);
    // Expands only items that exist already, so it has to follow the filling.
    treeContents->expandAll();
}

void HelpViewer::fillIndex()
{
    addIndex(m_file->index(), 0, lstIndex, *m_file);
}

void HelpViewer::showDefaultIfEmpty()
{
    // A page already shown stays when the tab changes. Without a default topic the browser stays
    // empty.
    if (currentTopic().isEmpty() && !m_file->defaultTopic().isEmpty())
        showTopic(m_file->defaultTopic());
}

void HelpViewer::showContents()
{
    tabNavigation->setCurrentIndex(0);
    showDefaultIfEmpty();
}

void HelpViewer::showIndex()
{
    tabNavigation->setCurrentIndex(1);
    tbIndexKeyword->setFocus();
    showDefaultIfEmpty();
}

void HelpViewer::showSearch()
{
    tabNavigation->setCurrentIndex(2);
    tbSearch->setFocus();
    showDefaultIfEmpty();
}

void HelpViewer::showKeyword(const QString& keyword)
{
    showIndex();
    // A changed text emits textChanged, and tbIndexKeyword_Change then selects the first matching
    // row. The keyword's own topic is not opened.
    tbIndexKeyword->setText(keyword);
}

void HelpViewer::showTopic(const QString& archivePath)
{
    browser->setSource(HelpBrowser::urlFor(archivePath));
}

QString HelpViewer::currentTopic() const
{
    return browser->source().path();
}

void HelpViewer::treeContents_ItemActivated(QTreeWidgetItem* item)
{
    const QString path = item ? item->data(0, PathRole).toString() : QString();
    if (!path.isEmpty())
        showTopic(path);
}

// However a page was reached (index, search, a link, a topic number), the contents show where it stands.
void HelpViewer::markTopicInContents(const QUrl& shown)
{
    // Called before the browser's own source() changes.
    const QString topic = shown.path();
    // Paths are compared exactly, case included, and a topic listed more than once is marked at
    // its first place.
    for (QTreeWidgetItemIterator it(treeContents); *it; ++it) {
        if ((*it)->data(0, PathRole).toString() == topic) {
            // This emits neither itemActivated nor itemClicked, so marking does not open the topic
            // again.
            treeContents->setCurrentItem(*it);
            treeContents->scrollToItem(*it);
            return;
        }
    }
    // A page that the contents do not list clears the mark, which would otherwise stay on the
    // topic before.
    treeContents->setCurrentItem(nullptr);
}

// Selects the first row that begins with the typed text: "pri" finds "Printing", also as a
// sub-entry. Without a match the selection stays as it was.
void HelpViewer::tbIndexKeyword_Change()
{
    const QString typed = tbIndexKeyword->text().trimmed();
    if (typed.isEmpty())
        return;
    for (int row = 0; row < lstIndex->count(); ++row) {
        QListWidgetItem* item = lstIndex->item(row);
        if (item->text().trimmed().startsWith(typed, Qt::CaseInsensitive)) {
            lstIndex->setCurrentItem(item);
            lstIndex->scrollToItem(item, QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

// Serves the index, Enter in the keyword box and the search results, which all keep the path under
// PathRole.
void HelpViewer::lstIndex_ItemActivated(QListWidgetItem* item)
{
    const QString path = item ? item->data(PathRole).toString() : QString();
    if (!path.isEmpty())
        showTopic(path);
}

void HelpViewer::cmdSearch_Click()
{
    // Cleared before the words are checked, so a blank search empties the list.
    lstSearchResults->clear();
    // Each word is sought by itself: "print label" finds pages that hold both, in any order and
    // also inside longer words.
    const QStringList words = tbSearch->text().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    for (const QString& path : m_file->topicPaths()) {
        // A page that cannot be read counts as empty text and so matches no word.
        const QString html = QString::fromUtf8(m_file->read(path).value_or(QByteArray()));
        // Only the visible text is searched, so tag names and attributes give no hits.
        const QString text = QTextDocumentFragment::fromHtml(html).toPlainText();
        const bool all = std::all_of(words.begin(), words.end(),
                                     [&](const QString& w) { return text.contains(w, Qt::CaseInsensitive); });
        if (all) {
            auto* item = new QListWidgetItem(pageTitle(html, path), lstSearchResults);
            item->setData(PathRole, path);
        }
    }
}

void HelpViewer::lstSearchResults_ItemActivated(QListWidgetItem* item)
{
    lstIndex_ItemActivated(item);
}

} // namespace help
