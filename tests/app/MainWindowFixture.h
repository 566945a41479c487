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

    /// A new station file made from the template, with its one Information row's name set.
    static QString newStation(const QString& fileName, const QString& stationName = {});

    runtime::ScriptedRuntime rt;
    runtime::RuntimeGuard guard;
    Shared shared;
    std::unique_ptr<frmMain> window;
};
