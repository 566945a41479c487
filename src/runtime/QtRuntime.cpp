#include "QtRuntime.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QSettings>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace runtime {

namespace {

QMessageBox::StandardButton toQt(Answer answer)
{
    switch (answer) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Abort: return QMessageBox::Abort;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Ignore: return QMessageBox::Ignore;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon toQt(Icon icon)
{
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// The system dialogs of old showed their own arrow even while the program was busy; Qt's
// override pointer would otherwise cover them with the hourglass.
class ArrowWhileBusy {
public:
    ArrowWhileBusy() : m_active(QGuiApplication::overrideCursor() != nullptr)
    {
        if (m_active)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowWhileBusy()
    {
        if (m_active)
            QGuiApplication::restoreOverrideCursor();
    }
    ArrowWhileBusy(const ArrowWhileBusy&) = delete;
    ArrowWhileBusy& operator=(const ArrowWhileBusy&) = delete;

private:
    bool m_active;
};

} // namespace

QtRuntime::QtRuntime() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

Answer QtRuntime::msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title)
{
    QMessageBox box(toQt(icon), effectiveTitle(title), text, QMessageBox::NoButton, QApplication::activeWindow());
    // Messages quote paths and typed text; never let Qt take them for markup.
    box.setTextFormat(Qt::PlainText);
    const QList<Answer> answers = answersOf(buttons);
    for (Answer answer : answers)
        box.addButton(toQt(answer));
    box.setDefaultButton(toQt(answers.first()));
    ArrowWhileBusy arrow;
    box.exec();
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (Answer answer : answers) {
        if (toQt(answer) == pressed)
            return answer;
    }
    // Escape and the close box click the escape button; only a box closed from outside gets here.
    return answers.contains(Answer::Cancel) ? Answer::Cancel : answers.last();
}

FileDialogResult QtRuntime::openFile(const FileDialogRequest& request)
{
    return runFileDialog(request, false);
}

FileDialogResult QtRuntime::saveFile(const FileDialogRequest& request)
{
    return runFileDialog(request, true);
}

FileDialogResult QtRuntime::runFileDialog(const FileDialogRequest& request, bool save)
{
    QFileDialog dialog(QApplication::activeWindow(), effectiveTitle(request.title));
    // Qt's own dialog behaves the same on every desktop and offscreen, filters included.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // A stored start folder may come from another machine ("c:\"); start at home then.
    const QDir start(request.initialFolder);
    dialog.setDirectory(!request.initialFolder.isEmpty() && start.exists() ? start.absolutePath() : QDir::homePath());
    ArrowWhileBusy arrow;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return chosenFile(dialog.selectedFiles().constFirst());
}

bool QtRuntime::printDialog(const PrintDialogRequest& request)
{
    QPrinter& target = printer();
    const QPageLayout::Orientation before = target.pageLayout().orientation();
    target.setPageOrientation(runtime::toQt(request.orientation));
    QPrintDialog dialog(&target, QApplication::activeWindow());
    dialog.setWindowTitle(effectiveTitle(request.title));
    ArrowWhileBusy arrow;
    if (dialog.exec() == QDialog::Accepted)
        return true;
    target.setPageOrientation(before);
    return false;
}

QPrinter& QtRuntime::printer()
{
    return usablePrinter(m_printer);
}

bool QtRuntime::printerIsDevice()
{
    return printsOnDevice(printer());
}

void QtRuntime::setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString QtRuntime::clipboardText() const
{
    return QGuiApplication::clipboard()->text();
}

void QtRuntime::setClipboardImage(const QImage& image)
{
    QGuiApplication::clipboard()->setImage(image);
}

QImage QtRuntime::clipboardImage() const
{
    return QGuiApplication::clipboard()->image();
}

void QtRuntime::clearClipboard()
{
    QGuiApplication::clipboard()->clear();
}

int QtRuntime::showModal(QDialog& dialog)
{
    return dialog.exec();
}

namespace {

// The store tells only that it failed; the likely cause is read from the file and its folder.
QString settingsWriteFailure(const QString& fileName)
{
    const QByteArray file = QFile::encodeName(fileName);
    const QByteArray folder = QFile::encodeName(QFileInfo(fileName).absolutePath());
    if (::access(folder.constData(), W_OK) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    if (::access(file.constData(), F_OK) == 0 && ::access(file.constData(), W_OK) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QStringLiteral("the disk is full");
}

} // namespace

// On Linux the native format is an INI file, "<app>/<app>.conf" under XDG_CONFIG_HOME; Qt's IniFormat
// would name it ".ini" instead.
QString QtRuntime::getSetting(const QString& app, const QString& section, const QString& key) const
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, app, app);
    settings.beginGroup(section);
    return settings.value(key).toString();
}

QString QtRuntime::saveSetting(const QString& app, const QString& section, const QString& key, const QString& value)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, app, app);
    settings.beginGroup(section);
    settings.setValue(key, value);
    // The store writes a new file and renames it over the old one, which therefore survives a failure.
    settings.sync();
    // A line the reader could not parse (a format error) is dropped, and the file is written all the same.
    if (settings.status() != QSettings::AccessError)
        return {};
    return QStringLiteral("%1: %2").arg(settings.fileName(), settingsWriteFailure(settings.fileName()));
}

void QtRuntime::beginBusy()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtRuntime::endBusy()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace runtime
