/*
 * Adds an empty child widget to the window's layout, which must already exist, and for a fixed
 * window lets that widget dictate the size.
 */
#include "ReportClient.h"

#include "Twips.h"

#include <QDialog>
#include <QLayout>
#include <QWidget>

namespace reports {

QWidget* addClientArea(QDialog& window, int widthTwips, int heightTwips, bool fixed)
{
    auto* client = new QWidget(&window);
    client->setObjectName(QStringLiteral("client"));
    window.layout()->addWidget(client);
    if (fixed) {
        client->setFixedSize(runtime::twipsRect(0, 0, widthTwips, heightTwips).size());
        // The layout now holds the window at its size hint: client plus menu bar.
        window.layout()->setSizeConstraint(QLayout::SetFixedSize);
        window.setSizeGripEnabled(false);
    }
    return client;
}

} // namespace reports
