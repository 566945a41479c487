#include "TablesFixture.h"

#include "frmAnnualT.h"
#include "frmDailyT.h"
#include "frmInstT.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace reports;

namespace {

// A report window with its title label and value grid, built and filled for the fixture's station.
struct Window {
    std::unique_ptr<QWidget> widget;
    QLabel* title;
    grid::Grid* grid;
};

template <typename W>
Window openWindow(Shared& shared, QLabel* W::*title)
{
    auto w = std::make_unique<W>(shared, ReportServices{});
    w->Form_Load();
    QLabel* label = (*w).*title;
    grid::Grid* grid = w->MSFlexGrid1;
    return Window{std::move(w), label, grid};
}

struct WindowCase {
    const char* name;
    std::function<Window(Shared&)> open;
};

const WindowCase windows[] = {
    {"annual table", [](Shared& s) { return openWindow(s, &frmAnnualT::lblTitle1); }},
    {"instantaneous table", [](Shared& s) { return openWindow(s, &frmInstT::Label1); }},
    {"daily table", [](Shared& s) { return openWindow(s, &frmDailyT::Label1); }},
};

// Dark pixels in the columns x0..x1 of the image, over the rows of the rectangle.
int inkIn(const QImage& image, int x0, int x1, const QRect& rows)
{
    int ink = 0;
    for (int x = x0; x <= x1; ++x)
        for (int y = rows.top(); y <= rows.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 128)
                ++ink;
    return ink;
}

class ReportControlsTest : public TablesFixture {
protected:
    ReportControlsTest()
    {
        period(at(2002, 3, 1), at(2002, 3, 3));
        addRecord(at(2002, 3, 1, 12), 1.0);
    }
};

// A number cut at the column's left edge read as a smaller number ("266,894.94" for 1,266,894.94); an
// ellipsis in its place shows that the cell holds more.
TEST_F(ReportControlsTest, ANumberWiderThanItsColumnShowsThatItIsCut)
{
    for (const WindowCase& c : windows) {
        SCOPED_TRACE(c.name);
        Window w = c.open(shared);
        w.widget->show();
        grid::Grid& g = *w.grid;
        const QString wide = QStringLiteral("8,888,888,888,888,888.88");
        g.setTextMatrix(1, 2, wide);
        const QRect cell = g.visualRect(g.model()->index(0, 1));
        ASSERT_GT(g.fontMetrics().horizontalAdvance(wide), cell.width());
        const QImage image = g.viewport()->grab().toImage();
        const QRect rows(cell.left(), cell.top() + 1, cell.width(), cell.height() - 2);
        EXPECT_GT(inkIn(image, cell.left() + 2, cell.right() - 2, rows), 0); // the number shows
        EXPECT_EQ(inkIn(image, cell.left(), cell.left() + 1, rows), 0);     // and nothing of it is cut
    }
}

TEST_F(ReportControlsTest, StationTextsShowAsTypedNotAsMarkup)
{
    shared.ChannelSettings.RecSta[1] = "<b>Mill</b> <img src=\"/etc/x.png\">Creek";
    for (const WindowCase& c : windows) {
        SCOPED_TRACE(c.name);
        Window w = c.open(shared);
        EXPECT_TRUE(w.title->text().startsWith("<b>Mill</b> <img src=\"/etc/x.png\">Creek - "));
        // Markup would hide its tags and load the picture; plain text measures every character.
        EXPECT_GE(w.title->sizeHint().width(), w.title->fontMetrics().horizontalAdvance(w.title->text()));
    }
}

} // namespace
