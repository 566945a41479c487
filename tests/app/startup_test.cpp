/*
 * Starts the program against a scripted runtime and checks the window, the shared state and the
 * About box that result. Settings are seeded first, then Main builds and shows the window, and the
 * menu action comes last. A separate test fixes which locale the program works with.
 */
#include "Runtime.h"
#include "ScriptedRuntime.h"
#include "Shared.h"
#include "Startup.h"
#include "Twips.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

class StartupTest : public ::testing::Test {
protected:
    // The guard is declared after rt, so it is built from a live runtime and destroyed before it.
    StartupTest() : guard(rt) {}
    runtime::ScriptedRuntime rt;
    runtime::RuntimeGuard guard;
    Shared shared;
};

TEST_F(StartupTest, MainShowsTheWindowWhereTheSettingsPlaceIt)
{
    // Positions are stored in twips and have to be seeded before Main, which places the window.
    rt.seedSetting("Brindova", "Data", "MainTop", "2000");
    rt.seedSetting("Brindova", "Data", "MainLeft", "3000");
    const std::unique_ptr<frmMain> window = Main(shared);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Brindova");
    EXPECT_EQ(window->geometry().topLeft(), QPoint(runtime::twipsToPixelsX(3000), runtime::twipsToPixelsY(2000)));
    // Months count from 1, so slot 0 is empty and December sits at 12.
    EXPECT_EQ(shared.MonthAbbr[0], "");
    EXPECT_EQ(shared.MonthAbbr[1], "Jan");
    EXPECT_EQ(shared.MonthAbbr[12], "Dec");
    EXPECT_FALSE(shared.StationConn.isOpen());
    EXPECT_EQ(shared.SavedOrientation, static_cast<int>(rt.printerOrientation()));
    EXPECT_FALSE(window->mnuFileProjectSave->isEnabled());
}

TEST_F(StartupTest, HelpAboutShowsTheBoxModallyOverTheMainWindow)
{
    const std::unique_ptr<frmMain> window = Main(shared);
    // The handler plays the user while the dialog is modal, so it must be installed before the
    // action is triggered.
    rt.onModal([&](QDialog& dialog) {
        auto& box = dynamic_cast<frmAbout&>(dialog);
        EXPECT_EQ(box.parentWidget(), window.get());
        EXPECT_EQ(box.windowTitle(), "About Brindova");
        EXPECT_EQ(box.lblTitle->text(), "Brindova");
        EXPECT_EQ(box.lblVersion->text(), "Version 2.02");
        EXPECT_FALSE(box.lblDisclaimer->text().isEmpty());
        EXPECT_EQ(box.cmdOK->text(), "OK");
        box.cmdOK_Click();
        return box.result();
    });
    window->mnuHelpAbout->trigger();
    ASSERT_EQ(rt.modals().size(), 1u);
    EXPECT_EQ(rt.modals().front().objectName, "frmAbout");
    EXPECT_EQ(rt.modals().front().result, QDialog::Accepted);
}

TEST(ProgramLocaleTest, UnsetLocaleReadsAsUsEnglishAndAUsersLocaleIsKept)
{
    EXPECT_EQ(programLocale(QLocale::c()), QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(programLocale(QLocale(QLocale::German, QLocale::Germany)), QLocale(QLocale::German, QLocale::Germany));
}
