#include "MainWindowFixture.h"

#include <QDialog>
#include <QMenu>

TEST_F(MainWindowTest, ReportEntriesAskForTheOutputSettingsOfTheirKind)
{
    ASSERT_TRUE(window->OpenDB(newStation("report.mdb", "Report")));
    struct Case {
        QAction* entry;
        int kind;
    };
    const Case cases[] = {
        {window->mnuOutAnnual, 0}, {window->mnuOutInstG2, 1},  {window->mnuOutDailyG, 2},
        {window->mnuOutInstT, 3},  {window->mnuOutDailyT2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry->objectName().toStdString());
        shared.ReportKind = -1;
        int kindShown = -1;
        rt.onModal([&](QDialog&) {
            kindShown = shared.ReportKind;
            return int(QDialog::Rejected);
        });
        c.entry->trigger();
        ASSERT_FALSE(rt.modals().empty());
        EXPECT_EQ(rt.modals().back().objectName, "frmOutputSettings");
        EXPECT_EQ(kindShown, c.kind);
    }
    EXPECT_EQ(rt.modals().size(), 5u);
}
