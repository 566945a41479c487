/*
 * Checks that the program's windows of fixed size cannot be resized and offer no maximize button.
 * A table pairs a name for the failure messages with a function that makes the window; one loop
 * then builds, shows, checks and hides them in turn, asking offersMaximize about the flags.
 */
#include "MainWindowFixture.h"

#include "frmAbout.h"
#include "frmAnnualTPrint.h"
#include "frmCalibration.h"
#include "frmConversionEq.h"
#include "frmConversionT.h"
#include "frmDailyT.h"
#include "frmDelete.h"
#include "frmEditRecords.h"
#include "frmImport.h"
#include "frmInstT.h"
#include "frmOutputSettings.h"
#include "frmRating.h"

#include <functional>
#include <memory>

namespace {

// What an X11 frame offers: a plain window whose flags are not customized gets the maximize button
// whatever its flags say.
bool offersMaximize(const QWidget& window)
{
    // A Qt::Window without CustomizeWindowHint counts as offering the button even when the
    // maximize flag is unset; a Qt::Dialog counts just when the flag is set.
    const Qt::WindowFlags flags = window.windowFlags();
    return flags.testFlag(Qt::WindowMaximizeButtonHint)
           || (window.windowType() == Qt::Window && !flags.testFlag(Qt::CustomizeWindowHint));
}

} // namespace

TEST_F(MainWindowTest, WindowsOfFixedSizeOfferNoMaximizeButton)
{
    // frmDelete is built on an editor and gets this one by reference, so it is declared outside
    // the loop and outlives that window.
    frmEditRecords editor(shared, [] {});
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>> windows = {
        {"frmMain", [this] { return makeWindow(); }},
        {"frmAbout", [] { return std::make_unique<frmAbout>(); }},
        {"frmEditRecords", [this] { return std::make_unique<frmEditRecords>(shared, [] {}); }},
        {"frmDelete", [&editor] { return std::make_unique<frmDelete>(editor); }},
        {"frmImport", [this] { return std::make_unique<setup::frmImport>(shared, setup::ImportSetupCallbacks{}); }},
        {"frmOutputSettings", [this] { return std::make_unique<compute::frmOutputSettings>(shared, [] {}); }},
        {"frmRating", [this] { return std::make_unique<rating::frmRating>(shared); }},
        {"frmConversionT", [this] { return std::make_unique<rating::frmConversionT>(shared); }},
        {"frmConversionEq", [this] { return std::make_unique<rating::frmConversionEq>(shared); }},
        {"frmCalibration", [this] { return std::make_unique<frmCalibration>(shared); }},
        {"frmInstT", [this] { return std::make_unique<reports::frmInstT>(shared, reports::ReportServices{}); }},
        {"frmDailyT", [this] { return std::make_unique<reports::frmDailyT>(shared, reports::ReportServices{}); }},
        {"frmAnnualTPrint", [this] { return std::make_unique<reports::frmAnnualTPrint>(shared); }},
    };
    for (const auto& [name, make] : windows) {
        SCOPED_TRACE(name);
        // Made inside the trace, so that a failure while building the window carries its name too;
        // it is destroyed before the next one is made.
        const std::unique_ptr<QWidget> w = make();
        w->show();
        EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "not of fixed size";
        EXPECT_FALSE(offersMaximize(*w));
        w->hide();
    }
}
