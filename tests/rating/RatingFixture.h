#pragma once

#include "ScriptedRuntime.h"
#include "Shared.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

/// A day number from a calendar date and a clock time.
double day(int year, int month, int dayOfMonth, int hour = 0, int minute = 0);

/// One ConversionEq row as stored.
struct StoredHeader {
    int chan = 0;
    double DateTime = 0;
    std::optional<double> A;
    std::optional<double> r;
    std::optional<double> c;
    std::optional<QString> notes;
    std::optional<double> RatingTable;
};

/// One ConversionT row as stored.
struct StoredPoint {
    int chan = 0;
    double DateTime = 0;
    double depth = 0;
    double flow = 0;
};

/// A fresh station file per test, open in `shared` with channel 2 as the output channel (so that rows of
/// channel 1 show what the windows leave alone), and a scripted runtime installed.
class RatingFixture : public ::testing::Test {
protected:
    RatingFixture();

    void addHeader(const StoredHeader& header);
    void addEquation(double when, double A, double r, double c, int chan = 2);
    void addPoints(double when, const std::vector<std::pair<double, double>>& points, int chan = 2);
    /// A table: its header and its points.
    void addTable(double when, const std::vector<std::pair<double, double>>& points, int chan = 2);

    /// Every ConversionEq row, by channel, date and kind.
    std::vector<StoredHeader> headers();
    /// Every ConversionT row, by channel, date and depth.
    std::vector<StoredPoint> points();
    /// Makes every write of a table fail from now on, as a full or locked disk would.
    void failWritesTo(const char* table);

    /// Opens an editor (`open` of a rating date) on the one stored rating at `when`, whose `notes` are
    /// longer than a notes box takes by typing; checks that OK shows and stores them whole, and that
    /// typing into an empty notes box still stops at 100 characters.
    template <typename Editor>
    void expectLongNotesKept(const std::function<Editor&(double)>& open, double when, const QString& notes)
    {
        Editor& loaded = open(when);
        EXPECT_EQ(loaded.tbNotes->text(), notes);
        loaded.cmdOK_Click();
        ASSERT_EQ(loaded.result(), QDialog::Accepted);
        ASSERT_EQ(headers().size(), 1u);
        EXPECT_EQ(headers()[0].notes, notes);
        Editor& empty = open(NewRatingDate);
        empty.tbNotes->insert(QString(105, 't'));
        EXPECT_EQ(empty.tbNotes->text(), QString(100, 't'));
    }

    runtime::ScriptedRuntime script;
    runtime::RuntimeGuard guard{script};
    Shared shared;
};
