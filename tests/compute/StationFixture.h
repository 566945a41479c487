#pragma once

#include "CorrectionRows.h"
#include "ScriptedRuntime.h"
#include "Shared.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

/// A day number from a calendar date and a clock time.
double at(int year, int month, int day, int hour = 0, int minute = 0);

/// A fresh one-channel station file per test, open in `shared`, with a scripted runtime installed.
class StationFixture : public ::testing::Test {
protected:
    StationFixture();

    void addChannel();
    void addRecord(double when, std::optional<double> value);
    /// A row with one value per channel column, in channel order.
    void addRecord(double when, const std::vector<std::optional<double>>& values);
    void addJournal(double when, std::optional<double> read1, std::optional<double> actual1, bool marked,
                    std::optional<double> discharge = std::nullopt, int chan = 1);
    void addEquation(double when, double A, double r, double c, int chan = 1);
    /// A table header and its points.
    void addTable(double when, const std::vector<compute::RatingPoint>& points, int chan = 1);

    std::vector<std::optional<double>> instValues() const { return shared.InstSeries.InstValue; }

    runtime::ScriptedRuntime script;
    runtime::RuntimeGuard guard{script};
    Shared shared;
};
