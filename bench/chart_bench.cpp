/*
 * Times the drawing of a long series as a chart, on a 1600 by 900 image and through a printer into
 * a PDF. Each benchmark builds its data before the timed loop, and both go through one shared
 * drawing routine, so they differ by surface and print flag but not by input. Each runs at one
 * year and at ten years of points.
 */
#include "Chart.h"
#include "DayNumber.h"
#include "ImageSurface.h"
#include "PrinterPage.h"
#include "Shared.h"

#include <QDir>
#include <QPrinter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A series of 5-minute values, starting 1 January 2002: 105,120 points make a year.
reports::ChartData fiveMinuteSeries(int points)
{
    reports::ChartData data(points + 2, 2);
    const double start = text::dateSerial(2002, 1, 1);
    for (int i = 0; i < points; ++i) {
        data.setCell(i + 1, 0, start + i / 288.0);
        // Values stay between 1.5 and 8.5, inside the 0 to 10 that draw passes.
        data.setCell(i + 1, 1, 5 + 3 * std::sin(i / 5000.0) + 0.5 * std::sin(i / 37.0));
    }
    return data;
}

void draw(reports::Chart& chart, const reports::ChartData& data, bool bPrint, reports::Surface& surface)
{
    const double start = text::dateSerial(2002, 1, 1);
    // Takes off the two extra rows: 105,122 rows give 105,120 / 288 = 365 days.
    const double days = (data.rows() - 2) / 288.0;
    chart.DrawChart(data, start, start + std::ceil(days), 0, 10, "Station - Stage", "Project", "Date", "Feet", 1,
                    data.rows() - 1, bPrint, surface);
}

void BM_ChartOnScreen(benchmark::State& state)
{
    const reports::ChartData data = fiveMinuteSeries(static_cast<int>(state.range(0)));
    Shared shared;
    reports::Chart chart(shared);
    reports::ImageSurface image(QSize(1600, 900));
    for (auto _ : state)
        draw(chart, data, false, image);
}
BENCHMARK(BM_ChartOnScreen)->Arg(105120)->Arg(1051200)->Unit(benchmark::kMillisecond);

void BM_ChartToPdf(benchmark::State& state)
{
    const reports::ChartData data = fiveMinuteSeries(static_cast<int>(state.range(0)));
    Shared shared;
    reports::Chart chart(shared);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir::temp().filePath("brindova-chart-bench.pdf"));
    printer.setPageOrientation(QPageLayout::Landscape);
    for (auto _ : state) {
        // The page is made and its document ended in every iteration, so finishing the PDF counts
        // towards the time.
        reports::PrinterPage page(printer);
        draw(chart, data, true, page);
        page.EndDoc();
    }
}
BENCHMARK(BM_ChartToPdf)->Arg(105120)->Arg(1051200)->Unit(benchmark::kMillisecond);

} // namespace
