#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace runtime {

/// What an open or save dialog is asked to show.
struct FileDialogRequest {
    QString title;
    /// Pairs of description and patterns: "Access Files (*.mdb)|*.mdb|All Files (*.*)|*.*",
    /// several patterns of one entry separated by ";".
    QString filter;
    QString initialFolder;
    bool overwritePrompt = false;
    bool hideReadOnly = false;
    bool fileMustExist = false;
};

/// What the user chose; fileName is the full path, fileTitle its last part (extension included).
struct FileDialogResult {
    bool cancelled = true;
    QString fileName;
    QString fileTitle;
};

/// One entry of a filter: its description without patterns, and its wildcard patterns.
struct NameFilter {
    QString description;
    QStringList patterns;
    /// The entry as Qt's file dialogs take it: "Access Files (*.mdb)".
    QString qtFilter() const;
};

/// Splits a "description|patterns|..." filter. "*.*" becomes "*": every file, names without a dot included.
QList<NameFilter> parseFilter(const QString& filter);

/// The filter as a list for QFileDialog::setNameFilters.
QStringList qtNameFilters(const QString& filter);

/// A chosen file: not cancelled, with its full name and its title.
FileDialogResult chosenFile(const QString& path);

} // namespace runtime
