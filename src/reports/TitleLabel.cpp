/*
 * Draws a label's text shortened to the present width and offers the whole text as a tool tip.
 * Painting and the tool tip both go by shownText(), so they agree on whether something is cut.
 */
#include "TitleLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace reports {

QString TitleLabel::shownText() const
{
    const int width = contentsRect().width();
    if (fontMetrics().horizontalAdvance(text()) <= width)
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, width);
}

bool TitleLabel::event(QEvent* event)
{
    // A tool tip set explicitly takes precedence and is left to QLabel.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (shownText() != text())
            QToolTip::showText(help->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

void TitleLabel::paintEvent(QPaintEvent* event)
{
    const QString shown = shownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    // QLabel would paint the whole text(), so the shortened one is drawn here with the label's own
    // colour and alignment.
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), int(alignment()), shown);
}

} // namespace reports
