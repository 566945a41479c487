#pragma once

#include <QFont>
#include <QString>

namespace runtime {

/// A program version: major, minor and revision numbers.
struct AppVersion {
    int majorNumber = 0;
    int minorNumber = 0;
    int revision = 0;
};

/// What the program says about itself: title, version and legal notice.
struct AppInfo {
    QString title;
    AppVersion version;
    QString legalNotice;
};

/// The program's own title ("Brindova"), version and legal notice.
const AppInfo& appInfo();

/// The font every window is laid out for: Arial 8 point (Liberation Sans, its metric twin, here).
QFont programFont();

/// Major, ".", then minor and revision run together: 2.0.2 gives "2.02", 2.1.15 gives "2.115".
QString versionNumberText(const AppVersion& version);

/// The About box form: "Version 2.02".
QString aboutVersionText(const AppVersion& version);

/// The page footer form: "v2.02".
QString footerVersionText(const AppVersion& version);

/// The project file form, all three numbers run together: "202".
QString projectVersionText(const AppVersion& version);

} // namespace runtime
