#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

namespace app {

/// One station of a project: its database path and its name.
struct ProjectStation {
    QString path;
    QString name;
};

/// What a project file holds, in the order of its lines.
struct ProjectContent {
    QString programTitle;
    QString version;
    std::vector<ProjectStation> stations;
    std::optional<double> periodStart; ///< day number
    std::optional<QString> periodCode;
    std::optional<QString> projectName;
};

/// A reading of a project file: every field read up to the first that did not fit, and whether the
/// whole layout was there.
struct ProjectReading {
    ProjectContent content;
    bool isProject = false; ///< the file opens with two quoted texts; anything else is not a project
    bool complete = false;
};

/// A project file that could not be read or written; what() names the file and the reason.
class ProjectFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The bytes of a project file: CR LF lines, quoted texts, dates as #yyyy-mm-dd# (with " hh:mm:ss" when
/// there is a time of day). A double quote inside a text becomes an apostrophe, since the layout has
/// no escape for it.
QByteArray writeProjectText(const ProjectContent& content);

/// Reads the bytes of a project file, whatever they are. The stations are all read however many the
/// count gives; a station line that is not two quoted texts ends the list.
ProjectReading readProjectText(const QByteArray& bytes);

/// Writes the project file at `path` through a temporary file in its folder, so that a failure (a full
/// disk included) leaves the old file as it was. Throws ProjectFileError naming the file and the reason.
void saveProjectFile(const QString& path, const ProjectContent& content);

/// Reads the project file at `path`. Throws ProjectFileError when it cannot be opened or read.
ProjectReading loadProjectFile(const QString& path);

} // namespace app
