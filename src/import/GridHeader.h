#pragma once

#include <QHeaderView>

class QStyleOptionHeader;

namespace grid {

/// The fixed row or column of a grid. Its texts are centred on the whole height of their cell, as the
/// scrolling cells centre theirs: the style's label area keeps a margin above and below, which in rows
/// only just taller than the font pushes the text off centre, out of line with the cells beside it.
class GridHeader : public QHeaderView {
    Q_OBJECT

public:
    GridHeader(Qt::Orientation orientation, QWidget* parent);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

/// Draws a heading cell (background and text) into `option.rect` on `widget`, the text centred on
/// `textHeight` pixels from the cell's top.
void paintHeading(QPainter& painter, const QWidget& widget, QStyleOptionHeader option, int textHeight);

} // namespace grid
