#pragma once

#include "ScriptedRuntime.h"
#include "Shared.h"
#include "frmCalibration.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace grid {
class Grid;
}

/// A day number from a calendar date and a clock time.
double at(int year, int month, int day, int hour = 0, int minute = 0);

/// A stored Calibration row as it is in the table, Nulls included.
struct StoredRow {
    double dateTime;
    int chan;
    std::optional<double> read1;
    std::optional<double> actual1;
    std::optional<int> read2;
    std::optional<double> discharge1;
    std::optional<QString> notes;
    bool operator==(const StoredRow&) const = default;
};

/// A fresh station file per test, open in `shared` with channel 1 as the output channel ("Mill Creek"
/// "Stage", two decimals), and a scripted runtime installed.
class JournalFixture : public ::testing::Test {
protected:
    JournalFixture();

    void addRow(const StoredRow& row);
    /// Calibration rows of a channel in time order.
    std::vector<StoredRow> storedRows(int chan = 1);
    /// The journal window, made afresh and loaded.
    frmCalibration& window();
    /// The window's grid.
    grid::Grid& g() { return *w->MSFlexGrid1; }

    runtime::ScriptedRuntime script;
    runtime::RuntimeGuard guard{script};
    Shared shared;
    std::unique_ptr<frmCalibration> w;
};
