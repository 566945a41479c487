#pragma once

#include <QPageLayout>
#include <QString>

#include <memory>

class QPrinter;

namespace runtime {

/// Page orientation, numbered as the program has always stored and compared it.
enum class Orientation { Portrait = 1, Landscape = 2 };

/// What the print dialog is asked to show; the orientation is the one it proposes.
struct PrintDialogRequest {
    QString title;
    Orientation orientation = Orientation::Portrait;
};

QPageLayout::Orientation toQt(Orientation orientation);
Orientation fromQt(QPageLayout::Orientation orientation);

/// Whether the printer prints on a printer device: false when it writes a file or names no printer.
bool printsOnDevice(const QPrinter& printer);

/// The printer, made usable again first when a document failed to start on it: Qt then leaves it marked
/// active, refusing every later document and setting in silence. It is replaced by a new printer with
/// the same settings; a printer that is printing or idle is kept.
QPrinter& usablePrinter(std::unique_ptr<QPrinter>& printer);

} // namespace runtime
