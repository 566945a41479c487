#include "GridHeader.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace grid {

GridHeader::GridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeader option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    // A row heading's cell ends with the grid line that the scrolling cells of its row draw on their
    // last pixel row: leave it out, so that both centre their texts on the same height.
    const int gridLine = orientation() == Qt::Vertical ? 1 : 0;
    paintHeading(*painter, *this, option, rect.height() - gridLine);
}

void paintHeading(QPainter& painter, const QWidget& widget, QStyleOptionHeader option, int textHeight)
{
    const QStyle* style = widget.style();
    style->drawControl(QStyle::CE_HeaderSection, &option, &painter, &widget);
    const QRect label = style->subElementRect(QStyle::SE_HeaderLabel, &option, &widget);
    option.rect = QRect(label.left(), option.rect.top(), label.width(), textHeight);
    style->drawControl(QStyle::CE_HeaderLabel, &option, &painter, &widget);
}

} // namespace grid
