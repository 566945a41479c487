/*
 * Checks the compiled help file and the window that shows it. The file tests read the archive
 * directly: its title, contents, index, context numbers and the raw tables behind them. The window
 * tests build a viewer on the same file, call its handlers as the widgets would, and compare the
 * current topic, which is a path inside the archive with a leading slash. Contents, index, search
 * and links must all end in that one topic.
 */
#include "HelpFixture.h"

#include "HelpBrowser.h"
#include "HelpFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QtEndian>
#include <QListWidget>
#include <QScreen>
#include <QTreeWidget>

namespace {

std::shared_ptr<const help::HelpFile> compiledFile()
{
    return std::make_shared<const help::HelpFile>(QStringLiteral(BRINDOVA_HELP_FILE));
}

QTreeWidgetItem* findItem(QTreeWidget* tree, const QString& name)
{
    // The recursive flag is needed to reach entries below the top level. Of several entries with
    // the same name the first one found is returned.
    const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

TEST(HelpFileTest, ContextMapNamesThePageAsItStandsInsideTheFile)
{
    const auto file = compiledFile();
    // A missing table becomes an empty array, so the test stops at the size check below instead of
    // throwing.
    const QByteArray ivb = file->read("/#IVB").value_or(QByteArray());
    const QByteArray strings = file->read("/#STRINGS").value_or(QByteArray());
    // Four bytes of count plus one pair of two four-byte numbers make 12.
    ASSERT_EQ(ivb.size(), 12); // a byte count, then one context number with its offset into #STRINGS
    EXPECT_EQ(qFromLittleEndian<quint32>(ivb.constData() + 4), 2000u);
    const qsizetype offset = qFromLittleEndian<quint32>(ivb.constData() + 8);
    // Must hold before the offset is used as a pointer into the strings.
    ASSERT_LT(offset, strings.size());
    // The strings lie one after another, each closed by a zero byte, so building an array from the
    // pointer takes just this one. The name is stored without the leading slash that
    // topicForContext puts in front.
    EXPECT_EQ(QByteArray(strings.constData() + offset), "licence.htm");

    // Nowhere in the file, compressed or not, is the folder it was built in.
    QFile bytes(QStringLiteral(BRINDOVA_HELP_FILE));
    ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
    const QByteArray whole = bytes.readAll();
    EXPECT_FALSE(whole.contains(QFileInfo(bytes).absolutePath().toUtf8()));
    EXPECT_FALSE(whole.contains("/src/help/pages"));
}

TEST(HelpFileTest, CompiledFileCarriesTitleDefaultTopicContentsAndContextMap)
{
    const auto file = compiledFile();
    EXPECT_EQ(file->title(), "Brindova Help");
    EXPECT_EQ(file->defaultTopic(), "/intro.htm");
    EXPECT_EQ(file->topicForContext(2000).value_or(""), "/licence.htm");
    EXPECT_FALSE(file->topicForContext(2001));
    // Stops the test here, because back() on an empty list is undefined.
    ASSERT_FALSE(file->contents().empty());
    EXPECT_EQ(file->contents().back().name, "License Agreement");
    // Every entry of the contents and the index opens a page that is in the file.
    const auto check = [&](const auto& self, const std::vector<help::SitemapEntry>& entries) -> void {
        for (const auto& entry : entries) {
            SCOPED_TRACE(entry.name.toStdString());
            EXPECT_TRUE(file->read(file->archivePath(entry.local)).has_value());
            self(self, entry.children);
        }
    };
    check(check, file->contents());
    check(check, file->index());
}

TEST(HelpFileTest, AFileThatIsNoHelpFileIsRefused)
{
    const QString path = testsupport::writeTempFile("fake.chm", "not a compiled help file");
    // The name ends in .chm, so it is the content that gets the file refused.
    EXPECT_THROW(help::HelpFile{path}, std::runtime_error);
}

TEST(HelpViewerTest, ContentsIndexAndSearchOpenTheirPages)
{
    help::HelpViewer viewer(compiledFile());
    viewer.showContents();
    QTreeWidgetItem* journal = findItem(viewer.treeContents, "Journal and offsets");
    ASSERT_NE(journal, nullptr);
    viewer.treeContents_ItemActivated(journal);
    EXPECT_EQ(viewer.currentTopic(), "/journal.htm");

    viewer.showIndex();
    // Typing alone selects the first matching keyword; no key or button has to follow.
    viewer.tbIndexKeyword->setText("rat");
    ASSERT_NE(viewer.lstIndex->currentItem(), nullptr);
    EXPECT_EQ(viewer.lstIndex->currentItem()->text(), "rating equations");
    viewer.lstIndex_ItemActivated(viewer.lstIndex->currentItem());
    EXPECT_EQ(viewer.currentTopic(), "/ratings.htm");

    viewer.showSearch();
    // The words differ in case from the page, and the one result is listed by its title, not by
    // its file name.
    viewer.tbSearch->setText("WARRANTY agreement");
    viewer.cmdSearch_Click();
    ASSERT_EQ(viewer.lstSearchResults->count(), 1);
    EXPECT_EQ(viewer.lstSearchResults->item(0)->text(), "License Agreement");
    viewer.lstSearchResults_ItemActivated(viewer.lstSearchResults->item(0));
    EXPECT_EQ(viewer.currentTopic(), "/licence.htm");
}

TEST(HelpViewerTest, LinksBetweenPagesResolveInsideTheFile)
{
    help::HelpViewer viewer(compiledFile());
    viewer.showContents();
    ASSERT_EQ(viewer.currentTopic(), "/intro.htm");
    // Does what a click on a relative link does: the target is resolved against the page shown, so
    // the address stays inside the help file.
    viewer.browser->setSource(viewer.browser->source().resolved(QUrl("projects.htm")));
    EXPECT_EQ(viewer.currentTopic(), "/projects.htm");
    EXPECT_TRUE(viewer.browser->toPlainText().startsWith("Projects"));
}

TEST(HelpViewerTest, AnOpenHelpWindowDoesNotKeepTheProgramRunning)
{
    help::HelpViewer viewer(compiledFile());
    // Qt ends the program when the last window with this attribute closes. Without it, a help
    // window left open does not count.
    EXPECT_FALSE(viewer.testAttribute(Qt::WA_QuitOnClose));
}

TEST(HelpViewerTest, TheContentsMarkThePageShownHoweverItWasReached)
{
    help::HelpViewer viewer(compiledFile());
    viewer.showTopic("/licence.htm"); // as the License Agreement command opens it, by its topic number
    ASSERT_NE(viewer.treeContents->currentItem(), nullptr);
    EXPECT_EQ(viewer.treeContents->currentItem()->text(0), "License Agreement");

    viewer.showIndex();
    viewer.tbIndexKeyword->setText("rat");
    viewer.lstIndex_ItemActivated(viewer.lstIndex->currentItem());
    ASSERT_NE(viewer.treeContents->currentItem(), nullptr);
    // Compared by the page path kept with the entry, since a keyword and a contents entry may name
    // the same page differently.
    EXPECT_EQ(viewer.treeContents->currentItem()->data(0, Qt::UserRole).toString(), "/ratings.htm");
}

TEST(HelpViewerTest, TheWindowFitsOnTheScreenItOpensOn)
{
    help::HelpViewer viewer(compiledFile());
    ASSERT_NE(viewer.screen(), nullptr);
    // The available area leaves out space taken by task bars and the like, so the window must be
    // smaller than what is really free.
    const QSize room = viewer.screen()->availableGeometry().size();
    EXPECT_LT(viewer.width(), room.width());
    EXPECT_LT(viewer.height(), room.height());
}
