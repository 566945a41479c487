/*
 * Opens a compiled help file and takes in its project data once, in the constructor: the #SYSTEM
 * entries, the context-number map and the two sitemaps. The #SYSTEM pass has to come first,
 * because it supplies the paths from which the sitemaps are read. Later calls look up what was
 * stored then, and archivePath brings links into the one form used for archive paths.
 */
#include "HelpFile.h"

#include <QtEndian>

namespace help {

namespace {

// Entry codes of the #SYSTEM object that the viewer needs.
enum SystemCode : quint16 { ContentsFile = 0, IndexFile = 1, DefaultTopic = 2, Title = 3 };

// The caller makes sure that four bytes are there from `at`; they need not be aligned.
quint32 readU32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Without a zero byte the text runs to the end of the bytes, which is what a length of -1 means to
// mid.
QString zeroEnded(const QByteArray& bytes, qsizetype at = 0)
{
    const qsizetype end = bytes.indexOf('\0', at);
    return QString::fromUtf8(bytes.mid(at, end < 0 ? -1 : end - at));
}

} // namespace

HelpFile::HelpFile(const QString& path) : m_path(path), m_archive(path), m_files(m_archive.files())
{
    readSystem();
    readContextMap();
    m_contents = readSitemap(m_contentsFile);
    m_index = readSitemap(m_indexFile);
}

void HelpFile::readSystem()
{
    const auto system = m_archive.read(QStringLiteral("/#SYSTEM"));
    if (!system)
        throw std::runtime_error("help file without a #SYSTEM object: " + m_path.toStdString());
    // A version word, then entries of a code word, a length word and the data.
    for (qsizetype at = 4; at + 4 <= system->size();) {
        const quint16 code = qFromLittleEndian<quint16>(system->constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(system->constData() + at + 2);
        // mid stops at the end of the object, so a last entry with too great a length gives
        // shorter data.
        const QByteArray data = system->mid(at + 4, length);
        // Steps over the four header bytes and the data: an entry at 4 with length 10 is followed
        // by one at 18.
        at += 4 + length;
        switch (code) {
        case ContentsFile: m_contentsFile = archivePath(zeroEnded(data)); break;
        case IndexFile: m_indexFile = archivePath(zeroEnded(data)); break;
        case DefaultTopic: m_defaultTopic = archivePath(zeroEnded(data)); break;
        case Title: m_title = zeroEnded(data); break;
        default: break;
        }
    }
}

void HelpFile::readContextMap()
{
    // #IVB: a byte count, then pairs of a context number and an offset into #STRINGS.
    const auto ivb = m_archive.read(QStringLiteral("/#IVB"));
    const auto strings = m_archive.read(QStringLiteral("/#STRINGS"));
    // Without both objects the map stays empty, and topicForContext finds nothing for any number.
    if (!ivb || !strings || ivb->size() < 4)
        return;
    // Never past the bytes really there. A count of 16 in a long enough object gives 20, so pairs
    // are read at 4 and 12.
    const qsizetype end = std::min<qsizetype>(ivb->size(), 4 + readU32(*ivb, 0));
    for (qsizetype at = 4; at + 8 <= end; at += 8) {
        const auto id = static_cast<std::int32_t>(readU32(*ivb, at));
        const quint32 offset = readU32(*ivb, at + 4);
        // A pair that points outside #STRINGS is passed over. When a number occurs twice, emplace
        // keeps the first topic.
        if (offset < static_cast<quint32>(strings->size()))
            m_contextTopics.emplace(id, archivePath(zeroEnded(*strings, offset)));
    }
}

std::vector<SitemapEntry> HelpFile::readSitemap(const QString& innerPath) const
{
    // A project that names no contents or index file gets an empty list, as does one whose named
    // file is not in the archive.
    if (innerPath.isEmpty())
        return {};
    const auto bytes = m_archive.read(innerPath);
    return bytes ? parseSitemap(*bytes) : std::vector<SitemapEntry>{};
}

std::optional<QString> HelpFile::topicForContext(std::int32_t id) const
{
    const auto it = m_contextTopics.find(id);
    if (it == m_contextTopics.end())
        return std::nullopt;
    return it->second;
}

QStringList HelpFile::topicPaths() const
{
    QStringList topics;
    for (const QString& file : m_files)
        if (file.endsWith(u".htm", Qt::CaseInsensitive) || file.endsWith(u".html", Qt::CaseInsensitive))
            topics.append(file);
    return topics;
}

// For example "sub\page.htm#a" becomes "/sub/page.htm"; a link that is only an anchor gives an
// empty path.
QString HelpFile::archivePath(const QString& link) const
{
    QString path = link.section(u'#', 0, 0);
    path.replace(u'\\', u'/');
    if (path.isEmpty())
        return {};
    return path.startsWith(u'/') ? path : u'/' + path;
}

} // namespace help
