#pragma once

#include <QRectF>
#include <QString>

#include <vector>

namespace testsupport {

/// A word of a PDF page with its box in points, from the page's top left corner.
struct PdfWord {
    QString text;
    QRectF box;
};

/// The words of one page of `pdf`, as pdftotext places them; empty (and a test failure) when the tool fails.
std::vector<PdfWord> pdfWords(const QString& pdf, int page = 1);

} // namespace testsupport
