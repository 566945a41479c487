#pragma once

#include <QObject>
#include <QString>

namespace runtime {

/// Gives a new control its documented name, so that tests and the window's code find it by name.
template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace runtime
