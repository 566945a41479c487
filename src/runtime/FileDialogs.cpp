#include "FileDialogs.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace runtime {

QString NameFilter::qtFilter() const
{
    return description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QList<NameFilter> parseFilter(const QString& filter)
{
    // The description usually repeats its patterns in parentheses, "(*.csv;*.cap)"; Qt reads the
    // patterns from that text and splits them at blanks, so it is rebuilt from the pattern part.
    static const QRegularExpression shownPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(QLatin1Char('|'));
    QList<NameFilter> result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        NameFilter entry;
        entry.description = parts[i].trimmed().remove(shownPatterns);
        for (const QString& raw : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pattern = raw.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : raw.trimmed();
            if (!pattern.isEmpty() && !entry.patterns.contains(pattern))
                entry.patterns << pattern;
        }
        result << entry;
    }
    return result;
}

QStringList qtNameFilters(const QString& filter)
{
    QStringList result;
    for (const NameFilter& entry : parseFilter(filter))
        result << entry.qtFilter();
    return result;
}

FileDialogResult chosenFile(const QString& path)
{
    return {false, path, QFileInfo(path).fileName()};
}

} // namespace runtime
