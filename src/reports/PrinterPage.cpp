#include "PrinterPage.h"

#include <QPrinter>

#include <algorithm>
#include <stdexcept>

namespace reports {

namespace {

// The printers that the drawing widths were made for.
constexpr double lineDotsPerInch = 600;
// The margin that those printers could not print on. A printer that reports less (a file printer
// reports none or a few points) still gets it, so that a chart's bottom labels stay clear of the
// footer, which stands at a fixed height above the paper's edge.
constexpr double leastMarginInches = 0.25;

} // namespace

PrinterPage::PrinterPage(QPrinter& printer) : m_printer(printer) {}

PrinterPage::~PrinterPage()
{
    if (m_painter.isActive())
        m_painter.end();
}

const QPaintDevice& PrinterPage::device() const { return m_printer; }

QRectF PrinterPage::drawableRect() const
{
    const QPageLayout layout = m_printer.pageLayout();
    const int resolution = m_printer.resolution();
    const QMarginsF margins = layout.marginsPixels(resolution);
    const double least = leastMarginInches * resolution;
    const QMarginsF kept(std::max(margins.left(), least), std::max(margins.top(), least),
                         std::max(margins.right(), least), std::max(margins.bottom(), least));
    return QRectF(QPointF(0, 0), m_printer.paperRect(QPrinter::DevicePixel).size()).marginsRemoved(kept);
}

QSizeF PrinterPage::deviceSize() const
{
    return m_area == PageArea::Drawable ? drawableRect().size() : m_printer.paperRect(QPrinter::DevicePixel).size();
}

double PrinterPage::lineWidthScale() const { return m_printer.resolution() / lineDotsPerInch; }

void PrinterPage::begin()
{
    if (m_painter.isActive())
        return;
    // Positions on paper count from the paper's corner, not from the printable area.
    m_printer.setFullPage(true);
    if (!m_painter.begin(&m_printer))
        throw std::runtime_error("The printer could not start a document.");
}

void PrinterPage::NewPage()
{
    begin();
    if (!m_printer.newPage())
        throw std::runtime_error("The printer could not start a new page.");
}

void PrinterPage::EndDoc()
{
    if (m_painter.isActive() && !m_painter.end())
        throw std::runtime_error("The printer could not finish the document.");
}

void PrinterPage::paint(const std::function<void(QPainter&)>& draw)
{
    begin();
    m_painter.save();
    if (m_area == PageArea::Drawable)
        m_painter.translate(drawableRect().topLeft());
    draw(m_painter);
    m_painter.restore();
}

} // namespace reports
