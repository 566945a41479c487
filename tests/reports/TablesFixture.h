/*
 * Prepares the shared station state that the table tests start from, and gives them helpers that
 * set the period and read grid rows and message texts back as string lists, so that a test can
 * compare a whole list at once.
 */
#pragma once

#include "StationFixture.h"

#include "Grid.h"

#include <QStringList>

/// A one-channel station with the channel's labels set and channel 1 chosen for output.
class TablesFixture : public StationFixture {
protected:
    TablesFixture()
    {
        shared.StationInfo.OutputChannel = 1;
        ChannelSettingsData& s = shared.ChannelSettings;
        s.RecSta[1] = "Mill Creek";
        s.RecDesc[1] = "Stage";
        s.RecLabel[1] = "ft";
        s.ConvDesc[1] = "Discharge";
        s.ConvLabel[1] = "cfs";
        s.DigitsOut[1] = 2;
        s.OutputFactor[1] = 1;
        s.OutputFactorString[1] = "x1";
    }

    void period(double start, double end)
    {
        shared.PeriodStart = start;
        shared.PeriodEnd = end;
    }

    static QStringList row(const grid::Grid& grid, int r)
    {
        QStringList cells;
        // Column 0 is left out, so index 0 of the list holds grid column 1.
        for (int c = 1; c < grid.cols(); ++c)
            cells << grid.textMatrix(r, c);
        return cells;
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto& m : script.messages())
            texts << m.text;
        return texts;
    }
};
