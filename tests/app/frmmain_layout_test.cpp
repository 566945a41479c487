/*
 * Opens a station with the project menus enabled, shows the main window and compares its size and
 * its controls' rectangles with the design's numbers. The numbers are in twips and pass through
 * runtime::twipsRect, so the comparison is made in the same pixels the window uses.
 */
#include "MainWindowFixture.h"

#include "Twips.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>

#include <cstdlib>

TEST_F(MainWindowTest, ControlsStandWhereTheDesignPutsThem)
{
    window->EnableProjectMenus(true);
    ASSERT_TRUE(window->OpenDB(newStation("layout.mdb", "Creek")));
    window->show();

    EXPECT_EQ(window->centralWidget()->size(), runtime::twipsRect(0, 0, 8805, 6675).size());
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the border is fixed";
    struct Place {
        const char* name;
        int left, top, width, height;
    };
    const Place places[] = {
        {"Toolbar1", 0, 0, 8805, 360},           {"lblProjName", 120, 600, 1095, 255},
        {"tbProjectName", 1320, 600, 3135, 285}, {"TreeView1", 120, 960, 4335, 5415},
        {"Frame1", 4560, 840, 4095, 5535},       {"lblChannels", 1080, 360, 1215, 255},
        {"lblNOR", 1080, 720, 1215, 255},        {"lblBDate", 1080, 1080, 1215, 255},
        {"lblEDate", 1080, 1440, 1215, 255},     {"tbName", 1080, 1800, 2775, 285},
        {"tbNotes", 240, 2400, 3615, 3015},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        const QWidget* w = window->findChild<QWidget*>(p.name);
        ASSERT_NE(w, nullptr);
        // geometry() counts from the widget's parent, so a control inside a frame has its left and
        // top measured from that frame.
        EXPECT_EQ(w->geometry(), runtime::twipsRect(p.left, p.top, p.width, p.height));
        EXPECT_TRUE(w->isVisible());
    }

    // BRINDOVA_SCREENSHOT=file.png keeps a picture of the window for a look by eye.
    if (const char* file = std::getenv("BRINDOVA_SCREENSHOT"))
        window->grab().save(QString::fromLocal8Bit(file));
}
