/*
 * Supplies the program's title, version and legal notice from one constant record, and turns a
 * version into display texts, of which the About and footer forms only put a prefix before
 * versionNumberText.
 */
#include "AppInfo.h"

namespace runtime {

const AppInfo& appInfo()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const AppInfo info{
        QStringLiteral("Brindova"),
        {BRINDOVA_VERSION_MAJOR, BRINDOVA_VERSION_MINOR, BRINDOVA_VERSION_PATCH},
        QStringLiteral("Copyright (C) The Brindova developers. All rights reserved."),
    };
    return info;
}

QString versionNumberText(const AppVersion& version)
{
    return QStringLiteral("%1.%2%3").arg(version.majorNumber).arg(version.minorNumber).arg(version.revision);
}

QString aboutVersionText(const AppVersion& version)
{
    return QStringLiteral("Version ") + versionNumberText(version);
}

QString footerVersionText(const AppVersion& version)
{
    return QStringLiteral("v") + versionNumberText(version);
}

QString projectVersionText(const AppVersion& version)
{
    return QStringLiteral("%1%2%3").arg(version.majorNumber).arg(version.minorNumber).arg(version.revision);
}

QFont programFont() { return QFont(QStringLiteral("Arial"), 8); }

} // namespace runtime
