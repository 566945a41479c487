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
            shared.DialogCancelled = true; // as Cancel leaves it
            return int(QDialog::Rejected);
        });
        c.entry->trigger();
        ASSERT_FALSE(rt.modals().empty());
        EXPECT_EQ(rt.modals().back().objectName, "frmOutputSettings");
        EXPECT_EQ(kindShown, c.kind);
    }
    EXPECT_EQ(rt.modals().size(), 5u);
}

TEST_F(MainWindowTest, ConfirmedSettingsOpenTheReportWindow)
{
    ASSERT_TRUE(window->OpenDB(newStation("graph.mdb", "Graph")));
    shared.PeriodStart = 37257; // 1 January 2002
    shared.PeriodCode = "921";
    struct Case {
        QAction* entry;
        const char* window;
    };
    for (const Case& c : {Case{window->mnuOutDailyG2, "frmDailyG"}, Case{window->mnuOutInstG, "frmInstG"},
                          Case{window->mnuOutInstT, "frmInstT"}, Case{window->mnuOutDailyT2, "frmDailyT"},
                          Case{window->mnuOutAnnual, "frmAnnualT"}}) {
        SCOPED_TRACE(c.window);
        rt.onModal([&](QDialog&) {
            shared.DialogCancelled = false; // as OK leaves it
            return int(QDialog::Accepted);
        });
        c.entry->trigger();
        ASSERT_GE(rt.modals().size(), 2u);
        EXPECT_EQ(rt.modals().back().objectName, c.window);
    }
}
