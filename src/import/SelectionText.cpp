/*
 * Rows and tab-separated text are converted both ways here; joining writes one kind of row end,
 * splitting accepts three.
 */
#include "SelectionText.h"

namespace grid {

std::vector<QStringList> splitSelectionText(const QString& text)
{
    std::vector<QStringList> rows;
    const qsizetype length = text.size();
    qsizetype start = 0;
    while (start < length) {
        qsizetype end = start;
        while (end < length && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        // A blank line still gives a row, holding one empty cell.
        rows.push_back(QStringView(text).mid(start, end - start).toString().split(u'\t'));
        // In "a\r\nb" end moves from 1 to 2, so no empty row appears between a and b.
        if (end < length && text[end] == u'\r' && end + 1 < length && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    return rows;
}

QString joinSelectionText(const std::vector<QStringList>& rows)
{
    QString text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            text += u'\r';
        text += rows[i].join(u'\t');
    }
    return text;
}

} // namespace grid
