/*
 * Checks how filters written as description and patterns, separated by bars, are turned into Qt's
 * name filters and which files they then match.
 */
#include "FileDialogs.h"

#include "TestEnvironment.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace runtime;

namespace {
const QString AccessFilter = QStringLiteral("Access Files (*.mdb)|*.mdb|All Files (*.*)|*.*");
const QString ImportFilter = QStringLiteral(
    "Import File (*.csv;*.cap;*.dat;*.prn;*.txt)|*.csv;*.cap;*.dat;*.prn;*.txt|All Files (*.*)|*.*");
} // namespace

TEST(FileDialogs, FiltersBecomeQtNameFilters)
{
    struct Case {
        QString filter;
        QStringList expected;
    };
    // Semicolons between patterns become spaces and *.* becomes *. A description without patterns
    // of its own, such as Logs, gets them added in parentheses; an empty filter gives an empty
    // list.
    const Case cases[] = {
        {AccessFilter, {"Access Files (*.mdb)", "All Files (*)"}},
        {ImportFilter, {"Import File (*.csv *.cap *.dat *.prn *.txt)", "All Files (*)"}},
        {"Brindova Project Files (*.prj)|*.prj", {"Brindova Project Files (*.prj)"}},
        {"Logs|*.log", {"Logs (*.log)"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        EXPECT_EQ(qtNameFilters(c.filter), c.expected);
    }
}

TEST(FileDialogs, AllFilesMatchesNamesWithoutADot)
{
    const QString folder = testsupport::tempPath(QStringLiteral("filter"));
    QDir().mkpath(folder);
    for (const char* name : {"README", "creek.csv", "station.mdb"})
        testsupport::writeTempFile(QStringLiteral("filter/") + QLatin1String(name), "x");

    const QList<NameFilter> filters = parseFilter(AccessFilter);
    ASSERT_EQ(filters.size(), 2);
    const QDir dir(folder);
    // Sorting by name is case-sensitive, so README comes before creek.csv. It has no dot, and a
    // literal *.* in Qt would miss it.
    EXPECT_EQ(dir.entryList(filters[0].patterns, QDir::Files, QDir::Name), QStringList{"station.mdb"});
    EXPECT_EQ(dir.entryList(filters[1].patterns, QDir::Files, QDir::Name),
              (QStringList{"README", "creek.csv", "station.mdb"}));
}
