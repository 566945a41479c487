/*
 * Runs QtRuntime against real Qt dialogs, printers, settings files and the clipboard. A modal
 * dialog blocks its caller, so a timer set up beforehand finds the window from inside the dialog's
 * event loop, inspects it and closes it; the blocked call then returns the result to check. The
 * settings tests read and damage real files below XDG_CONFIG_HOME, which must therefore point to a
 * folder the tests may write to. Each of them uses its own application name, so they do not
 * disturb one another's files.
 */
#include "BusyPointer.h"
#include "QtRuntime.h"

#include "ChildProcess.h"
#include "TestEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace runtime;

namespace {

// Waits in the dialog's own event loop for the modal window, then lets the test answer it.
class AnswerNextModal {
public:
    // Must be constructed before the call that opens the dialog, because that call does not return
    // until the dialog is closed.
    explicit AnswerNextModal(std::function<void(QWidget&)> answer)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer = std::move(answer)] {
            QWidget* modal = QApplication::activeModalWidget();
            // Polls every 5 ms and gives up at the 1000th miss, after about five seconds, with a
            // test failure.
            if (!modal && ++m_tries < 1000)
                return;
            // Stopping first makes the answer run once, even if it runs an event loop of its own.
            m_timer.stop();
            if (!modal) {
                ADD_FAILURE() << "no modal window appeared";
                return;
            }
            answer(*modal);
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
    int m_tries = 0;
};

// The initial values serve as markers: a cursor still blank after the call, for instance, means
// that no override cursor was set while the box was open.
struct ShownBox {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    Qt::CursorShape cursor = Qt::BlankCursor;
};

// Shows a box through QtRuntime, notes what it showed, and presses `press`.
Answer showAndPress(QtRuntime& qt, ShownBox& shown, QMessageBox::StandardButton press, const QString& text,
                    Buttons buttons, Icon icon, const QString& title)
{
    AnswerNextModal answer([&](QWidget& widget) {
        auto* box = qobject_cast<QMessageBox*>(&widget);
        // A failed ASSERT leaves only this lambda, not the test; it needs a function returning
        // void, which the lambda is.
        ASSERT_NE(box, nullptr);
        shown.buttons = box->standardButtons();
        // Qt hands out the default button as a pointer; standardButton turns it back into the enum
        // value the cases compare.
        shown.defaultButton = box->standardButton(box->defaultButton());
        shown.icon = box->icon();
        shown.title = box->windowTitle();
        shown.text = box->text();
        shown.format = box->textFormat();
        // Has to be read while the box is open, since the cursor may change again when it closes.
        if (const QCursor* cursor = QGuiApplication::overrideCursor())
            shown.cursor = cursor->shape();
        // The click ends the box's event loop, so msgBox below returns the answer for this button.
        box->button(press)->click();
    });
    return qt.msgBox(text, buttons, icon, title);
}

} // namespace

TEST(QtRuntime, MessageBoxShowsExactlyTheRequestedButtons)
{
    using B = QMessageBox;
    struct Case {
        Buttons buttons;
        QMessageBox::StandardButtons expected;
        QMessageBox::StandardButton first;
        QMessageBox::StandardButton press;
        Answer answer;
    };
    // The default is the first button of each set, while several cases press another one, which
    // shows that the answer follows the click and not the default.
    const Case cases[] = {
        {Buttons::OK, B::Ok, B::Ok, B::Ok, Answer::Ok},
        {Buttons::OKCancel, B::Ok | B::Cancel, B::Ok, B::Cancel, Answer::Cancel},
        {Buttons::YesNo, B::Yes | B::No, B::Yes, B::No, Answer::No},
        {Buttons::YesNoCancel, B::Yes | B::No | B::Cancel, B::Yes, B::Yes, Answer::Yes},
        {Buttons::RetryCancel, B::Retry | B::Cancel, B::Retry, B::Retry, Answer::Retry},
        {Buttons::AbortRetryIgnore, B::Abort | B::Retry | B::Ignore, B::Abort, B::Ignore, Answer::Ignore},
    };
    QtRuntime qt;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.buttons));
        ShownBox shown;
        EXPECT_EQ(showAndPress(qt, shown, c.press, "Station already in project.", c.buttons, Icon::Information, {}),
                  c.answer);
        EXPECT_EQ(shown.buttons, c.expected);
        EXPECT_EQ(shown.defaultButton, c.first);
    }
}

TEST(QtRuntime, MessageBoxTitleIconAndPlainText)
{
    struct Case {
        Icon icon;
        QMessageBox::Icon expected;
        QString title;
        QString shownTitle;
    };
    // An empty title is replaced by the program's name, a given one is kept. Exclamation has no Qt
    // icon of that name and maps to Warning.
    const Case cases[] = {
        {Icon::None, QMessageBox::NoIcon, "", "Brindova"},
        {Icon::Critical, QMessageBox::Critical, "HTML Help Class", "HTML Help Class"},
        {Icon::Question, QMessageBox::Question, "", "Brindova"},
        {Icon::Exclamation, QMessageBox::Warning, "", "Brindova"},
        {Icon::Information, QMessageBox::Information, "Warning", "Warning"},
    };
    QtRuntime qt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownTitle.toStdString());
        ShownBox shown;
        showAndPress(qt, shown, QMessageBox::Ok, "<b>/data/a.mdb</b> not found!", Buttons::OK, c.icon, c.title);
        EXPECT_EQ(shown.icon, c.expected);
        EXPECT_EQ(shown.title, c.shownTitle);
        // The tags must appear as typed: under Qt's automatic format this text would be taken for
        // rich text and shown in bold.
        EXPECT_EQ(shown.text, "<b>/data/a.mdb</b> not found!");
        EXPECT_EQ(shown.format, Qt::PlainText);
    }
}

TEST(QtRuntime, MessageBoxShowsTheArrowWhileTheProgramIsBusy)
{
    QtRuntime qt;
    // The guard is given the runtime directly, so no RuntimeGuard is needed here.
    BusyPointer busy(qt);
    ShownBox shown;
    showAndPress(qt, shown, QMessageBox::Ok, " 115 Readable Records", Buttons::OK, Icon::None, {});
    EXPECT_EQ(shown.cursor, Qt::ArrowCursor);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    // The arrow was only laid over the wait cursor; once the box is closed the program must look
    // busy again.
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

TEST(QtRuntime, FileDialogsAreSetUpFromTheRequest)
{
    const QString folder = testsupport::tempFolder();
    struct Case {
        const char* name;
        bool save;
        FileDialogRequest request;
        QString startFolder;
        bool confirmOverwrite;
        QFileDialog::FileMode mode;
    };
    // A start folder that does not exist here, such as c:\, falls back to the home folder. An
    // empty filter offers all files, and an existing file is demanded only in the last case.
    const Case cases[] = {
        {"open", false, {"Open", "Access Files (*.mdb)|*.mdb|All Files (*.*)|*.*", folder, false, false, false},
         QDir(folder).absolutePath(), false, QFileDialog::AnyFile},
        {"save", true, {"New", "Brindova Project Files (*.prj)|*.prj", "c:\\", true, true, false},
         QDir::homePath(), true, QFileDialog::AnyFile},
        {"must exist", false, {"", "", folder, false, true, true}, QDir(folder).absolutePath(), false,
         QFileDialog::ExistingFile},
    };
    QtRuntime qt;
    const QString chosen = QDir(folder).filePath("chosen.mdb");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file left from an earlier case would make the save dialog ask about overwriting, a
        // second modal window that nothing answers. The file is created only where the dialog
        // refuses names that do not exist.
        QFile::remove(chosen);
        if (c.request.fileMustExist)
            testsupport::writeTempFile("chosen.mdb", "x");
        AnswerNextModal answer([&](QWidget& widget) {
            auto* dialog = qobject_cast<QFileDialog*>(&widget);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), effectiveTitle(c.request.title));
            EXPECT_EQ(dialog->nameFilters(), c.request.filter.isEmpty() ? QStringList{"All Files (*)"}
                                                                        : qtNameFilters(c.request.filter));
            EXPECT_EQ(dialog->directory().absolutePath(), c.startFolder);
            EXPECT_EQ(dialog->acceptMode(), c.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            EXPECT_EQ(!dialog->testOption(QFileDialog::DontConfirmOverwrite), c.confirmOverwrite);
            EXPECT_EQ(dialog->fileMode(), c.mode);
            dialog->selectFile(chosen);
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides accept()
        });
        // The call blocks until the answer above accepts the dialog. The full path comes back as
        // fileName, the name without its folder as fileTitle.
        const FileDialogResult result = c.save ? qt.saveFile(c.request) : qt.openFile(c.request);
        EXPECT_FALSE(result.cancelled);
        EXPECT_EQ(result.fileName, chosen);
        EXPECT_EQ(result.fileTitle, "chosen.mdb");
    }
}

TEST(QtRuntime, CancelledFileDialogIsToldApart)
{
    QtRuntime qt;
    // Rejecting the dialog must set the flag and leave the name empty, so a caller can tell a
    // cancel from a choice.
    AnswerNextModal answer([](QWidget& widget) { qobject_cast<QDialog*>(&widget)->reject(); });
    const FileDialogResult result = qt.openFile({"Open", "", testsupport::tempFolder(), false, false, false});
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.fileName.isEmpty());
}

TEST(QtRuntime, PrintDialogProposesTheOrientationAndACancelKeepsThePrinters)
{
    QtRuntime qt;
    qt.setPrinterOrientation(Orientation::Portrait);
    bool proposed = false;
    AnswerNextModal cancel([&](QWidget& widget) {
        // The orientation is noted while the dialog is open, because the cancel takes it back: the
        // printer goes from Portrait to Landscape and returns to Portrait.
        proposed = qt.printer().pageLayout().orientation() == QPageLayout::Landscape;
        EXPECT_EQ(widget.windowTitle(), "Print");
        qobject_cast<QDialog*>(&widget)->reject();
    });
    EXPECT_FALSE(qt.printDialog({"Print", Orientation::Landscape}));
    EXPECT_TRUE(proposed);
    EXPECT_EQ(qt.printerOrientation(), Orientation::Portrait);
}

// A document that fails to start (a PDF printer with no file yet) leaves Qt's printer marked active,
// refusing every later setting and document; the runtime's printer prints again with the same settings.
TEST(QtRuntime, AFailedDocumentLeavesThePrinterUsable)
{
    QtRuntime qt;
    qt.printer().setOutputFormat(QPrinter::PdfFormat);
    qt.setPrinterOrientation(Orientation::Landscape);
    EXPECT_FALSE(qt.printerIsDevice());
    {
        QPainter painter;
        // PDF output without a file name cannot begin, which brings about the failed state this
        // test is about.
        EXPECT_FALSE(painter.begin(&qt.printer()));
    }
    const QString pdf = testsupport::tempPath("after-failure.pdf");
    // Reading the name back shows that the printer accepts settings again, and the next check that
    // Landscape was carried over from before the failure.
    qt.printer().setOutputFileName(pdf);
    EXPECT_EQ(qt.printer().outputFileName(), pdf);
    EXPECT_EQ(qt.printerOrientation(), Orientation::Landscape);
    EXPECT_FALSE(qt.printerIsDevice()); // a file is no printer device
    {
        // The painter gets its own block so that it has let go of the printer before the file is
        // measured.
        QPainter painter;
        ASSERT_TRUE(painter.begin(&qt.printer()));
        painter.drawText(100, 100, "page");
        EXPECT_TRUE(painter.end());
    }
    EXPECT_GT(QFile(pdf).size(), 0);
}

TEST(QtRuntime, SettingsRoundTripThroughTheUsersIniFile)
{
    QtRuntime qt;
    // Each value holds something an ini file treats specially: backslashes, a comma that could
    // split it into a list, a leading @, outer spaces, quotes, or the separators = and ;.
    const QStringList values = {"c:\\", "/data/Logs, May/", "@Variant(x)", " 12 ", "Zürich \"north\"", "a=b;c"};
    // A setting that was never stored reads as empty, so this needs a settings folder without
    // leftovers of an earlier run.
    EXPECT_EQ(qt.getSetting("Brindova", "Data", "InitDir"), "");
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        qt.saveSetting("Brindova", "Data", "InitDir", value);
        EXPECT_EQ(qt.getSetting("Brindova", "Data", "InitDir"), value);
    }
    qt.saveSetting("Brindova", "Data", "MainTop", "1000");
    // The same key in another section, or another key in the same section, must not find the
    // value.
    EXPECT_EQ(qt.getSetting("Brindova", "Other", "MainTop"), "");
    EXPECT_EQ(qt.getSetting("Brindova", "Data", "MainLeft"), "");

    // Reading the file itself proves that the settings reach the disk as sections with key=value
    // lines, not merely a cache in memory.
    QFile file(qEnvironmentVariable("XDG_CONFIG_HOME") + "/Brindova/Brindova.conf");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray ini = file.readAll();
    EXPECT_TRUE(ini.contains("[Data]"));
    EXPECT_TRUE(ini.contains("MainTop=1000"));
}

// The file stays as it was and the failure names it and the reason: a full disk, a folder the user may
// not write into.
TEST(QtRuntime, SettingsThatCannotBeWrittenAreReportedAndTheFileKept)
{
    struct Case {
        const char* name;
        testsupport::ChildLimits limits;
        bool folderWriteProtected;
        const char* reason;
    };
    const Case cases[] = {
        {"full disk", {false, 16}, false, "the disk is full"},
        {"write-protected folder", {true, {}}, true, "Permission denied"},
    };
    QtRuntime qt;
    const QString fileName = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Refused/Refused.conf";
    // An empty result means success. This save creates the file whose content must survive the
    // failures below.
    ASSERT_EQ(qt.saveSetting("Refused", "Data", "InitDir", "/home/u/"), "");
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const QString folder = QFileInfo(fileName).absolutePath();
    const auto folderMode = QFile::permissions(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without write permission on the folder no file can be created or replaced in it, though
        // its contents can still be read.
        if (c.folderWriteProtected)
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        // The lambda reduces the outcome to a number, since the child's result comes back as an
        // int: 0 for the exact text of file name, colon and reason, 1 for a claimed success, 2 for
        // another message.
        const int result = testsupport::runInChild(
            [&] {
                const QString failure = qt.saveSetting("Refused", "Data", "InitDir", QString(4096, u'y'));
                return failure == fileName + ": " + c.reason ? 0 : failure.isEmpty() ? 1 : 2;
            },
            c.limits);
        // Permissions are restored before the checks, because a failed ASSERT leaves the test and
        // would otherwise keep the folder read-only.
        QFile::setPermissions(folder, folderMode);
        EXPECT_EQ(result, 0) << "1: reported success, 2: another text";
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A partly written file would show up here: after the failed save the content must equal
        // the bytes read at the start.
        EXPECT_EQ(file.readAll(), before);
        file.close();
    }
}

TEST(QtRuntime, ClipboardCarriesTextAndPictures)
{
    QtRuntime qt;
    qt.setClipboardText("1/1/02\t3.5\r1/2/02\t3.6");
    // Tabs and lone carriage returns must come back unchanged, as copied table cells depend on
    // them.
    EXPECT_EQ(qt.clipboardText(), "1/1/02\t3.5\r1/2/02\t3.6");
    QImage chart(8, 6, QImage::Format_RGB32);
    chart.fill(Qt::blue);
    // Removes the text from before, so the picture is the only content that can be read back.
    qt.clearClipboard();
    qt.setClipboardImage(chart);
    // The clipboard may return another pixel format, so the picture is converted before it is
    // compared.
    EXPECT_EQ(qt.clipboardImage().convertToFormat(QImage::Format_RGB32), chart);
}

// A settings file with a line the reader cannot parse is still written: the save must say it was stored.
TEST(QtRuntime, SettingsFileWithAnUnreadableLineIsWrittenAndReportedSo)
{
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Damaged";
    QDir().mkpath(folder);
    QFile file(folder + "/Damaged.conf");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The section header lacks its closing bracket and the last line opens a quote that never
    // ends, yet the setting between them is still readable.
    file.write("[Data\nInitDir=/old/\n\"unclosed=1\n");
    file.close();
    QtRuntime qt;
    EXPECT_EQ(qt.saveSetting("Damaged", "Data", "MainTop", "1000"), "");
    EXPECT_EQ(qt.getSetting("Damaged", "Data", "MainTop"), "1000");
    // The old setting must survive the save: rewriting the file may not drop what could be read
    // from it.
    EXPECT_EQ(qt.getSetting("Damaged", "Data", "InitDir"), "/old/");
}
