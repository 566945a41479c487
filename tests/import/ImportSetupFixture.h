#pragma once

#include "ScriptedRuntime.h"
#include "Shared.h"
#include "frmImport.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

/// A station file per test with `channels` channels, open in `shared` with its settings loaded, a scripted
/// runtime installed and an import setup window over it, loaded.
class ImportSetupFixture : public ::testing::Test {
protected:
    void makeStation(int channels);
    /// A Records row with one value per channel column.
    void addRecord(double when, const std::vector<std::optional<double>>& values);
    /// The window, made afresh and loaded from the settings.
    setup::frmImport& window();

    QStringList recordsColumns();
    int informationRows();
    /// A column of Information in row order.
    QStringList informationColumn(const QString& column);
    /// Records' values of a channel column, in time order.
    std::vector<std::optional<double>> channelValues(int k);

    runtime::ScriptedRuntime script;
    runtime::RuntimeGuard guard{script};
    Shared shared;
    /// What the main window was asked to do, in order: "save", "rebuild".
    QStringList calls;
    std::unique_ptr<setup::frmImport> w;
};
