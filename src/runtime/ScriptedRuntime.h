#pragma once

#include "Runtime.h"

#include <QPrinter>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace runtime {

/// A runtime for tests: it shows nothing, records every request in order and returns the answers
/// the test queued. Without a queued answer a message box returns its first button, a file or print
/// dialog is cancelled and a modal window returns QDialog::Rejected; the record's `prepared` says so.
class ScriptedRuntime : public Runtime {
public:
    enum class Event { MsgBox, OpenFile, SaveFile, PrintDialog, Modal };

    struct MessageRecord {
        QString text;
        Buttons buttons;
        Icon icon;
        QString title; ///< as shown: the program title when none was given
        Answer answer;
        bool prepared;
    };
    struct FileDialogRecord {
        FileDialogRequest request;
        FileDialogResult result;
        bool prepared;
    };
    struct PrintDialogRecord {
        PrintDialogRequest request;
        bool accepted;
        bool prepared;
    };
    struct ModalRecord {
        QString objectName;
        QString windowTitle;
        int result;
        bool prepared;
    };
    struct SettingWrite {
        QString app;
        QString section;
        QString key;
        QString value;
    };

    /// Prints into a PDF file in the temporary folder until setPrintFile() names another.
    ScriptedRuntime();

    // Answers, each queue first in, first out.
    /// Throws std::logic_error from msgBox() when the box does not offer that button.
    void answerMsgBox(Answer answer);
    void answerOpenFile(const QString& path);
    void cancelOpenFile();
    void answerSaveFile(const QString& path);
    void cancelSaveFile();
    void answerPrintDialog(bool accept);
    /// The handler gets the dialog (which is not shown), may drive its handlers, and returns its result.
    void onModal(std::function<int(QDialog&)> handler);
    /// Queued answers not used yet, of every kind.
    int pendingAnswers() const;

    // Records, in the order of the calls.
    const std::vector<Event>& events() const { return m_events; }
    const std::vector<MessageRecord>& messages() const { return m_messages; }
    const std::vector<FileDialogRecord>& openFileDialogs() const { return m_openDialogs; }
    const std::vector<FileDialogRecord>& saveFileDialogs() const { return m_saveDialogs; }
    const std::vector<PrintDialogRecord>& printDialogs() const { return m_printDialogs; }
    const std::vector<ModalRecord>& modals() const { return m_modals; }
    const std::vector<SettingWrite>& settingWrites() const { return m_settingWrites; }

    /// Every later settings write fails with `failure` and stores nothing; an empty text stores again.
    void failSettingWrites(const QString& failure) { m_settingFailure = failure; }
    /// Stores a setting as if an earlier run had written it; not recorded as a write.
    void seedSetting(const QString& app, const QString& section, const QString& key, const QString& value);

    /// The PDF file the printer writes; takes effect for the next document. An empty name sets up no
    /// printer at all: a document then fails to start.
    void setPrintFile(const QString& path);
    QString printFile() const;
    /// Makes printerIsDevice() answer as for a printer device (false at first, as for a file). The pages
    /// still go to the print file, where the test reads them.
    void setPrinterIsDevice(bool device) { m_printerIsDevice = device; }

    /// Busy pointer: how deep the guards are nested now, and how many were ever started.
    int busyDepth() const { return m_busyDepth; }
    int busyCount() const { return m_busyCount; }

    Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title = {}) override;
    FileDialogResult openFile(const FileDialogRequest& request) override;
    FileDialogResult saveFile(const FileDialogRequest& request) override;
    /// Accepting applies the proposed orientation to the printer, as a user who clicks OK would.
    bool printDialog(const PrintDialogRequest& request) override;
    QPrinter& printer() override;
    bool printerIsDevice() override { return m_printerIsDevice; }

    void setClipboardText(const QString& text) override;
    QString clipboardText() const override;
    void setClipboardImage(const QImage& image) override;
    QImage clipboardImage() const override;
    void clearClipboard() override;

    int showModal(QDialog& dialog) override;

    QString getSetting(const QString& app, const QString& section, const QString& key) const override;
    QString saveSetting(const QString& app, const QString& section, const QString& key,
                        const QString& value) override;

protected:
    void beginBusy() override;
    void endBusy() override;

private:
    using SettingKey = std::tuple<QString, QString, QString>;

    FileDialogResult answerFileDialog(std::deque<std::optional<QString>>& queue, const FileDialogRequest& request,
                                      std::vector<FileDialogRecord>& records);

    std::deque<Answer> m_msgBoxAnswers;
    std::deque<std::optional<QString>> m_openAnswers;
    std::deque<std::optional<QString>> m_saveAnswers;
    std::deque<bool> m_printAnswers;
    std::deque<std::function<int(QDialog&)>> m_modalHandlers;

    std::vector<Event> m_events;
    std::vector<MessageRecord> m_messages;
    std::vector<FileDialogRecord> m_openDialogs;
    std::vector<FileDialogRecord> m_saveDialogs;
    std::vector<PrintDialogRecord> m_printDialogs;
    std::vector<ModalRecord> m_modals;
    std::vector<SettingWrite> m_settingWrites;

    std::map<SettingKey, QString> m_settings;
    QString m_settingFailure;
    QString m_clipboardText;
    QImage m_clipboardImage;
    std::unique_ptr<QPrinter> m_printer;
    bool m_printerIsDevice = false;
    int m_busyDepth = 0;
    int m_busyCount = 0;
};

} // namespace runtime
