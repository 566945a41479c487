#include "RegistrySettings.h"

#include "AppInfo.h"
#include "NumberReading.h"
#include "Runtime.h"
#include "Shared.h"

#include <QDir>

#include <array>

namespace {

const QString sectionName = QStringLiteral("Data");
const QString initDirKey = QStringLiteral("InitDir");

// The integer keys after InitDir, in their stored order; S is Shared or const Shared.
template <typename S>
auto integerSettings(S& s)
{
    struct Entry {
        const char* key;
        std::int16_t defaultValue;
        decltype(&s.MainTop) value;
    };
    return std::array<Entry, 12>{{
        {"MainTop", 1000, &s.MainTop},
        {"MainLeft", 1500, &s.MainLeft},
        {"GraphH", 6500, &s.GraphWin.Height},
        {"GraphW", 9200, &s.GraphWin.Width},
        {"GraphT", 100, &s.GraphWin.Top},
        {"GraphL", 100, &s.GraphWin.Left},
        {"GraphM", 0, &s.GraphWin.WindowState},
        {"AnnualH", 6500, &s.AnnualWin.Height},
        {"AnnualW", 9200, &s.AnnualWin.Width},
        {"AnnualT", 100, &s.AnnualWin.Top},
        {"AnnualL", 100, &s.AnnualWin.Left},
        {"AnnualM", 0, &s.AnnualWin.WindowState},
    }};
}

QString stored(const QString& key) { return runtime::rt().getSetting(runtime::appInfo().title, sectionName, key); }

QString write(const QString& key, const QString& value)
{
    return runtime::rt().saveSetting(runtime::appInfo().title, sectionName, key, value);
}

// The folder keeps its closing separator, as a folder taken from a chosen file does.
QString initDirDefault() { return QDir::homePath() + u'/'; }

} // namespace

void LoadRegistrySettings(Shared& shared)
{
    const QString dir = stored(initDirKey);
    shared.InitDir = dir.isEmpty() ? initDirDefault() : dir;
    for (const auto& e : integerSettings(shared)) {
        const QString text = stored(QLatin1String(e.key));
        if (text.isEmpty()) {
            *e.value = e.defaultValue;
            continue;
        }
        const auto value = text::toInt16(QStringView(text));
        if (!value)
            return;
        *e.value = *value;
    }
}

QString SaveRegistrySettings(const Shared& shared)
{
    // After the first failure the others would fail alike and tell the same.
    QString failure = write(initDirKey, shared.InitDir);
    for (const auto& e : integerSettings(shared)) {
        if (!failure.isEmpty())
            break;
        failure = write(QLatin1String(e.key), QString::number(*e.value));
    }
    return failure;
}
