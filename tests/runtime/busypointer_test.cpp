/*
 * Checks that nested BusyPointer guards keep the program busy until the outermost one ends, also
 * when an exception unwinds them. RuntimeGuard makes the given runtime the one that a guard
 * without argument uses, so it must be in place before the first BusyPointer.
 */
#include "BusyPointer.h"
#include "QtRuntime.h"
#include "ScriptedRuntime.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace runtime;

namespace {

void workThatFails()
{
    BusyPointer busy;
    throw std::runtime_error("disk full");
}

} // namespace

TEST(BusyPointer, ScriptedRuntimeCountsNestingAndRestoresOnException)
{
    ScriptedRuntime script;
    RuntimeGuard guard(script);
    {
        BusyPointer outer;
        EXPECT_EQ(script.busyDepth(), 1);
        {
            BusyPointer inner;
            EXPECT_EQ(script.busyDepth(), 2);
        }
        EXPECT_EQ(script.busyDepth(), 1);
    }
    EXPECT_THROW(workThatFails(), std::runtime_error);
    EXPECT_EQ(script.busyDepth(), 0);
    // Depth falls back to 0, but the count keeps the total: outer, inner and the one in
    // workThatFails.
    EXPECT_EQ(script.busyCount(), 3);
}

TEST(BusyPointer, QtRuntimeShowsTheHourglassUntilTheOutermostGuardEnds)
{
    QtRuntime qt;
    RuntimeGuard guard(qt);
    // A cursor left over from earlier would make the later checks for none fail, so the test stops
    // here.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        BusyPointer outer;
        {
            BusyPointer inner;
            ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_THROW(workThatFails(), std::runtime_error);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
