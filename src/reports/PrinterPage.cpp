#include "PrinterPage.h"

#include <QPrinter>

#include <stdexcept>

namespace reports {

PrinterPage::PrinterPage(QPrinter& printer) : m_printer(printer) {}

PrinterPage::~PrinterPage()
{
    if (m_painter.isActive())
        m_painter.end();
}

const QPaintDevice& PrinterPage::device() const { return m_printer; }

QSizeF PrinterPage::deviceSize() const { return m_printer.paperRect(QPrinter::DevicePixel).size(); }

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
    draw(m_painter);
    m_painter.restore();
}

} // namespace reports
