/*
 * Converts orientations between the program's numbering and Qt's, tells a printer device from file
 * output, and replaces a printer left active by a failed start with a new one that takes over its
 * settings.
 */
#include "PrintDialog.h"

#include <QPrinter>

namespace runtime {

QPageLayout::Orientation toQt(Orientation orientation)
{
    return orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

Orientation fromQt(QPageLayout::Orientation orientation)
{
    return orientation == QPageLayout::Landscape ? Orientation::Landscape : Orientation::Portrait;
}

bool printsOnDevice(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty() &&
           !printer.printerName().isEmpty();
}

QPrinter& usablePrinter(std::unique_ptr<QPrinter>& printer)
{
    const QPrinter& old = *printer;
    // Active with no painter at work is the mark of a failed start; during a running print job a
    // painter is active too, and the printer must be kept.
    if (old.printerState() != QPrinter::Active || old.paintingActive())
        return *printer;
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (old.outputFormat() == QPrinter::NativeFormat)
        fresh->setPrinterName(old.printerName());
    else
        fresh->setOutputFormat(old.outputFormat());
    // An empty name would switch the format back to the native one.
    if (!old.outputFileName().isEmpty())
        fresh->setOutputFileName(old.outputFileName());
    fresh->setResolution(old.resolution());
    fresh->setPageLayout(old.pageLayout());
    fresh->setFullPage(old.fullPage());
    fresh->setCopyCount(old.copyCount());
    fresh->setCollateCopies(old.collateCopies());
    fresh->setColorMode(old.colorMode());
    fresh->setDuplex(old.duplex());
    fresh->setDocName(old.docName());
    fresh->setCreator(old.creator());
    // This destroys the printer that old refers to, so every setting must be copied before it, and
    // a reference obtained from an earlier call no longer holds.
    printer = std::move(fresh);
    return *printer;
}

} // namespace runtime
