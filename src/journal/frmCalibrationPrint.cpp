// Printing the journal as the grid shows it.
#include "frmCalibration.h"

#include "BusyPointer.h"
#include "Grid.h"
#include "PageFooter.h"
#include "PrinterPage.h"
#include "Runtime.h"
#include "Shared.h"

#include <exception>

namespace {

constexpr double Left = 1152;
// Continues the column spacing used in printJournal: for column 7, 3152 + 1000 * (7 - 3) = 7152.
constexpr double NotesX = 7152;
constexpr double RowGap = 10;
constexpr double BottomMargin = 3008;
constexpr int DateCol = 2;
constexpr int NotesCol = 7;
// Characters of the notes printed on one line.
constexpr int NotesPiece = 50;

} // namespace

void frmCalibration::mnuFilePrint_Click()
{
    runtime::Runtime& rt = runtime::rt();
    if (!rt.printDialog({QStringLiteral("Print"), runtime::Orientation::Portrait}))
        return;
    // Created after the printer dialog has been accepted, so the busy pointer covers only the
    // printing.
    runtime::BusyPointer busy(rt);
    try {
        reports::PrinterPage printer(rt.printer());
        printJournal(printer);
    } catch (const std::exception&) {
        // A printer failure ends the printout without a message, as a cancel does.
    }
}

void frmCalibration::PrintHeader(reports::Surface& printer)
{
    const int ch = m_shared.StationInfo.OutputChannel;
    printer.setFontSize(10);
    printer.setFontBold(true);
    printer.setFontItalic(false);
    printer.setCurrentX(Left);
    printer.setCurrentY(1008);
    printer.Print(QStringLiteral("Journal and Calibration Offsets"));
    printer.setCurrentX(Left);
    printer.Print(m_shared.ChannelSettings.RecSta[ch] + u' ' + m_shared.ChannelSettings.RecDesc[ch]);
    printer.setFontSize(9);
    printer.setFontBold(false);
    printer.setFontItalic(false);
    printer.setCurrentX(Left);
    // A fixed start for the rows, whatever height the two heading lines took.
    printer.setCurrentY(1708);
}

// Prints grid row 0, the column headings, unconditionally and then entry rows until one has no
// date text or the grid ends. The Use column is left out.
void frmCalibration::printJournal(reports::PrinterPage& printer)
{
    const grid::Grid& g = *MSFlexGrid1;
    PrintHeader(printer);
    int r = 0;
    do {
        // Set for each row, so that only the column headings are bold.
        printer.setFontBold(r == 0);
        printer.setCurrentX(Left);
        printer.Print(g.textMatrix(r, DateCol), reports::LineEnd::StayOnLine);
        for (int c = DateCol + 1; c < NotesCol; ++c) {
            // Columns 3 to 6 land at 3152, 4152, 5152 and 6152.
            printer.setCurrentX(3152 + 1000 * (c - 3));
            printer.Print(g.textMatrix(r, c), reports::LineEnd::StayOnLine);
        }
        const QString notes = g.textMatrix(r, NotesCol);
        // The loop below prints nothing for empty notes, so the line is ended here.
        if (notes.isEmpty()) {
            printer.Print();
            printer.setCurrentY(printer.CurrentY() + RowGap);
        }
        // Notes of 120 characters take three lines of 50, 50 and 20; the next row starts below the
        // last.
        for (qsizetype from = 0; from < notes.size(); from += NotesPiece) {
            printer.setCurrentX(NotesX);
            printer.Print(notes.mid(from, NotesPiece));
            printer.setCurrentY(printer.CurrentY() + RowGap);
        }
        ++r;
        // Tested between rows only, so long notes run on into the bottom margin.
        if (printer.CurrentY() > printer.ScaleHeight() - BottomMargin) {
            reports::PrintFooter(printer, m_shared);
            printer.NewPage();
            PrintHeader(printer);
        }
    } while (r < g.rows() && !g.textMatrix(r, DateCol).isEmpty());
    reports::PrintFooter(printer, m_shared);
    printer.EndDoc();
}
