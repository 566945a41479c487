#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

struct chmFile;

namespace help {

/// A compiled help file opened for reading; owns the chmlib handle. Not copyable, movable.
class ChmArchive {
public:
    /// Opens the file; throws std::runtime_error when it is missing or not a compiled help file.
    explicit ChmArchive(const QString& path);
    ~ChmArchive();
    ChmArchive(ChmArchive&& other) noexcept;
    ChmArchive& operator=(ChmArchive&& other) noexcept;
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;

    /// The bytes of an object inside the archive ("/page.htm", "#SYSTEM"); nothing when it is not there.
    std::optional<QByteArray> read(const QString& innerPath) const;
    /// The paths of the archive's ordinary files ("/page.htm"), without its internal objects.
    QStringList files() const;

private:
    chmFile* m_handle;
};

} // namespace help
