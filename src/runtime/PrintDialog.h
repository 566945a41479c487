#pragma once

#include <QPageLayout>
#include <QString>

namespace runtime {

/// Page orientation, numbered as the program has always stored and compared it.
enum class Orientation { Portrait = 1, Landscape = 2 };

/// What the print dialog is asked to show; the orientation is the one it proposes.
struct PrintDialogRequest {
    QString title;
    Orientation orientation = Orientation::Portrait;
};

QPageLayout::Orientation toQt(Orientation orientation);
Orientation fromQt(QPageLayout::Orientation orientation);

} // namespace runtime
