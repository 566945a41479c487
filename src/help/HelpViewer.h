#pragma once

#include <QWidget>

#include <memory>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

namespace help {

class HelpBrowser;
class HelpFile;

/// The help window: contents, index and search beside the topic pages of one help file.
/// It is a top-level window of its own (never modal) and deletes itself when closed.
class HelpViewer : public QWidget {
    Q_OBJECT

public:
    explicit HelpViewer(std::shared_ptr<const HelpFile> file, QWidget* owner = nullptr);

    /// Shows the contents, and the default topic when no page is shown yet.
    void showContents();
    /// Shows the index, and the default topic when no page is shown yet.
    void showIndex();
    /// Shows the full-text search, and the default topic when no page is shown yet.
    void showSearch();
    /// Shows a page of the help file, given by its archive path ("/licence.htm").
    void showTopic(const QString& archivePath);
    /// Shows the index with the keyword typed into its box.
    void showKeyword(const QString& keyword);
    /// The archive path of the page shown; empty when none.
    QString currentTopic() const;
    const HelpFile& file() const { return *m_file; }
    std::shared_ptr<const HelpFile> sharedFile() const { return m_file; }

    QTabWidget* tabNavigation;
    QTreeWidget* treeContents;
    QLineEdit* tbIndexKeyword;
    QListWidget* lstIndex;
    QLineEdit* tbSearch;
    QPushButton* cmdSearch;
    QListWidget* lstSearchResults;
    HelpBrowser* browser;

public slots:
    void treeContents_ItemActivated(QTreeWidgetItem* item);
    void tbIndexKeyword_Change();
    void lstIndex_ItemActivated(QListWidgetItem* item);
    /// Lists the topics whose text holds the search words, without regard to case.
    void cmdSearch_Click();
    void lstSearchResults_ItemActivated(QListWidgetItem* item);

private:
    void markTopicInContents(const QUrl& shown);
    void fillContents();
    void fillIndex();
    void showDefaultIfEmpty();

    std::shared_ptr<const HelpFile> m_file;
};

} // namespace help
