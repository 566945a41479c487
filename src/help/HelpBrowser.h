#pragma once

#include <QTextBrowser>

namespace help {

class HelpFile;

/// A text browser whose pages, pictures and style sheets come from a help file. Pages are addressed
/// as "chm:/page.htm", so relative links resolve inside the help file; other schemes open outside.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT

public:
    HelpBrowser(const HelpFile& file, QWidget* parent = nullptr);

    /// The address of a page of the help file.
    static QUrl urlFor(const QString& archivePath);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    const HelpFile& m_file;
};

} // namespace help
