/*
 * Prints the journal to a PDF file and reads the file back with the pdfinfo and pdftotext command
 * line tools, which must be installed where the tests run. The script answers the print dialog and
 * names the output file; the helpers then give the page count, the text of a page, or its words
 * with positions. Layout is checked in twips, with tolerances because the position of a word
 * depends on the font.
 */
#include "JournalFixture.h"

#include "Grid.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace {

enum { Date = 2, Logger = 3, Notes = 7 };

// Runs a tool to its end and returns what it wrote to standard output. A program that cannot be
// started or takes longer than 30 seconds fails the test here, so the cause is visible before the
// checks on its output fail too.
QString pdfTool(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Word {
    QString text;
    double x;
    double y;
};

} // namespace

class JournalPrinting : public JournalFixture {
protected:
    void SetUp() override
    {
        pdf = testsupport::tempPath(QStringLiteral("journal-%1.pdf").arg(++serial));
        script.setPrintFile(pdf);
    }
    // Needs an open window. The answer is queued first because the handler asks the dialog during
    // the call.
    void print()
    {
        script.answerPrintDialog(true);
        w->mnuFilePrint_Click();
    }
    int pages()
    {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(pdfTool("pdfinfo", {pdf}));
        // No page count in the output, for instance because there is no file, gives 0, which no
        // test here accepts as a number of pages.
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    QString pageText(int page)
    {
        return pdfTool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-layout", pdf, "-"});
    }
    /// The words of a page with their left edge and top in twips.
    std::vector<Word> words(int page)
    {
        const QString xml =
            pdfTool("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
        // Captures left edge, top and text in that order. The text is taken as it stands in the
        // markup, so characters written there as entities, such as an ampersand, stay encoded and
        // would not match in find().
        static const QRegularExpression word(
            QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re"));
        std::vector<Word> result;
        for (auto it = word.globalMatch(xml); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // The tool reports points, 72 to the inch, and a twip is a twentieth of a point: 57.6
            // becomes 1152.
            result.push_back({m.captured(3), m.captured(1).toDouble() * 20, m.captured(2).toDouble() * 20});
        }
        return result;
    }
    // Returns the first word equal to the whole text, so a phrase has to be looked up by one of
    // its words. A miss is recorded as a failure and yields position 0, 0, which lets the test go
    // on to its other checks.
    Word find(int page, const QString& text)
    {
        for (const Word& w : words(page))
            if (w.text == text)
                return w;
        ADD_FAILURE() << "no word " << text.toStdString() << " on page " << page;
        return {};
    }

    // Static because GoogleTest builds a new fixture object for each test; a plain member would
    // start again at 0 and the tests would share one file name.
    static inline int serial = 0;
    QString pdf;
};

TEST_F(JournalPrinting, CancelPrintsNothing)
{
    window();
    script.answerPrintDialog(false);
    w->mnuFilePrint_Click();
    ASSERT_EQ(script.printDialogs().size(), 1u);
    EXPECT_EQ(script.printDialogs()[0].request.title, QStringLiteral("Print"));
    EXPECT_EQ(script.printDialogs()[0].request.orientation, runtime::Orientation::Portrait);
    EXPECT_FALSE(QFile::exists(pdf));
    // The busy state begins after the dialog has been accepted, so cancelling never enters it.
    EXPECT_EQ(script.busyCount(), 0);
}

TEST_F(JournalPrinting, EmptyJournalIsHeadingColumnsAndFooter)
{
    window();
    print();
    EXPECT_EQ(script.busyCount(), 1);
    // Entered once, as the count says, and left again by the time printing returns.
    EXPECT_EQ(script.busyDepth(), 0);
    ASSERT_EQ(pages(), 1);
    const QString text = pageText(1);
    EXPECT_TRUE(text.contains(QStringLiteral("Journal and Calibration Offsets")));
    EXPECT_TRUE(text.contains(QStringLiteral("Mill Creek Stage")));
    EXPECT_TRUE(text.contains(QStringLiteral("Upper Weir")));
    // The use column is in the grid but is not printed.
    EXPECT_FALSE(text.contains(QStringLiteral("Use")));

    const char* headings[] = {"DateTime", "Logger", "Actual", "Offset", "Discharge", "Notes"};
    const Word title = find(1, QStringLiteral("Journal"));
    EXPECT_NEAR(title.x, 1152, 20);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(headings[i]);
        const Word h = find(1, QString::fromLatin1(headings[i]));
        // The date column is 2000 twips wide and those after it 1000, so the left edges are 1152,
        // 3152, 4152, 5152, 6152 and 7152.
        EXPECT_NEAR(h.x, 1152 + (i == 0 ? 0 : 2000 + 1000 * (i - 1)), 20);
        EXPECT_NEAR(h.y, 1708, 60);
    }
}

TEST_F(JournalPrinting, LongNotesTakeALineForEveryFiftyCharacters)
{
    // 120 characters in words of five: ten words, ten words, then four.
    QString notes;
    // A word is a letter, three digits and a space, so ten of them fill exactly fifty characters.
    // The breaks then fall between A010 and B001 and between B010 and C001.
    for (QChar letter : {u'A', u'B'})
        for (int i = 1; i <= 10; ++i)
            notes += QStringLiteral("%1%2 ").arg(letter).arg(i, 3, 10, QLatin1Char('0'));
    notes += QStringLiteral("C001 C002 C003 C004 ");
    ASSERT_EQ(notes.size(), 120);
    addRow({at(2002, 3, 15), 1, 1.25, 1.5, 1, std::nullopt, notes});
    window();
    // A date in row 3 with row 2 left empty, to show where printing stops.
    g().setTextMatrix(3, Date, QStringLiteral("after the gap"));
    print();
    ASSERT_EQ(pages(), 1);
    const Word date = find(1, QStringLiteral("3/15/2002"));
    const Word a = find(1, QStringLiteral("A001"));
    const Word b = find(1, QStringLiteral("B001"));
    const Word c = find(1, QStringLiteral("C001"));
    // Continued lines must stay in the notes column, at 7152, and not return to the left margin.
    for (const Word& piece : {a, b, c})
        EXPECT_NEAR(piece.x, 7152, 20);
    EXPECT_NEAR(a.y, date.y, 20);
    EXPECT_NEAR(find(1, QStringLiteral("A010")).y, a.y, 5);
    EXPECT_NEAR(find(1, QStringLiteral("1.25")).y, date.y, 20);
    EXPECT_GT(b.y, a.y + 100);
    // Both line steps have to be equal, so the third piece follows the second as the second
    // follows the first.
    EXPECT_NEAR(c.y - b.y, b.y - a.y, 5);
    // Row 2 is empty, so nothing after it is printed.
    EXPECT_FALSE(pageText(1).contains(QStringLiteral("after the gap")));
}

TEST_F(JournalPrinting, LongJournalGoesOnOverPagesWithHeadingAndFooterOnEach)
{
    // Numbered notes make it possible to tell which entries landed on which page.
    for (int day = 1; day <= 80; ++day)
        addRow({at(2002, 1, 1) + day, 1, day, day + 0.5, 1, std::nullopt, QStringLiteral("visit%1").arg(day)});
    window();
    print();
    const int count = pages();
    // Must stop the test when there is just one page, since page 2 is read further down.
    ASSERT_GE(count, 2);
    for (int page = 1; page <= count; ++page) {
        SCOPED_TRACE(page);
        const QString text = pageText(page);
        EXPECT_TRUE(text.contains(QStringLiteral("Journal and Calibration Offsets")));
        EXPECT_TRUE(text.contains(QStringLiteral("Mill Creek Stage")));
        EXPECT_TRUE(text.contains(QStringLiteral("Upper Weir")));
        // The title, station and channel texts repeat on every page, but the column headings stand
        // on the first page alone.
        EXPECT_EQ(text.contains(QStringLiteral("Discharge")), page == 1);
    }
    // The rows go on where the page before stopped, below the heading.
    const std::vector<Word> second = words(2);
    const auto firstRow = std::find_if(second.begin(), second.end(),
                                       [](const Word& w) { return w.text.startsWith(QStringLiteral("visit")); });
    ASSERT_NE(firstRow, second.end());
    // This is the height at which the column headings stand on page 1; without them the entries of
    // a later page start there.
    EXPECT_NEAR(firstRow->y, 1708, 60);
    EXPECT_TRUE(pageText(count).contains(QStringLiteral("visit80")));
    EXPECT_FALSE(pageText(1).contains(QStringLiteral("visit80")));
}
