#pragma once

#include <QString>

namespace help {

/// What a display call names: "file.chm", "file.chm::/page.htm", either followed by ">" and a window
/// type defined in the help file.
struct HelpTarget {
    QString file;
    QString innerPath; ///< "/page.htm" after "::", else empty
    QString window;    ///< the window type after ">", blanks trimmed; empty for the standard window

    static HelpTarget parse(const QString& target);
};

} // namespace help
