#pragma once

#include "ChmArchive.h"
#include "Sitemap.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace help {

/// A compiled help file with what its project put in it: title, default topic, contents, index and
/// the topics reached by context number.
class HelpFile {
public:
    /// Opens and reads the file; throws std::runtime_error when it is not a readable compiled help file.
    explicit HelpFile(const QString& path);

    const QString& path() const { return m_path; }
    const QString& title() const { return m_title; }
    /// The topic shown when none is asked for ("/intro.htm"); empty when the project named none.
    const QString& defaultTopic() const { return m_defaultTopic; }
    const std::vector<SitemapEntry>& contents() const { return m_contents; }
    const std::vector<SitemapEntry>& index() const { return m_index; }

    /// The topic path that a context number maps to; nothing for a number the project does not map.
    std::optional<QString> topicForContext(std::int32_t id) const;
    /// The bytes of a file inside the help file; nothing when it is not there.
    std::optional<QByteArray> read(const QString& innerPath) const { return m_archive.read(innerPath); }
    /// The archive paths of the topic pages (.htm and .html), in archive order.
    QStringList topicPaths() const;

    /// An archive path ("/sub/page.htm") for a link as the project wrote it ("sub/page.htm", "page.htm#a"
    /// less its anchor).
    QString archivePath(const QString& link) const;

private:
    void readSystem();
    void readContextMap();
    std::vector<SitemapEntry> readSitemap(const QString& innerPath) const;

    QString m_path;
    ChmArchive m_archive;
    QStringList m_files;
    QString m_title;
    QString m_defaultTopic;
    QString m_contentsFile;
    QString m_indexFile;
    std::vector<SitemapEntry> m_contents;
    std::vector<SitemapEntry> m_index;
    std::map<std::int32_t, QString> m_contextTopics;
};

} // namespace help
