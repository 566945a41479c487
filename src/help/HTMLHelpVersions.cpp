/*
 * Writes version numbers as text and looks that text up in two tables of release names. Each
 * version or name method stores its result in a member before returning it. The name methods work
 * from the stored version and compute it only when it is empty, so they depend on what ran before.
 * `HHVerifyMinConfig` refreshes all four texts and can leave "unknown" as the engine version until
 * `HHVersion` is next called.
 */
#include "HTMLHelp.h"

#include "AppInfo.h"

#include <QStringList>
#include <QVersionNumber>

#include <array>

namespace help {

namespace {

struct ReleaseName {
    const char* version;
    const char* name;
};

constexpr std::array<ReleaseName, 11> EngineReleases{{
    {"4.72.7290.00", "1.0"}, {"4.72.7323.00", "1.1"}, {"4.72.7325.00", "1.1a"}, {"4.72.8164.00", "1.1b"},
    {"4.73.8252.00", "1.2"}, {"4.73.8412.00", "1.21"}, {"4.73.8474.00", "1.21a"}, {"4.73.8561.00", "1.22"},
    {"4.74.8566.00", "1.3 Windows 2000 Beta"}, {"4.74.8637.00", "1.3 IE 5.5 Platform Preview Beta"},
    {"4.74.8702.00", "1.3"},
}};

constexpr std::array<ReleaseName, 20> BrowserReleases{{
    {"4.70.1155.0000", "3.0"}, {"4.70.1158.0000", "3.0 OSR2"}, {"4.70.1215.0000", "3.02"},
    {"4.70.1300.0000", "3.02"}, {"4.71.1008.3000", "4.0 PP2"}, {"4.71.1712.5000", "4.0"},
    {"4.72.2106.7000", "4.01"}, {"4.72.3110.0300", "4.0 SP1"}, {"4.72.3612.1707", "4.0 SP2"},
    {"5.00.0518.5000", "5.0 beta 1"}, {"5.00.0910.1308", "5.0 beta 2"}, {"5.00.2014.2130", "5.0"},
    {"5.00.2314.1000", "5.0a (Office 2000)"}, {"5.00.2614.3500", "5.0b (Windows 98 SE)"},
    {"5.00.2717.2000", "5.0c (Icon Security Issue Update)"},
    {"5.00.2721.1400", "5.0d (ImportExport Favorites Issue Update)"},
    {"5.00.2919.800", "5.x (Windows 2000 RC1, build 5.00.2072)"},
    {"5.00.2919.3800", "5.x (Windows 2000 RC2, build 5.00.2128)"}, {"5.00.2919.6307", "5.01"},
    {"5.50.3825.1300", "5.5 Platform Preview"},
}};

// Compares whole texts, not numbers, so zeros count: "4.74.8702.00" gives "1.3", but "4.74.8702.0"
// would give "unknown".
template <std::size_t N>
QString releaseName(const std::array<ReleaseName, N>& table, const QString& version)
{
    for (const ReleaseName& release : table)
        if (version.compare(QLatin1String(release.version), Qt::CaseInsensitive) == 0)
            return QLatin1String(release.name);
    return QStringLiteral("unknown");
}

// Major, then minor, build and revision in at least two digits; a build of 0 puts the revision in
// four digits straight after the minor number.
QString FileVersionString(int major, int minor, int build, int revision)
{
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // Major 5, minor 0, build 0 and revision 7 give "5.00.0007".
    if (build == 0)
        return QStringLiteral("%1.%2.%3").arg(major).arg(two(minor)).arg(revision, 4, 10, QLatin1Char('0'));
    return QStringLiteral("%1.%2.%3.%4").arg(major).arg(two(minor), two(build), two(revision));
}

} // namespace

bool HTMLHelp::HHInstalled()
{
    m_HHInstalled = true;
    return m_HHInstalled;
}

QString HTMLHelp::HHVersion()
{
    const runtime::AppVersion& v = runtime::appInfo().version;
    // The program's revision takes the build place and the last part is fixed at 0. A revision of
    // 0 therefore leads to the short form: 2, 0, 0 becomes "2.00.0000".
    m_HHVersion = FileVersionString(v.majorNumber, v.minorNumber, v.revision, 0);
    return m_HHVersion;
}

QString HTMLHelp::IEVersion()
{
    // `qVersion` reports the Qt library loaded at run time, which can differ from the one compiled
    // against.
    const QVersionNumber qt = QVersionNumber::fromString(QLatin1String(qVersion()));
    m_IEVersion = FileVersionString(qt.majorVersion(), qt.minorVersion(), qt.microVersion(), 0);
    return m_IEVersion;
}

QString HTMLHelp::HHFriendlyName()
{
    // The "unknown" left by a failed `HHVerifyMinConfig` is not empty, so it is looked up as it
    // stands and not computed again.
    if (m_HHVersion.isEmpty())
        HHVersion();
    m_HHFriendlyName = releaseName(EngineReleases, m_HHVersion);
    return m_HHFriendlyName;
}

QString HTMLHelp::IEFriendlyName()
{
    if (m_IEVersion.isEmpty())
        IEVersion();
    m_IEFriendlyName = releaseName(BrowserReleases, m_IEVersion);
    return m_IEFriendlyName;
}

bool HTMLHelp::HHVerifyMinConfig(std::int32_t minHH, std::int32_t minIE)
{
    // The versions are refreshed first, then the engine's may be overwritten, and the names come
    // last because they are looked up from the stored versions. A `minIE` outside its range
    // affects the result alone.
    HHVersion();
    IEVersion();
    const bool engineMet = minHH >= 16 && minHH <= 26;
    if (!engineMet)
        m_HHVersion = QStringLiteral("unknown");
    HHFriendlyName();
    IEFriendlyName();
    return engineMet && minIE >= 256 && minIE <= 273;
}

} // namespace help
