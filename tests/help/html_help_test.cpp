/*
 * Drives the help object, the Help menu on top of it and the viewers they open, and checks what
 * the user would get: a warning, a topic on a tab, a window owner or a popup. Where a help file is
 * needed, withHelpFile puts it in place before properties are set and a display method or menu
 * command runs. Results are read from viewers(object), the windows open for that object, and from
 * rt.messages(), the recorded message boxes. That record grows through a test, so loops look at
 * its last entry or at how much it grew. TextPopupTest needs none of this and calls the text
 * parser directly.
 */
#include "HelpFixture.h"

#include "HelpBrowser.h"
#include "HelpFile.h"
#include "HelpMenu.h"

#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWindow>

namespace {

using Display = void (help::HTMLHelp::*)(help::WindowHandle);

// Pairs a label for SCOPED_TRACE with a pointer to member, so one loop can run the same checks on
// several display methods and a failure still tells which one it was.
struct DisplayCase {
    const char* name;
    Display method;
};

// The length of this table is also the message count expected by the test that walks it: three
// entries, three warnings. A method added here must therefore warn exactly once about a bad file
// name.
const DisplayCase displays[] = {
    {"Contents", &help::HTMLHelp::HHDisplayContents},
    {"Index", &help::HTMLHelp::HHDisplayIndex},
    {"TopicID", &help::HTMLHelp::HHDisplayTopicID},
};

// Uses EXPECT throughout, so a wrong text does not hide a wrong title or icon. It fits warnings
// under the class's fixed title; the keyword test sets a title of its own and compares the fields
// itself. Callers first assert that a record exists, since taking back() or [0] of an empty list
// is undefined.
void expectWarning(const runtime::ScriptedRuntime::MessageRecord& m, const QString& text)
{
    EXPECT_EQ(m.text, text);
    EXPECT_EQ(m.title, "HTML Help Class");
    EXPECT_EQ(m.icon, runtime::Icon::Exclamation);
    EXPECT_EQ(m.buttons, runtime::Buttons::OK);
}

} // namespace

using HTMLHelpTest = HelpFixture;

// The refusal has its own text, different from the one for a missing file, and has to come from
// all three display methods before a viewer is opened.
TEST_F(HTMLHelpTest, DisplayMethodsRefuseANameNotEndingInChm)
{
    const QString name = withHelpFile("brindova.hlp");
    for (const DisplayCase& c : displays) {
        SCOPED_TRACE(c.name);
        help::HTMLHelp object;
        object.CHMFile(name);
        // 2000 is the licence topic, which the help file maps. An unmapped number would open
        // nothing without a word, so with this one the warning can be put down to the file name.
        object.HHTopicID(2000);
        (object.*c.method)(0);
        ASSERT_FALSE(rt.messages().empty());
        expectWarning(rt.messages().back(), name + " is not a valid HTML Help file.");
        EXPECT_TRUE(viewers(object).empty());
    }
    EXPECT_EQ(rt.messages().size(), std::size(displays));
}

// No help file is put in place, so the path the menu builds leads nowhere. The three commands give
// three messages: one failed attempt does not keep the next command from checking and warning
// again.
TEST_F(HTMLHelpTest, EveryHelpCommandWarnsOfAMissingHelpFileAndOpensNothing)
{
    help::HelpMenu menu;
    const QString expected = "The file " + folder.path() + "/brindova.chm does not exist.\n"
                             "Please make sure the correct path and file name have been specified.";
    for (auto command : {reports::HelpCommand::Content, reports::HelpCommand::Index, reports::HelpCommand::License}) {
        menu.show(command);
        ASSERT_FALSE(rt.messages().empty());
        expectWarning(rt.messages().back(), expected);
        EXPECT_TRUE(viewers(menu.HtmlHelpObj()).empty());
    }
    EXPECT_EQ(rt.messages().size(), 3u);
}

// CHMFile() reads back the full path afterwards, not the bare name that was set, and the viewer's
// file has that same path.
TEST_F(HTMLHelpTest, ABareNameIsCompletedWithTheProgramFolder)
{
    const QString path = withHelpFile();
    help::HTMLHelp object;
    object.CHMFile("brindova.chm");
    object.HHDisplayContents(0);
    EXPECT_EQ(object.CHMFile(), path);
    EXPECT_TRUE(rt.messages().empty());
    ASSERT_EQ(viewers(object).size(), 1u);
    EXPECT_EQ(viewers(object)[0]->file().path(), path);
}

// The help object is made on first use: hasHtmlHelpObj() is false until the click, which leaves
// the object with topic number 2000 and a viewer on /licence.htm.
TEST_F(HTMLHelpTest, LicenceAgreementOpensTopic2000OfTheCompiledFile)
{
    withHelpFile();
    help::HelpMenu menu;
    EXPECT_FALSE(menu.hasHtmlHelpObj());
    menu.mnuHelpLicense_Click();
    ASSERT_TRUE(menu.hasHtmlHelpObj());
    help::HTMLHelp& object = menu.HtmlHelpObj();
    EXPECT_EQ(object.HHTopicID(), 2000);
    ASSERT_EQ(viewers(object).size(), 1u);
    help::HelpViewer* viewer = viewers(object)[0];
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->currentTopic(), "/licence.htm");
    EXPECT_TRUE(viewer->browser->toPlainText().startsWith("License Agreement"));
    EXPECT_EQ(viewer->windowTitle(), "Brindova Help");
    // With a viewer open the handle is that of its window; without one the same call returns 0 and
    // warns.
    EXPECT_EQ(object.HHWndHandle(), viewer->winId());
    EXPECT_TRUE(rt.messages().empty());
}

TEST_F(HTMLHelpTest, HelpOpenedOverAModalReportWindowStaysUsable)
{
    withHelpFile();
    help::HelpMenu menu;
    // Declared outside the block so that the viewer can be looked at after the report window has
    // been destroyed.
    help::HelpViewer* viewer = nullptr;
    {
        QDialog report;
        report.setModal(true);
        report.show();
        menu.show(reports::HelpCommand::Content);
        ASSERT_EQ(viewers(menu.HtmlHelpObj()).size(), 1u);
        viewer = viewers(menu.HtmlHelpObj())[0];
        // A window that stands above the modal one is not blocked by it.
        EXPECT_EQ(viewer->windowHandle()->transientParent(), report.windowHandle());
    }
    // The end of the block destroyed the report. The viewer must not go with it, nor keep it as
    // its transient parent.
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowHandle()->transientParent(), nullptr);
}

// The second command reuses the viewer of the first: the pointer stays the same and the tab
// changes from 0, contents, to 1, index.
TEST_F(HTMLHelpTest, ContentsAndIndexShareOneViewerOnTheirOwnTabs)
{
    withHelpFile();
    help::HelpMenu menu;
    menu.mnuHelpContent_Click();
    ASSERT_EQ(viewers(menu.HtmlHelpObj()).size(), 1u);
    help::HelpViewer* viewer = viewers(menu.HtmlHelpObj())[0];
    EXPECT_EQ(viewer->tabNavigation->currentIndex(), 0);
    EXPECT_EQ(viewer->currentTopic(), "/intro.htm");
    // A loose lower bound, like the one for the index below: it shows that the tree was filled
    // without tying the test to the exact number of entries.
    EXPECT_GT(viewer->treeContents->topLevelItemCount(), 3);

    menu.mnuHelpIndex_Click();
    ASSERT_EQ(viewers(menu.HtmlHelpObj()).size(), 1u);
    EXPECT_EQ(viewers(menu.HtmlHelpObj())[0], viewer);
    EXPECT_EQ(viewer->tabNavigation->currentIndex(), 1);
    EXPECT_GT(viewer->lstIndex->count(), 10);
}

// An unmapped number is passed over silently, unlike a missing or misnamed help file, which brings
// a warning.
TEST_F(HTMLHelpTest, AContextNumberTheFileDoesNotMapOpensNothingSilently)
{
    withHelpFile();
    help::HTMLHelp object;
    object.CHMFile(help::helpFilePath());
    object.HHTopicID(1234);
    object.HHDisplayTopicID(0);
    EXPECT_TRUE(viewers(object).empty());
    EXPECT_TRUE(rt.messages().empty());
}

TEST_F(HTMLHelpTest, HHCloseClosesEveryViewer)
{
    withHelpFile();
    help::HTMLHelp object;
    object.HHClose(); // none open: nothing to see
    EXPECT_TRUE(rt.messages().empty());

    object.CHMFile(help::helpFilePath());
    object.HHDisplayContents(0);
    // Another window name makes the next display open a viewer of its own, so that there are two
    // to close.
    object.HHWindow("second");
    object.HHDisplayIndex(0);
    ASSERT_EQ(viewers(object).size(), 2u);
    // A QPointer turns null when its object is destroyed, which tells a deleted viewer from one
    // that was hidden or dropped from the list. The test runs no event loop after HHClose, so the
    // viewers have to be gone by the time it returns.
    QPointer<help::HelpViewer> first = viewers(object)[0];
    QPointer<help::HelpViewer> second = viewers(object)[1];

    object.HHClose();
    EXPECT_TRUE(viewers(object).empty());
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(rt.messages().empty());
}

// Closing through the menu goes further than closing the viewers: the help object is released too,
// and hasHtmlHelpObj() is false again. Called before any use, it must not create the object just
// to close it.
TEST_F(HTMLHelpTest, ShutdownClosesHelpAndReleasesTheObject)
{
    withHelpFile();
    help::HelpMenu menu;
    menu.HHClose(); // never used: nothing happens
    EXPECT_FALSE(menu.hasHtmlHelpObj());

    menu.mnuHelpContent_Click();
    QPointer<help::HelpViewer> viewer = viewers(menu.HtmlHelpObj())[0];
    menu.HHClose();
    EXPECT_FALSE(menu.hasHtmlHelpObj());
    EXPECT_TRUE(viewer.isNull());
}

// The caller's handle is passed in both rounds but becomes the viewer's parent only after
// HHShowOnTop(true). A new help object per round keeps the first round's viewer from being reused.
TEST_F(HTMLHelpTest, OwnerIsTheCallersWindowOnlyWhenShownOnTop)
{
    withHelpFile();
    QWidget caller;
    caller.show();
    for (bool onTop : {false, true}) {
        SCOPED_TRACE(onTop);
        help::HTMLHelp object;
        object.CHMFile(help::helpFilePath());
        object.HHShowOnTop(onTop);
        object.HHDisplayContents(caller.winId());
        ASSERT_EQ(viewers(object).size(), 1u);
        EXPECT_EQ(viewers(object)[0]->parentWidget(), onTop ? &caller : nullptr);
    }
}

// Asking for the handle too early has two effects, a return value of 0 and a warning, so code that
// merely polls for a window would bring up message boxes.
TEST_F(HTMLHelpTest, HHWndHandleWarnsWhileNoWindowWasOpened)
{
    help::HTMLHelp object;
    EXPECT_EQ(object.HHWndHandle(), 0u);
    ASSERT_EQ(rt.messages().size(), 1u);
    expectWarning(rt.messages()[0], "No HTML Help window handle to retrieve.");
}

// The lookup falls back in steps: a matching keyword, then the default topic, then the message. An
// empty `topic` in a row means that the last step is expected.
TEST_F(HTMLHelpTest, KeywordLookupShowsTheTopicOrWhatToDoWhenNothingIsFound)
{
    withHelpFile();
    struct Case {
        const char* name;
        QString keyword;
        QString defaultUrl;
        QString message;
        QString topic; // empty: no page
    };
    // The second row shows that names are split at the semicolon and that one without a match is
    // skipped. The third sets both a default topic and a message, and the topic has to win, so
    // "not used" must not appear.
    const Case cases[] = {
        {"found, any case", "Rating Tables", {}, {}, "/ratings.htm"},
        {"second of two names", "nothing;journal", {}, {}, "/journal.htm"},
        {"default topic", "nothing", "graphs.htm", "not used", "/graphs.htm"},
        {"message", "nothing", {}, "No topic found", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages are kept from row to row, so a row is judged by growth: one more when the
        // message is due, none otherwise.
        const auto before = rt.messages().size();
        help::HTMLHelp object;
        object.CHMFile(help::helpFilePath());
        object.HHKeyword(c.keyword);
        object.HHDefaultURL(c.defaultUrl);
        object.HHMsgText(c.message);
        object.HHMsgTitle("Lookup");
        object.HHDisplayKeyword(0);
        ASSERT_EQ(viewers(object).size(), 1u);
        // Without a find the file stays open on its default topic.
        EXPECT_EQ(viewers(object)[0]->currentTopic(), c.topic.isEmpty() ? "/intro.htm" : c.topic);
        if (c.topic.isEmpty()) {
            ASSERT_EQ(rt.messages().size(), before + 1);
            EXPECT_EQ(rt.messages().back().text, c.message);
            EXPECT_EQ(rt.messages().back().title, "Lookup");
        } else {
            EXPECT_EQ(rt.messages().size(), before);
        }
    }
}

TEST_F(HTMLHelpTest, LiteralPopupShowsReadableTextAndResetsTheLook)
{
    help::HTMLHelp object;
    // Type 4 takes its text from HHPopupText and needs no help file, while type 1, used further
    // down, reads a file inside the help file.
    object.HHPopupType(4);
    object.HHPopupText("Gauge height in metres");
    object.HHPopupTextBold(true);
    object.HHDisplayPopup(0);
    help::TextPopup* popup = object.engine().popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->text(), "Gauge height in metres");
    EXPECT_TRUE(popup->font().bold());
    // Colours never set are both 0; black on black would hide the text.
    EXPECT_NE(popup->palette().color(QPalette::WindowText), popup->palette().color(QPalette::Window));

    object.HHDisplayPopup(0); // the look went back to plain text
    // Fetched again instead of reusing `popup`, since the second display need not keep the same
    // popup object.
    ASSERT_NE(object.engine().popup(), nullptr);
    EXPECT_FALSE(object.engine().popup()->font().bold());
    EXPECT_EQ(object.engine().popup()->font().family(), "Arial");
}

// The help file itself is fine here, so the warning is about the popup file's name. popup() stays
// null, which tells a refused popup from a shown one.
TEST_F(HTMLHelpTest, PopupFromAFileInsideTheHelpFileChecksItsName)
{
    withHelpFile();
    help::HTMLHelp object;
    object.CHMFile(help::helpFilePath());
    object.HHPopupType(1);
    object.HHPopupFile("popups.htm");
    object.HHDisplayPopup(0);
    ASSERT_EQ(rt.messages().size(), 1u);
    expectWarning(rt.messages()[0],
                  "The file specified as the text popup source, 'popups.htm', is not a valid popup file.");
    EXPECT_EQ(object.engine().popup(), nullptr);
}

// A topic's text ends at the next .topic line. CR LF becomes a plain \n between lines and the last
// line end is dropped, so topic 20 gives "Second\ntext". A number the file does not hold gives an
// empty text.
TEST(TextPopupTest, TopicTextIsTheLinesUnderItsTopicLine)
{
    const QByteArray file = ".topic 10\r\nFirst text\r\n.topic 20\r\nSecond\r\ntext\r\n.topic 30\r\n";
    EXPECT_EQ(help::popupTopicText(file, 10), "First text");
    EXPECT_EQ(help::popupTopicText(file, 20), "Second\ntext");
    EXPECT_EQ(help::popupTopicText(file, 40), "");
}
