/*
 * Checks the text form of a project, both in memory and as a file. The writer puts out a title
 * line, a station count, one line per station, a period line and the project name, with CR LF
 * endings; the reader turns this back into content plus a flag telling whether everything was
 * there. Damaged input is no error to the reader: it returns what it could read and clears the
 * flag. Saving and loading files, in contrast, report failure by throwing ProjectFileError.
 */
#include "ProjectFile.h"

#include "DayNumber.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>

#include <random>

using app::ProjectContent;
using app::readProjectText;
using app::writeProjectText;

namespace {

// Builds content with numbered stations, so that a lost or swapped entry shows. The period starts
// on a whole day and is therefore written without a time.
ProjectContent sample(int stations)
{
    ProjectContent c;
    c.programTitle = "Brindova";
    c.version = "202";
    for (int i = 0; i < stations; ++i)
        c.stations.push_back({QStringLiteral("/data/s%1.mdb").arg(i), QStringLiteral("Station %1").arg(i)});
    c.periodStart = text::toDayNumber(QDate(2002, 1, 1));
    c.periodCode = "921";
    c.projectName = "Valley";
    return c;
}

// Title and version are not compared. The size check must be an ASSERT because the loop indexes
// both lists; it leaves this helper, not the calling test.
void expectSame(const ProjectContent& read, const ProjectContent& written)
{
    ASSERT_EQ(read.stations.size(), written.stations.size());
    for (std::size_t i = 0; i < read.stations.size(); ++i) {
        EXPECT_EQ(read.stations[i].path, written.stations[i].path);
        EXPECT_EQ(read.stations[i].name, written.stations[i].name);
    }
    EXPECT_EQ(read.periodStart, written.periodStart);
    EXPECT_EQ(read.periodCode, written.periodCode);
    EXPECT_EQ(read.projectName, written.projectName);
}

} // namespace

TEST(ProjectFileTest, RoundTripsWhatItWrites)
{
    struct Case {
        const char* name;
        ProjectContent content;
        const char* periodLine;
    };
    ProjectContent timed = sample(1);
    // The time is kept as a fraction of a day, and the comparison after reading is exact, so
    // formatting to whole seconds and parsing must lead back to the same number.
    timed.periodStart = text::toDayNumber(QDate(2003, 7, 9), QTime(13, 45, 10));
    ProjectContent commas = sample(1);
    // A comma inside quotes belongs to the text; splitting the line at every comma would break
    // these.
    commas.stations[0] = {"/data/a, b/c.mdb", "Creek, upper"};
    commas.projectName = "North, South";
    const Case cases[] = {
        {"no stations", sample(0), "#2002-01-01#,\"921\"\r\n"},
        {"time of day", timed, "#2003-07-09 13:45:10#,\"921\"\r\n"},
        {"commas in texts", commas, "#2002-01-01#,\"921\"\r\n"},
        {"more than a hundred stations", sample(150), "#2002-01-01#,\"921\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = writeProjectText(c.content);
        EXPECT_TRUE(bytes.contains(c.periodLine));
        EXPECT_TRUE(
            bytes.startsWith("\"Brindova\",\"202\"\r\n" + QByteArray::number(c.content.stations.size()) + "\r\n"));
        const app::ProjectReading reading = readProjectText(bytes);
        EXPECT_TRUE(reading.complete);
        expectSame(reading.content, c.content);
    }
}

TEST(ProjectFileTest, DoubleQuotesInTextsAreWrittenAsApostrophes)
{
    ProjectContent c = sample(1);
    c.stations[0].name = "The \"Big\" Creek";
    c.projectName = "\"Q\"";
    const app::ProjectReading reading = readProjectText(writeProjectText(c));
    EXPECT_TRUE(reading.complete);
    EXPECT_EQ(reading.content.stations[0].name, "The 'Big' Creek");
    EXPECT_EQ(reading.content.projectName, "'Q'");
}

TEST(ProjectFileTest, DamagedFilesGiveWhatCouldBeRead)
{
    // Expected results per input: stations read, whether a period was found, and whether the
    // project was complete. The count is a claim to be checked, not a limit to rely on: with 3
    // announced and 1 listed, the period line ends the list and the result is one station,
    // incomplete. An unreadable count still yields both listed stations.
    struct Case {
        const char* name;
        QByteArray bytes;
        std::size_t stations;
        bool periodRead;
        bool complete;
    };
    const Case cases[] = {
        {"other first line, LF only", "\"Some\",\"Thing\"\n1\n\"/a.mdb\",\"A\"\n#2002-01-01#,\"921\"\n\"P\"\n", 1, true,
         true},
        {"count beyond the list", "\"B\",\"202\"\r\n3\r\n\"/a.mdb\",\"A\"\r\n#2002-01-01#,\"921\"\r\n\"P\"\r\n", 1,
         true, false},
        {"count unreadable",
         "\"B\",\"202\"\r\nxx\r\n\"/a.mdb\",\"A\"\r\n\"/b.mdb\",\"B\"\r\n#2002-01-01#,\"921\"\r\n\"P\"\r\n", 2, true,
         false},
        {"no period", "\"B\",\"202\"\r\n1\r\n\"/a.mdb\",\"A\"\r\n", 1, false, false},
        {"bad date", "\"B\",\"202\"\r\n0\r\n#2002-13-45#,\"921\"\r\n\"P\"\r\n", 0, false, false},
        {"unclosed quote", "\"B\",\"202\"\r\n1\r\n\"/a.mdb,\"A\"\r\n", 0, false, false},
        {"empty", "", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const app::ProjectReading reading = readProjectText(c.bytes);
        EXPECT_EQ(reading.content.stations.size(), c.stations);
        EXPECT_EQ(reading.content.periodStart.has_value(), c.periodRead);
        EXPECT_EQ(reading.complete, c.complete);
    }
}

TEST(ProjectFileTest, TruncatedOrFuzzedBytesNeverBreakTheReader)
{
    const QByteArray good = writeProjectText(sample(3));
    for (qsizetype n = 0; n < good.size(); ++n) {
        const app::ProjectReading reading = readProjectText(good.left(n));
        // Just the final CR LF may be missing from a project that counts as complete. Any shorter
        // prefix has lost part of the content and must say so.
        EXPECT_FALSE(reading.complete && n < good.size() - 2) << n;
        EXPECT_LE(reading.content.stations.size(), 3u);
    }
    // A fixed seed lets a failing run be repeated.
    std::mt19937 random(20020101);
    std::uniform_int_distribution<int> byte(0, 255);
    const QByteArray signs = "\",#\r\n 0123456789-:";
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = good;
        // Gives 1 to 8 changed bytes: round 7 changes eight, round 8 starts again at one.
        const int changes = 1 + round % 8;
        for (int i = 0; i < changes; ++i) {
            const auto at = static_cast<qsizetype>(random() % bytes.size());
            // Odd rounds put in arbitrary bytes. Even rounds use characters of the format itself,
            // which get further into the parser than noise would.
            bytes[at] = round % 2 ? char(byte(random)) : signs[random() % signs.size()];
        }
        // The result does not matter here; the test fails if the reader crashes or lets an
        // exception out.
        static_cast<void>(readProjectText(bytes));
    }
}

TEST(ProjectFileTest, UnwritableFileIsReportedAndTheOldOneKept)
{
    const QString missing = testsupport::tempPath("no-such-folder/p.prj");
    // Caught by hand because the message is examined as well: it must begin with the path.
    try {
        app::saveProjectFile(missing, sample(1));
        FAIL() << "no error";
    } catch (const app::ProjectFileError& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(missing + ": ")) << e.what();
    }

    // A folder standing where the file should be: the rename fails and nothing else is touched.
    const QString path = testsupport::tempPath("kept.prj");
    app::saveProjectFile(path, sample(1));
    const QString blocked = testsupport::tempPath("blocked.prj");
    // The inner folder keeps the target from being empty, so a rename cannot replace it.
    ASSERT_TRUE(QDir().mkpath(blocked + "/inside"));
    EXPECT_THROW(app::saveProjectFile(blocked, sample(2)), app::ProjectFileError);
    EXPECT_TRUE(QFileInfo(blocked + "/inside").isDir());
    // The trailing star also matches temporary names that extend the project's name, and the Files
    // filter leaves out the blocking folder.
    EXPECT_EQ(QDir(testsupport::tempFolder()).entryList({"*.prj*"}, QDir::Files), QStringList({"kept.prj"}));
    EXPECT_THROW(app::loadProjectFile(testsupport::tempPath("absent.prj")), app::ProjectFileError);
}
