/*
 * Splits a target from its end: the window type after the last ">" goes first, then the inner path
 * after the first "::", and the rest is the file.
 */
#include "HelpTarget.h"

namespace help {

HelpTarget HelpTarget::parse(const QString& target)
{
    HelpTarget parsed;
    QString rest = target;
    const qsizetype windowMark = rest.lastIndexOf(u'>');
    if (windowMark >= 0) {
        parsed.window = rest.mid(windowMark + 1).trimmed();
        rest.truncate(windowMark);
    }
    const qsizetype innerMark = rest.indexOf(QStringLiteral("::"));
    if (innerMark >= 0) {
        parsed.innerPath = rest.mid(innerMark + 2);
        rest.truncate(innerMark);
    }
    parsed.file = rest;
    return parsed;
}

} // namespace help
