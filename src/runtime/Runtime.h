#pragma once

#include "FileDialogs.h"
#include "MsgBox.h"
#include "PrintDialog.h"

#include <QImage>
#include <QString>

class QDialog;
class QPrinter;

namespace runtime {

/// Everything the program asks of the desktop: message boxes, file and print dialogs, the printer,
/// the clipboard, modal windows, the busy pointer and the per-user settings store. Reached through rt().
class Runtime {
public:
    Runtime() = default;
    virtual ~Runtime() = default;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Shows a message and returns the button pressed; an empty title shows the program title.
    virtual Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title = {}) = 0;

    /// Asks for a file to open; the result tells a cancel apart.
    virtual FileDialogResult openFile(const FileDialogRequest& request) = 0;
    /// Asks for a file to save to; the result tells a cancel apart.
    virtual FileDialogResult saveFile(const FileDialogRequest& request) = 0;

    /// Lets the user set up the printer, proposing the request's orientation; false when cancelled.
    /// Accepted choices stay on printer(); a cancel leaves it as it was.
    virtual bool printDialog(const PrintDialogRequest& request) = 0;
    /// The program's one printer; reports paint on it. A document that failed to start does not leave it
    /// unusable: the next call gives a printer with the same settings that prints again.
    virtual QPrinter& printer() = 0;
    /// Whether the printer set up now is a printer device; false when it prints to a file or none has
    /// been set up, where printing without asking would overwrite a file or go nowhere.
    virtual bool printerIsDevice() = 0;

    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() const = 0;
    virtual void setClipboardImage(const QImage& image) = 0;
    virtual QImage clipboardImage() const = 0;
    virtual void clearClipboard() = 0;

    /// Runs a modal window to its end and returns its result (QDialog::Accepted, Rejected or done()'s value).
    virtual int showModal(QDialog& dialog) = 0;

    /// The text stored under application, section and key; an empty text when there is none.
    virtual QString getSetting(const QString& app, const QString& section, const QString& key) const = 0;
    /// Stores the text; returns an empty text when it is stored, otherwise which file failed and why.
    virtual QString saveSetting(const QString& app, const QString& section, const QString& key,
                                const QString& value) = 0;

    /// The printer's orientation.
    Orientation printerOrientation();
    void setPrinterOrientation(Orientation orientation);

    /// The folder of the executable, which holds the station template and the help file.
    QString programFolder() const;
    /// Points programFolder() elsewhere (tests); an empty folder goes back to the executable's.
    void setProgramFolder(const QString& folder);

protected:
    friend class BusyPointer;
    /// Shows the busy pointer over what is already shown; calls nest and are undone in reverse.
    virtual void beginBusy() = 0;
    virtual void endBusy() = 0;

private:
    QString m_programFolder;
};

/// The installed runtime; throws std::logic_error when none is installed.
Runtime& rt();

/// Installs a runtime for its lifetime and puts the previous one (or none) back.
class RuntimeGuard {
public:
    explicit RuntimeGuard(Runtime& runtime);
    ~RuntimeGuard();
    RuntimeGuard(const RuntimeGuard&) = delete;
    RuntimeGuard& operator=(const RuntimeGuard&) = delete;

private:
    Runtime* m_previous;
};

} // namespace runtime
