/*
 * Plays the user and the desktop for code under test. Each dialog call takes the front entry of
 * its own answer queue, falls back to a fixed result when that queue is empty, and appends a
 * record. One shared event list keeps the order across the kinds of dialog, while a list for each
 * kind holds the details. Nothing here waits, so an answer has to be queued before the call that
 * uses it. Settings and the clipboard live in memory, but the printer is a real QPrinter.
 */
#include "ScriptedRuntime.h"

#include <QDialog>
#include <QDir>

#include <stdexcept>

namespace runtime {

ScriptedRuntime::ScriptedRuntime() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(QDir::temp().filePath(QStringLiteral("brindova-print.pdf")));
}

void ScriptedRuntime::answerMsgBox(Answer answer) { m_msgBoxAnswers.push_back(answer); }
void ScriptedRuntime::answerOpenFile(const QString& path) { m_openAnswers.emplace_back(path); }
void ScriptedRuntime::cancelOpenFile() { m_openAnswers.emplace_back(std::nullopt); }
void ScriptedRuntime::answerSaveFile(const QString& path) { m_saveAnswers.emplace_back(path); }
void ScriptedRuntime::cancelSaveFile() { m_saveAnswers.emplace_back(std::nullopt); }
void ScriptedRuntime::answerPrintDialog(bool accept) { m_printAnswers.push_back(accept); }
void ScriptedRuntime::onModal(std::function<int(QDialog&)> handler) { m_modalHandlers.push_back(std::move(handler)); }

int ScriptedRuntime::pendingAnswers() const
{
    // Counts without consuming, so a test can compare it with zero at its end to notice dialogs
    // that never came up.
    return static_cast<int>(m_msgBoxAnswers.size() + m_openAnswers.size() + m_saveAnswers.size() +
                            m_printAnswers.size() + m_modalHandlers.size());
}

Answer ScriptedRuntime::msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title)
{
    const QList<Answer> offered = answersOf(buttons);
    const bool prepared = !m_msgBoxAnswers.empty();
    // first() needs a non-empty list, so answersOf() must yield at least one button even when an
    // answer is queued.
    Answer answer = offered.first();
    if (prepared) {
        answer = m_msgBoxAnswers.front();
        m_msgBoxAnswers.pop_front();
    }
    // Recorded before the check below, so an answer the box does not offer still shows up in
    // messages() and is already off the queue.
    m_events.push_back(Event::MsgBox);
    m_messages.push_back({text, buttons, icon, effectiveTitle(title), answer, prepared});
    if (!offered.contains(answer))
        throw std::logic_error(QStringLiteral("message box \"%1\" has no %2 button")
                                   .arg(text, answerName(answer)).toStdString());
    return answer;
}

FileDialogResult ScriptedRuntime::answerFileDialog(std::deque<std::optional<QString>>& queue,
                                                   const FileDialogRequest& request,
                                                   std::vector<FileDialogRecord>& records)
{
    const bool prepared = !queue.empty();
    FileDialogResult result;
    if (prepared) {
        // An entry without a value is a queued cancellation. It leaves the same default result as
        // an empty queue, and only `prepared` tells the two apart.
        if (queue.front())
            result = chosenFile(*queue.front());
        queue.pop_front();
    }
    records.push_back({request, result, prepared});
    return result;
}

FileDialogResult ScriptedRuntime::openFile(const FileDialogRequest& request)
{
    m_events.push_back(Event::OpenFile);
    return answerFileDialog(m_openAnswers, request, m_openDialogs);
}

FileDialogResult ScriptedRuntime::saveFile(const FileDialogRequest& request)
{
    m_events.push_back(Event::SaveFile);
    return answerFileDialog(m_saveAnswers, request, m_saveDialogs);
}

bool ScriptedRuntime::printDialog(const PrintDialogRequest& request)
{
    const bool prepared = !m_printAnswers.empty();
    bool accepted = false;
    if (prepared) {
        accepted = m_printAnswers.front();
        m_printAnswers.pop_front();
    }
    m_events.push_back(Event::PrintDialog);
    m_printDialogs.push_back({request, accepted, prepared});
    if (accepted)
        setPrinterOrientation(request.orientation);
    return accepted;
}

QPrinter& ScriptedRuntime::printer()
{
    return usablePrinter(m_printer);
}

void ScriptedRuntime::setPrintFile(const QString& path)
{
    QPrinter& target = printer();
    // An empty name alone would hand the printer to the system's default printer, if there is one.
    target.setOutputFileName(path);
    // The format comes last because setOutputFileName() can change it: an empty name switches
    // QPrinter to its native format.
    target.setOutputFormat(QPrinter::PdfFormat);
}

QString ScriptedRuntime::printFile() const
{
    return m_printer->outputFileName();
}

void ScriptedRuntime::setClipboardText(const QString& text)
{
    // Text and image replace each other, as one new content replaces the old on a system
    // clipboard.
    m_clipboardImage = {};
    m_clipboardText = text;
}

QString ScriptedRuntime::clipboardText() const
{
    return m_clipboardText;
}

void ScriptedRuntime::setClipboardImage(const QImage& image)
{
    m_clipboardText.clear();
    m_clipboardImage = image;
}

QImage ScriptedRuntime::clipboardImage() const
{
    return m_clipboardImage;
}

void ScriptedRuntime::clearClipboard()
{
    m_clipboardText.clear();
    m_clipboardImage = {};
}

int ScriptedRuntime::showModal(QDialog& dialog)
{
    m_events.push_back(Event::Modal);
    // An index, not a reference: a handler that opens another modal window grows m_modals, which
    // may move its elements. The outer window keeps index 0 while the inner one gets 1, although
    // the inner one finishes first.
    const std::size_t index = m_modals.size();
    m_modals.push_back({dialog.objectName(), dialog.windowTitle(), QDialog::Rejected, !m_modalHandlers.empty()});
    if (m_modalHandlers.empty()) {
        dialog.setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    // Taken off the queue first: the handler may open further modal windows of its own.
    const std::function<int(QDialog&)> handler = std::move(m_modalHandlers.front());
    m_modalHandlers.pop_front();
    const int result = handler(dialog);
    // The handler's return value wins over any result it set on the dialog, so dialog.result()
    // agrees with what the caller gets.
    dialog.setResult(result);
    m_modals[index].result = result;
    return result;
}

QString ScriptedRuntime::getSetting(const QString& app, const QString& section, const QString& key) const
{
    const auto found = m_settings.find({app, section, key});
    // A missing key and a stored empty text both come back empty.
    return found == m_settings.end() ? QString() : found->second;
}

QString ScriptedRuntime::saveSetting(const QString& app, const QString& section, const QString& key,
                                     const QString& value)
{
    // Checked first, so a refused write does not appear in settingWrites() and the old value stays
    // readable.
    if (!m_settingFailure.isEmpty())
        return m_settingFailure;
    m_settingWrites.push_back({app, section, key, value});
    m_settings[{app, section, key}] = value;
    return {};
}

void ScriptedRuntime::seedSetting(const QString& app, const QString& section, const QString& key,
                                  const QString& value)
{
    // Ignores m_settingFailure, so a test can still seed values while writes are set to fail.
    m_settings[{app, section, key}] = value;
}

void ScriptedRuntime::beginBusy()
{
    ++m_busyDepth;
    ++m_busyCount;
}

void ScriptedRuntime::endBusy()
{
    // The count stays as it is: after two nested guards have ended, the depth is 0 and the count
    // 2.
    --m_busyDepth;
}

} // namespace runtime
