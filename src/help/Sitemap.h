#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace help {

/// One entry of a contents or index file: its name, the topic it opens (empty for a heading) and the
/// entries nested under it.
struct SitemapEntry {
    QString name;
    QString local;
    std::vector<SitemapEntry> children;
};

/// Reads the entries of a sitemap page (the .hhc contents or .hhk index of a help project): each
/// `<object type="text/sitemap">` with its "Name" and "Local" parameters, nested by `<ul>` lists.
/// Unknown tags are passed over; a list left open at the end is closed.
std::vector<SitemapEntry> parseSitemap(const QByteArray& html);

} // namespace help
