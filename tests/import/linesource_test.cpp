/*
 * Reads files through LineSource block by block, cuts each block into lines with forEachLine, and
 * compares the copied lines with the expected list. The first test covers where lines begin and
 * end, above all when a line end falls on a block boundary. The other two make the reading fail
 * partway, by a device that stops after a given number of bytes and by an overlong line. They
 * check the ReadError text and the lines that came out before it.
 */
#include "FailingFile.h"
#include "LineSource.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

using import::LineSource;

namespace {

QByteArrayList readLines(QIODevice& device)
{
    LineSource source(device);
    QByteArrayList lines;
    // One buffer serves the whole loop. Lines arrive as views that own no bytes, so they are
    // copied with toByteArray before the next nextBlock call gets the buffer again.
    QByteArray block;
    while (source.nextBlock(block))
        import::forEachLine(block, [&](QByteArrayView line) { lines.push_back(line.toByteArray()); });
    return lines;
}

QByteArrayList readLines(const QByteArray& content)
{
    QFile file(testsupport::writeTempFile(QStringLiteral("lines.txt"), content));
    // EXPECT rather than ASSERT, because an ASSERT returns without a value and this function has
    // to return a list.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    return readLines(file);
}

QByteArrayList numberedLines(int count, const char* end = "\n")
{
    QByteArrayList lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back("line " + QByteArray::number(i) + end);
    return lines;
}

TEST(LineSource, CutsLinesAsATextReaderDoesWhereverTheBlocksEnd)
{
    const qsizetype block = LineSource::blockSize;
    const QByteArray longLine(3 * block + 5, 'x');
    // One byte short of a block. In justShort + "\r\nb\n" the CR is the last byte of the first
    // blockSize bytes and the LF the first of the next. With "\n" alone the LF itself is the last
    // byte.
    const QByteArray justShort(block - 1, 'a');
    const struct {
        const char* name;
        QByteArray content;
        QByteArrayList lines;
    } cases[] = {
        {"Empty", "", {}},
        {"OneLineEnd", "\n", {""}},
        {"EmptyLinesKept", "a\n\n\nb\n", {"a", "", "", "b"}},
        {"NoFinalLineEnd", "a\nb", {"a", "b"}},
        {"CrLf", "a\r\nb\r\n", {"a", "b"}},
        {"LoneCrIsNoLineEnd", "a\rb\n", {"a\rb"}},
        {"FinalCrDropped", "a\r", {"a"}},
        {"CrLfAcrossTheBlockEnd", justShort + "\r\nb\n", {justShort, "b"}},
        {"LineEndAtTheBlockEnd", justShort + "\nb", {justShort, "b"}},
        {"LineLongerThanBlocks", "a\n" + longLine + "\nb\n", {"a", longLine, "b"}},
        {"LongLastLineWithoutEnd", "a\n" + longLine, {"a", longLine}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readLines(c.content), c.lines);
    }

    // Many short lines: blocks end in the middle of lines, every line arrives once and in order.
    const QByteArrayList lines = numberedLines(100'000, "");
    EXPECT_EQ(readLines(lines.join('\n') + '\n'), lines);
    EXPECT_EQ(readLines(lines.join("\r\n")), lines);
}

TEST(LineSource, AReadErrorEndsTheLinesAtTheLastWholeLineAndIsThrown)
{
    const QByteArrayList lines = numberedLines(50'000, "");
    const QByteArray content = lines.join('\n') + '\n';
    const QString path = testsupport::writeTempFile(QStringLiteral("failing.txt"), content);
    for (qint64 goodBytes : {qint64(0), qint64(10), qint64(300'000), content.size() - 1}) {
        SCOPED_TRACE(goodBytes);
        FailingFile file(path, goodBytes);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        LineSource source(file);
        QByteArrayList read;
        QByteArray block;
        try {
            while (source.nextBlock(block))
                import::forEachLine(block, [&](QByteArrayView line) { read.push_back(line.toByteArray()); });
            FAIL() << "no read error";
        } catch (const import::ReadError& e) {
            EXPECT_STREQ(e.what(), "Input/output error");
        }
        // The lines that ended within the good bytes, and not the broken one after them.
        const qsizetype whole = content.left(goodBytes).count('\n');
        EXPECT_EQ(read, lines.mid(0, whole));
    }
}

// A line beyond the longest one read (here a sparse run of zero bytes, no line end in it) ends the
// reading with a read error after the lines before it, and never takes more memory than the limit.
TEST(LineSource, ALineBeyondTheLongestEndsTheReadingAfterTheLinesBefore)
{
    const QString path = testsupport::writeTempFile(QStringLiteral("endless.txt"), "first\nsecond\n");
    {
        // The block scope closes this writing handle, and so flushes it, before the file is opened
        // again for reading.
        QFile file(path);
        // The two lines take 13 bytes, so the zero run from there is 1 MiB less 13 bytes over
        // longestLine, even before the seven bytes appended next.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.resize(LineSource::longestLine + (1 << 20)));
        ASSERT_TRUE(file.seek(file.size()) && file.write("\nafter\n") == 7);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    LineSource source(file);
    QByteArrayList read;
    QByteArray block;
    try {
        while (source.nextBlock(block)) {
            EXPECT_LE(block.size(), 2 * LineSource::longestLine);
            import::forEachLine(block, [&](QByteArrayView line) { read.push_back(line.toByteArray()); });
        }
        FAIL() << "no read error";
    } catch (const import::ReadError& e) {
        EXPECT_STREQ(e.what(), "a line of it is longer than 64 MB, which no logger writes");
    }
    // "after" stands behind the overlong run and must not turn up: reading does not resume past
    // the error.
    EXPECT_EQ(read, (QByteArrayList{"first", "second"}));
}

} // namespace
