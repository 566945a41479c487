#pragma once

#include "Connection.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The program's shared state: one user, one thread, one open station. One `Shared` is made at start-up
// and handed by reference to every window and procedure that needs it; tests build their own.
// Members keep the program's documented names; their types carry a Data suffix.

/// Highest channel index the per-channel arrays hold (index 0 is never used).
inline constexpr int MaxChannelIndex = 100;

template <typename T>
using ChannelArray = std::array<T, MaxChannelIndex + 1>;

/// The open station's station-wide settings, mirror of the first `Information` row.
struct StationInfoData {
    std::int16_t NumChannels = 0;
    std::int16_t ImportType = 0;
    std::int16_t ImportDtWidth = 0;
    QString ImportDir;
    std::int16_t OutputChannel = 0;
    double TimeIncrement = 0; ///< data gap, in days
};

/// The per-channel settings, indexed by channel number 1 to `NumChannels`.
struct ChannelSettingsData {
    ChannelArray<std::int16_t> UseRating{};
    ChannelArray<std::int16_t> UseOffsets{};
    ChannelArray<std::int16_t> Secondary{};
    ChannelArray<std::int16_t> DigitsOut{};
    ChannelArray<std::int16_t> ImportWidth{};
    ChannelArray<double> GraphMax{};
    ChannelArray<double> GraphMin{};
    ChannelArray<std::int16_t> OutputSeries{};
    ChannelArray<double> OutputFactor{};
    ChannelArray<QString> OutputFactorString;
    ChannelArray<QString> RecLabel;
    ChannelArray<QString> RecDesc;
    ChannelArray<QString> RecSta;
    ChannelArray<QString> ConvLabel;
    ChannelArray<QString> ConvDesc;
};

/// A window's remembered place: twips and state (0 normal, 1 minimized, 2 maximized).
struct WindowGeometry {
    std::int16_t Height = 0;
    std::int16_t Width = 0;
    std::int16_t Top = 0;
    std::int16_t Left = 0;
    std::int16_t WindowState = 0;
};

/// A channel's corrected instantaneous values; an empty value is one no journal offset could be formed for.
struct InstSeriesData {
    std::vector<double> InstDate;
    std::vector<std::optional<double>> InstValue;
    int InstCount() const { return static_cast<int>(InstDate.size()); }
    void clear() { InstDate.clear(); InstValue.clear(); }
};

/// One row per day that has values: midnight of the day and the day's figures.
struct DailySeriesData {
    std::vector<double> DayDate;
    std::vector<double> DayMean;
    std::vector<double> DayMin;
    std::vector<double> DayMax;
    std::vector<double> DayTotal;
    int DayCount() const { return static_cast<int>(DayDate.size()); }
    void clear() { DayDate.clear(); DayMean.clear(); DayMin.clear(); DayMax.clear(); DayTotal.clear(); }
};

/// The journal readings the graphs draw as points.
struct JournalPointsData {
    std::vector<double> JournalDates;
    std::vector<double> JournalValues;
    int JournalCount() const { return static_cast<int>(JournalDates.size()); }
    void clear() { JournalDates.clear(); JournalValues.clear(); }
};

/// Marks a rating that is being created rather than edited (1 January 1801).
inline constexpr double NewRatingDate = -36157;

struct Shared {
    // The open station.
    store::Connection StationConn;
    QString ConnStr;
    QString DbPath;
    QString StationName;
    StationInfoData StationInfo;
    ChannelSettingsData ChannelSettings;

    // The project.
    QString ProjectPath;

    // Per-user settings.
    QString InitDir;
    std::int16_t MainTop = 0;
    std::int16_t MainLeft = 0;
    WindowGeometry GraphWin;
    WindowGeometry AnnualWin;
    std::int32_t SavedOrientation = 0;

    std::array<QString, 13> MonthAbbr;

    // Reports.
    double PeriodStart = 0;
    double PeriodEnd = 0;
    QString PeriodCode;
    int ReportKind = 0; ///< 0 annual table, 1 inst. graph, 2 daily graph, 3 inst. table, 4 daily table
    bool DialogCancelled = false;
    bool IncludePoints = false;

    InstSeriesData InstSeries;
    DailySeriesData DailySeries;
    JournalPointsData JournalPoints;

    // Ratings.
    double RatingDate = 0;

    // The main window's station procedures, for the windows that change settings or records; set by frmMain.
    std::function<void()> SaveStationInfo;
    std::function<void()> UpdateRecordSummary;

    bool PrintTotals = false; ///< the annual table's printout carries the totals row (last OK of its dialog)
    bool PrintPeak = false;   ///< the annual table's printout carries the peak line (last OK of its dialog)
};
