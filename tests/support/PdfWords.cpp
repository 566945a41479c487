/*
 * Runs pdftotext on one page of a PDF and turns the word elements of its bounding-box output into
 * texts with rectangles.
 */
#include "PdfWords.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace testsupport {

std::vector<PdfWord> pdfWords(const QString& pdf, int page)
{
    QProcess tool;
    const QString number = QString::number(page);
    // First and last page are the same number, so one page is read; the closing "-" sends the
    // result to standard output, where the code below collects it.
    tool.start("pdftotext", {"-bbox", "-f", number, "-l", number, pdf, "-"});
    EXPECT_TRUE(tool.waitForFinished(30000));
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

} // namespace testsupport
