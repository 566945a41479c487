/*
 * Feeds the text browser from a help file: `urlFor` turns an archive path into an address, and
 * `loadResource` turns such an address back into a path and returns the bytes, or an empty variant
 * when there are none.
 */
#include "HelpBrowser.h"

#include "HelpFile.h"

#include <QDesktopServices>

namespace help {

namespace {
const QString Scheme = QStringLiteral("chm");
}

HelpBrowser::HelpBrowser(const HelpFile& file, QWidget* parent) : QTextBrowser(parent), m_file(file)
{
    setOpenLinks(true);
    setOpenExternalLinks(true);
}

QUrl HelpBrowser::urlFor(const QString& archivePath)
{
    QUrl url;
    // "/page.htm#top" is split at the first "#" into path and fragment; left in the path, the "#"
    // would be encoded as part of the file name.
    url.setScheme(Scheme);
    url.setPath(archivePath.section(u'#', 0, 0));
    const QString anchor = archivePath.section(u'#', 1);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    if (name.scheme() != Scheme)
        return QTextBrowser::loadResource(type, name);
    if (const auto bytes = m_file.read(m_file.archivePath(name.path())))
        return *bytes;
    return {};
}

} // namespace help
