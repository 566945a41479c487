#pragma once

#include <QImage>
#include <QLocale>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <utility>

namespace testsupport {

/// The private temporary folder of this test process (removed at exit).
QString tempFolder();

/// A path inside the private temporary folder.
QString tempPath(const QString& name);

/// Writes bytes to a file in the temporary folder and returns its path.
QString writeTempFile(const QString& name, const QByteArray& bytes);

/// The first and last pixel columns within `area` that differ from the area's top-left pixel (the
/// background): where a text stands in a cell. {-1, -1} when nothing does.
std::pair<int, int> inkSpan(const QImage& image, const QRect& area);

/// The first and last pixel rows within `area` where `image` differs from `blank`, the same view drawn
/// without its texts: where a text stands on a shaded background such as a heading's. {-1, -1} when
/// nothing does.
std::pair<int, int> inkRows(const QImage& image, const QImage& blank, const QRect& area);

/// Sets the default locale for the lifetime of the guard, then puts the previous one back.
class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale& locale) : m_previous(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(m_previous); }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

private:
    QLocale m_previous;
};

} // namespace testsupport
