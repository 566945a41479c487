/*
 * Sends key events to the shown import setup window to check which of them may close it.
 */
#include "ImportSetupFixture.h"

#include "Grid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class ImportSetupKeys : public ImportSetupFixture {};

TEST_F(ImportSetupKeys, EscKeepsTheWindowAndItsEditsAndEnterPressesOnlyAFocusedButton)
{
    makeStation(2);
    window();
    w->show();
    grid::Grid& g = *w->MSFlexGrid1;
    g.setTextMatrix(2, 2, QStringLiteral("cfs"));
    g.setFocus();
    g.setRow(2);
    g.setCol(2);

    QTest::keyClick(&g, Qt::Key_Escape);
    QTest::keyClick(w->tbChan, Qt::Key_Escape);
    QTest::keyClick(w->tbChan, Qt::Key_Return);
    // Visibility is the telling check: QDialog::Rejected is 0 as well, so result() alone could not
    // show that Esc had not cancelled.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->result(), 0);
    EXPECT_EQ(g.textMatrix(2, 2), QStringLiteral("cfs"));
    // Neither save nor rebuild may have run.
    EXPECT_TRUE(calls.isEmpty());

    w->cmdCancel->setFocus();
    QTest::keyClick(w->cmdCancel, Qt::Key_Return);
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_TRUE(calls.isEmpty());
}
