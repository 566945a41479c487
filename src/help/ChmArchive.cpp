/*
 * Reads files out of a compiled help archive through chm_lib. The constructor opens the archive or
 * throws, read fetches one object by its inner path, and files lists the ordinary content. Each
 * ChmArchive owns its handle and closes it on destruction; a move hands it over.
 */
#include "ChmArchive.h"

#include <QFile>

#include <chm_lib.h>

#include <stdexcept>
#include <utility>

namespace help {

namespace {

QString withLeadingSlash(const QString& path)
{
    return path.startsWith(u'/') ? path : u'/' + path;
}

// The context is the list that files passes in. Skipped entries also return CONTINUE, or the
// listing would stop at the first one.
int collectFile(chmFile*, chmUnitInfo* info, void* context)
{
    const QString path = QString::fromUtf8(info->path);
    // Internal objects start with "#" or "$" after the slash; folders end with one.
    if (path.size() > 1 && !path.endsWith(u'/') && path[1] != u'#' && path[1] != u'$')
        static_cast<QStringList*>(context)->append(path);
    return CHM_ENUMERATOR_CONTINUE;
}

} // namespace

ChmArchive::ChmArchive(const QString& path) : m_handle(chm_open(QFile::encodeName(path).constData()))
{
    if (!m_handle)
        throw std::runtime_error("cannot open help file " + path.toStdString());
}

ChmArchive::~ChmArchive()
{
    // The handle is null after a move construction took it.
    if (m_handle)
        chm_close(m_handle);
}

ChmArchive::ChmArchive(ChmArchive&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}

ChmArchive& ChmArchive::operator=(ChmArchive&& other) noexcept
{
    // The old handle goes to other, whose destructor closes it.
    std::swap(m_handle, other.m_handle);
    return *this;
}

std::optional<QByteArray> ChmArchive::read(const QString& innerPath) const
{
    chmUnitInfo info{};
    const QByteArray path = withLeadingSlash(innerPath).toUtf8();
    if (chm_resolve_object(m_handle, path.constData(), &info) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    QByteArray bytes(static_cast<qsizetype>(info.length), Qt::Uninitialized);
    const LONGINT64 got = chm_retrieve_object(m_handle, &info, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                                              static_cast<LONGINT64>(info.length));
    // A short read counts as failure, because the rest of the buffer would be uninitialised.
    if (got < 0 || static_cast<LONGUINT64>(got) != info.length)
        return std::nullopt;
    return bytes;
}

QStringList ChmArchive::files() const
{
    QStringList paths;
    chm_enumerate(m_handle, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectFile, &paths);
    return paths;
}

} // namespace help
