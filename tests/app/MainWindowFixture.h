#pragma once

#include "Runtime.h"
#include "ScriptedRuntime.h"
#include "Shared.h"
#include "frmMain.h"

#include <gtest/gtest.h>

#include <memory>

// A main window after its load, with a scripted runtime answering for the desktop.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() : guard(rt) {}

    void SetUp() override
    {
        window = makeWindow();
        window->Form_Load();
    }

    virtual std::unique_ptr<frmMain> makeWindow() { return std::make_unique<frmMain>(shared); }

    /// A new station file of `channels` channels in the temporary folder, with its name set.
    static QString newStation(const QString& fileName, const QString& stationName = {}, int channels = 1);

    runtime::ScriptedRuntime rt;
    runtime::RuntimeGuard guard;
    Shared shared;
    std::unique_ptr<frmMain> window;
};
