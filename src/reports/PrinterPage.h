#pragma once

#include "PainterSurface.h"

#include <QPainter>

class QPrinter;

namespace reports {

/// Which part of the paper a printer page's coordinates cover.
enum class PageArea {
    Paper,    ///< the whole paper, origin at its corner: text placed by absolute positions, the footer
    Drawable, ///< the drawable area inside the margins, origin at its corner: the charts
};

/// The printer as a surface: the current page of the printer's document, in twips from the top left
/// corner of the paper or of its drawable area. The document starts with the first drawing and ends
/// with EndDoc; drawing after EndDoc starts the next document. The orientation is chosen on the printer
/// before the document starts. Line widths count pixels of a 600 dots-per-inch printer, whatever the
/// printer's resolution.
class PrinterPage : public PainterSurface {
public:
    explicit PrinterPage(QPrinter& printer);
    /// Ends a document that is still open, so that its pages are not lost.
    ~PrinterPage() override;

    /// Closes the page and starts the next one; throws std::runtime_error when the printer refuses.
    void NewPage();
    /// Ends the document and sends it to the printer; without a document it does nothing.
    void EndDoc();
    /// Whether a document is open.
    bool printing() const { return m_painter.isActive(); }

    /// Switches the coordinates to the paper (the default) or to its drawable area.
    void setArea(PageArea area) { m_area = area; }
    /// The drawable area in device pixels from the paper's corner: inside the printer's margins, and
    /// at least a quarter inch from each edge of the paper.
    QRectF drawableRect() const;

protected:
    const QPaintDevice& device() const override;
    QSizeF deviceSize() const override;
    void paint(const std::function<void(QPainter&)>& draw) override;
    double lineWidthScale() const override;

private:
    void begin();

    QPrinter& m_printer;
    QPainter m_painter;
    PageArea m_area = PageArea::Paper;
};

} // namespace reports
