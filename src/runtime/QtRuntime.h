#pragma once

#include "Runtime.h"

#include <QPrinter>

#include <memory>

namespace runtime {

/// The runtime of the running program: Qt's widgets, printer, clipboard and QSettings.
class QtRuntime : public Runtime {
public:
    QtRuntime();

    Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title = {}) override;
    FileDialogResult openFile(const FileDialogRequest& request) override;
    FileDialogResult saveFile(const FileDialogRequest& request) override;
    bool printDialog(const PrintDialogRequest& request) override;
    QPrinter& printer() override;
    bool printerIsDevice() override;

    void setClipboardText(const QString& text) override;
    QString clipboardText() const override;
    void setClipboardImage(const QImage& image) override;
    QImage clipboardImage() const override;
    void clearClipboard() override;

    int showModal(QDialog& dialog) override;

    /// Stored in an INI file in the user's config folder, "<app>/<app>.conf", the section as group.
    QString getSetting(const QString& app, const QString& section, const QString& key) const override;
    QString saveSetting(const QString& app, const QString& section, const QString& key,
                        const QString& value) override;

protected:
    void beginBusy() override;
    void endBusy() override;

private:
    FileDialogResult runFileDialog(const FileDialogRequest& request, bool save);

    std::unique_ptr<QPrinter> m_printer;
};

} // namespace runtime
