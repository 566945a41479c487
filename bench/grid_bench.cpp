// Filling a shown value table of 100,000 rows, as the instantaneous table does for a year of readings.

#include "Grid.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int dataRows = 100'000;

// Row 0 takes the headings and column 0 is left alone, hence one row more than dataRows.
void fill(grid::Grid& g)
{
    g.setRows(dataRows + 1);
    g.setCols(3);
    g.setTextMatrix(0, 1, "DateTime");
    g.setTextMatrix(0, 2, "ft");
    for (int r = 1; r <= dataRows; ++r) {
        // The minute is padded to two digits: row 65 reads 12:05:00.
        g.setTextMatrix(r, 1, QStringLiteral("1/1/2002 12:%1:00 PM").arg(r % 60, 2, 10, QLatin1Char('0')));
        g.setTextMatrix(r, 2, QString::number(r * 0.01, 'f', 2));
    }
    g.refresh();
}

void FillShownGrid(benchmark::State& state)
{
    for (auto _ : state) {
        // A new grid each time, so its construction and first showing are measured along with the
        // fill.
        grid::Grid g;
        g.resize(300, 400);
        g.show();
        fill(g);
        QApplication::processEvents();
        benchmark::DoNotOptimize(g.textMatrix(dataRows, 2));
    }
}
BENCHMARK(FillShownGrid)->Unit(benchmark::kMillisecond);

void RefillShownGrid(benchmark::State& state)
{
    grid::Grid g;
    g.resize(300, 400);
    g.show();
    // The first fill stays outside the loop; each timed run then clears and refills a grid that
    // already holds every row.
    fill(g);
    for (auto _ : state) {
        g.clear();
        fill(g);
        QApplication::processEvents();
    }
}
BENCHMARK(RefillShownGrid)->Unit(benchmark::kMillisecond);

void CopyWholeTable(benchmark::State& state)
{
    grid::Grid g;
    fill(g);
    // Selects row 1, column 1 through the last row of column 2, which leaves out the headings and
    // column 0.
    g.setRow(1);
    g.setCol(1);
    g.setRowSel(dataRows);
    g.setColSel(2);
    for (auto _ : state)
        benchmark::DoNotOptimize(g.clip());
}
BENCHMARK(CopyWholeTable)->Unit(benchmark::kMillisecond);

} // namespace
