/*
 * Checks how help::parseSitemap turns a help file's HTML contents list into a tree of entries. The
 * input is put together from entry() snippets and list tags, once well formed and once cut short.
 */
#include "Sitemap.h"

#include <gtest/gtest.h>

namespace {

QByteArray entry(const char* name, const char* local)
{
    return QByteArray("<LI> <OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"") + name +
           "\"><param name=\"Local\" value=\"" + local + "\"></OBJECT>\n";
}

} // namespace

// "Reports" has an empty Local and is kept as a heading with its list below it. The site
// properties object is no entry, so three remain at the top. Tags match in either case and &amp;
// is decoded.
TEST(SitemapTest, NestedListsBecomeChildrenOfTheEntryBefore)
{
    const QByteArray html = "<HTML><BODY><OBJECT type=\"text/site properties\"><param name=\"X\" value=\"1\"></OBJECT>"
                            "<UL>" + entry("Start", "a.htm") + entry("Reports", "") + "<UL>" +
                            entry("Graphs &amp; charts", "g.htm") + "<ul>" + entry("Deep", "d.htm#part") +
                            "</ul></UL>" + entry("Licence", "l.htm") + "</UL></BODY></HTML>";
    const auto entries = help::parseSitemap(html);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "Start");
    EXPECT_EQ(entries[0].local, "a.htm");
    EXPECT_EQ(entries[1].local, "");
    ASSERT_EQ(entries[1].children.size(), 1u);
    EXPECT_EQ(entries[1].children[0].name, "Graphs & charts");
    ASSERT_EQ(entries[1].children[0].children.size(), 1u);
    EXPECT_EQ(entries[1].children[0].children[0].local, "d.htm#part");
    EXPECT_EQ(entries[2].name, "Licence");
}

// The outermost list adds no level: "Open" stands beside "Loose", not under it, although its <ul>
// follows directly.
TEST(SitemapTest, UnclosedListsAndEntriesOutsideListsAreKept)
{
    const auto entries = help::parseSitemap(entry("Loose", "x.htm") + "<ul>" + entry("Open", "y.htm") + "<ul>");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].name, "Open");
    EXPECT_TRUE(help::parseSitemap("").empty());
}
