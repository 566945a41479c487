#include "PrintDialog.h"

namespace runtime {

QPageLayout::Orientation toQt(Orientation orientation)
{
    return orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

Orientation fromQt(QPageLayout::Orientation orientation)
{
    return orientation == QPageLayout::Landscape ? Orientation::Landscape : Orientation::Portrait;
}

} // namespace runtime
