#pragma once

#include "PainterSurface.h"

#include <QPainter>

class QPrinter;

namespace reports {

/// The printer as a surface: the current page of the printer's document, in twips from the top left
/// corner of the paper. The document starts with the first drawing and ends with EndDoc; drawing after
/// EndDoc starts the next document. The orientation is chosen on the printer before the document starts.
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

protected:
    const QPaintDevice& device() const override;
    QSizeF deviceSize() const override;
    void paint(const std::function<void(QPainter&)>& draw) override;

private:
    void begin();

    QPrinter& m_printer;
    QPainter m_painter;
};

} // namespace reports
