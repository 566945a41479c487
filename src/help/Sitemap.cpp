#include "Sitemap.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace help {

namespace {

QString attribute(const QString& tag, const QString& name)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"re((\w+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"));
    for (auto it = pattern.globalMatch(tag); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(1).compare(name, Qt::CaseInsensitive) == 0) {
            const QString raw = match.captured(2) + match.captured(3) + match.captured(4);
            // Values may carry entities such as &amp;.
            return QTextDocumentFragment::fromHtml(raw).toPlainText();
        }
    }
    return {};
}

} // namespace

std::vector<SitemapEntry> parseSitemap(const QByteArray& html)
{
    static const QRegularExpression tagPattern(QStringLiteral(R"(<\s*(/?)\s*(\w+)([^>]*)>)"));
    const QString text = QString::fromUtf8(html);

    std::vector<SitemapEntry> root;
    // The chain of open lists: each level appends to the children of the last entry one level up.
    // The open lists: the outermost holds the top entries, each deeper one the children of the entry
    // before it; objects outside every list count as top entries.
    std::vector<std::vector<SitemapEntry>*> levels;
    SitemapEntry current;
    bool inObject = false;

    for (auto it = tagPattern.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        const bool closing = !match.captured(1).isEmpty();
        const QString tag = match.captured(2).toLower();
        const QString rest = match.captured(3);
        if (tag == u"ul") {
            if (closing) {
                if (!levels.empty())
                    levels.pop_back();
            } else if (levels.empty()) {
                levels.push_back(&root);
            } else {
                auto* parent = levels.back();
                levels.push_back(parent->empty() ? parent : &parent->back().children);
            }
        } else if (tag == u"object") {
            if (!closing && attribute(rest, QStringLiteral("type")).compare(u"text/sitemap", Qt::CaseInsensitive) == 0) {
                inObject = true;
                current = {};
            } else if (closing && inObject) {
                inObject = false;
                (levels.empty() ? root : *levels.back()).push_back(std::move(current));
            }
        } else if (tag == u"param" && inObject) {
            const QString name = attribute(rest, QStringLiteral("name"));
            if (name.compare(u"Name", Qt::CaseInsensitive) == 0 && current.name.isEmpty())
                current.name = attribute(rest, QStringLiteral("value"));
            else if (name.compare(u"Local", Qt::CaseInsensitive) == 0 && current.local.isEmpty())
                current.local = attribute(rest, QStringLiteral("value"));
        }
    }
    return root;
}

} // namespace help
