#include "ReportControls.h"

#include "Grid.h"
#include "TitleLabel.h"

namespace reports {

grid::Grid* reportGrid(QWidget* parent)
{
    auto* grid = new grid::Grid(parent);
    grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    // Numbers stand right-aligned; eliding on the left keeps their decimals and shows the cut.
    grid->setTextElideMode(Qt::ElideLeft);
    return grid;
}

QLabel* reportTitle(QWidget* parent, const char* name)
{
    auto* label = new TitleLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace reports
