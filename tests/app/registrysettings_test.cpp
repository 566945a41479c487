/*
 * Checks how window positions and the start folder pass between Shared and the stored settings,
 * using a scripted runtime in place of the real store. Loading reads the keys in a fixed order,
 * takes defaults for absent ones and stops at the first bad number; saving writes the same
 * thirteen keys.
 */
#include "RegistrySettings.h"
#include "Runtime.h"
#include "ScriptedRuntime.h"
#include "Shared.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

const QStringList keyOrder{"InitDir", "MainTop", "MainLeft", "GraphH", "GraphW", "GraphT", "GraphL",
                           "GraphM", "AnnualH", "AnnualW", "AnnualT", "AnnualL", "AnnualM"};

class RegistrySettingsTest : public ::testing::Test {
protected:
    RegistrySettingsTest() : guard(rt) {}
    void seed(const QString& key, const QString& value) { rt.seedSetting("Brindova", "Data", key, value); }

    // Declared before the guard, which is built from it, and so also destroyed after it.
    runtime::ScriptedRuntime rt;
    runtime::RuntimeGuard guard;
    Shared shared;
};

} // namespace

TEST_F(RegistrySettingsTest, FirstStartTakesTheDefaults)
{
    LoadRegistrySettings(shared);
    // The file dialogs start in the home folder, with its closing separator as a chosen folder has.
    EXPECT_EQ(shared.InitDir, QDir::homePath() + "/");
    EXPECT_EQ(shared.MainTop, 1000);
    EXPECT_EQ(shared.MainLeft, 1500);
    for (const WindowGeometry& g : {shared.GraphWin, shared.AnnualWin}) {
        EXPECT_EQ(g.Height, 6500);
        EXPECT_EQ(g.Width, 9200);
        EXPECT_EQ(g.Top, 100);
        EXPECT_EQ(g.Left, 100);
        EXPECT_EQ(g.WindowState, 0);
    }
}

// Reading stops at MainLeft, the third key. Earlier values stay, while later ones remain 0 even
// where a valid text is stored, such as 7000 for GraphH. A signed 16-bit integer ends at 32767, so
// 40000 counts as unreadable.
TEST_F(RegistrySettingsTest, FirstTextThatIsNotASixteenBitIntegerEndsTheReading)
{
    struct Case {
        const char* name;
        const char* mainLeft;
    };
    for (const Case& c : {Case{"not a number", "abc"}, Case{"beyond 16 bits", "40000"}}) {
        SCOPED_TRACE(c.name);
        Shared s;
        seed("InitDir", "/home/u/projects/");
        seed("MainTop", "2000");
        seed("MainLeft", c.mainLeft);
        seed("GraphH", "7000");
        seed("AnnualM", "2");
        LoadRegistrySettings(s);
        EXPECT_EQ(s.InitDir, "/home/u/projects/");
        EXPECT_EQ(s.MainTop, 2000);
        EXPECT_EQ(s.MainLeft, 0);
        EXPECT_EQ(s.GraphWin.Height, 0);
        EXPECT_EQ(s.GraphWin.Width, 0) << "a default after the stop is not taken either";
        EXPECT_EQ(s.AnnualWin.WindowState, 0);
    }
}

TEST_F(RegistrySettingsTest, SavingWritesTheThirteenKeysInOrderAndReadsBack)
{
    shared.InitDir = "/srv/stations/";
    // Negative on purpose: the sign has to survive the way through text.
    shared.MainTop = -120;
    shared.MainLeft = 3000;
    // Order of the values: height, width, top, left, window state.
    shared.GraphWin = {7000, 9000, 50, 60, 2};
    shared.AnnualWin = {6000, 8000, 70, 80, 1};
    SaveRegistrySettings(shared);

    QStringList keys;
    for (const auto& w : rt.settingWrites()) {
        EXPECT_EQ(w.app, "Brindova");
        EXPECT_EQ(w.section, "Data");
        keys << w.key;
    }
    EXPECT_EQ(keys, keyOrder);
    EXPECT_EQ(rt.settingWrites().at(1).value, "-120");

    Shared back;
    LoadRegistrySettings(back);
    EXPECT_EQ(back.InitDir, shared.InitDir);
    EXPECT_EQ(back.MainTop, -120);
    EXPECT_EQ(back.MainLeft, 3000);
    EXPECT_EQ(back.GraphWin.WindowState, 2);
    EXPECT_EQ(back.AnnualWin.Left, 80);
}
