/*
 * Runs ParsePipeline over a generated CSV file and checks what its caller relies on: blocks come
 * in file order, the end is reported again when asked twice, and a read error surfaces from next()
 * after the blocks read before it. Since channel 1 of a line holds that line's own index in the
 * file, a lost, repeated or swapped block shows up as a wrong value.
 */
#include "FailingFile.h"
#include "LocaleFormat.h"
#include "MinuteLines.h"
#include "ParsePipeline.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

using import::ParsedBlock;
using import::ParsePipeline;

namespace {

import::ImportSettings csvSettings()
{
    import::ImportSettings s;
    s.ImportType = 0;
    s.NumChannels = 2;
    s.ImportWidth.assign(3, 0);
    return s;
}

// Line i (from 0) is minute line i with an empty second channel, every tenth line a heading.
QString fileOfMinutes(int lines)
{
    QByteArray bytes;
    for (int i = 0; i < lines; ++i)
        bytes += i % 10 == 9 ? QByteArray("Date,Stage,Flow\n") : minuteLine(i) + ",\n";
    return testsupport::writeTempFile(QStringLiteral("minutes.csv"), bytes);
}

TEST(ParsePipeline, HandsEveryBlockOutOnceInFileOrder)
{
    const int lines = 60'000; // a few dozen blocks
    QFile file(fileOfMinutes(lines));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    import::LineSource source(file);
    ParsePipeline pipeline(source, csvSettings(), text::LocaleFormat::current(), 3, 3);
    qint64 line = 0;
    qint64 blocks = 0;
    ParsedBlock block;
    while (pipeline.next(block)) {
        ++blocks;
        ASSERT_EQ(block.values.size(), 2 * block.rowLine.size());
        for (std::size_t r = 0; r < block.rowLine.size(); ++r) {
            // Channel 1 holds the line's index in the file, channel 2 is empty.
            const qint64 fileLine = line + block.rowLine[r];
            ASSERT_EQ(block.values[2 * r], static_cast<float>(fileLine));
            ASSERT_TRUE(std::isnan(block.values[2 * r + 1]));
            ASSERT_NE(fileLine % 10, 9);
        }
        // lines includes the headings, which give no row. That is why the sum reaches 60,000
        // although one line in ten is a heading.
        line += block.lines;
    }
    EXPECT_EQ(line, lines);
    EXPECT_GT(blocks, 10);
    EXPECT_FALSE(pipeline.next(block));
}

TEST(ParsePipeline, StopsItsWorkersWhenLeftBeforeTheEnd)
{
    QFile file(fileOfMinutes(60'000));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    import::LineSource source(file);
    {
        ParsePipeline pipeline(source, csvSettings(), text::LocaleFormat::current(), 3, 3);
        ParsedBlock block;
        // Taking one block leaves many unread, so the pipeline is destroyed in the middle of its
        // work.
        ASSERT_TRUE(pipeline.next(block));
    } // joins here; a worker left waiting would hang the test
    SUCCEED();
}

TEST(ParsePipeline, AReadErrorArrivesAfterTheBlocksReadBeforeIt)
{
    const QString path = fileOfMinutes(60'000);
    FailingFile file(path, 500'000);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    import::LineSource source(file);
    ParsePipeline pipeline(source, csvSettings(), text::LocaleFormat::current(), 3, 3);
    qint64 lines = 0;
    ParsedBlock block;
    EXPECT_THROW(
        {
            while (pipeline.next(block))
                lines += block.lines;
        },
        import::ReadError);
    QFile whole(path);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // The expected count comes from the same 500,000 bytes read directly. A line cut off at that
    // point has no line end there and is not counted.
    EXPECT_EQ(lines, whole.read(500'000).count('\n'));
}

} // namespace
