#include "ScriptedRuntime.h"

#include "TestEnvironment.h"

#include <QDialog>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace runtime;
using Event = ScriptedRuntime::Event;

class ScriptedRuntimeTest : public ::testing::Test {
protected:
    ScriptedRuntime script;
    // Must stay below script: members are destroyed in reverse order, so the guard puts the
    // previous runtime back while script still exists.
    RuntimeGuard guard{script};
};

TEST_F(ScriptedRuntimeTest, RtReachesTheInstalledRuntimeAndTheGuardPutsThePreviousBack)
{
    EXPECT_EQ(&rt(), &script);
    {
        ScriptedRuntime inner;
        // Guards nest like a stack. This one goes at the closing brace, before inner does, and
        // rt() must then give the fixture's script again.
        RuntimeGuard innerGuard(inner);
        EXPECT_EQ(&rt(), &inner);
    }
    EXPECT_EQ(&rt(), &script);
}

TEST_F(ScriptedRuntimeTest, MessageBoxesTakeQueuedAnswersThenTheirFirstButton)
{
    // Answers leave the queue in the order they went in: Cancel for the first box, No for the
    // second. The last two boxes find it empty and take the first button of their set, Ok for OK
    // and Retry for RetryCancel.
    script.answerMsgBox(Answer::Cancel);
    script.answerMsgBox(Answer::No);
    EXPECT_EQ(rt().msgBox("Save Current Project?", Buttons::YesNoCancel, Icon::None), Answer::Cancel);
    EXPECT_EQ(rt().msgBox("Save changes?", Buttons::YesNoCancel, Icon::Exclamation), Answer::No);
    EXPECT_EQ(rt().msgBox("Field must be numeric", Buttons::OK, Icon::Information, "Warning"), Answer::Ok);
    EXPECT_EQ(rt().msgBox("Continue?", Buttons::RetryCancel, Icon::Question), Answer::Retry);

    const auto& m = script.messages();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].text, "Save Current Project?");
    EXPECT_EQ(m[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(m[0].icon, Icon::None);
    // The first call passed no title, so the log holds the default one; the third call shows that
    // a title passed in replaces it.
    EXPECT_EQ(m[0].title, "Brindova");
    EXPECT_TRUE(m[1].prepared);
    EXPECT_EQ(m[1].icon, Icon::Exclamation);
    EXPECT_EQ(m[2].title, "Warning");
    EXPECT_FALSE(m[2].prepared);
    EXPECT_EQ(m[3].answer, Answer::Retry);
    EXPECT_EQ(script.pendingAnswers(), 0);
}

TEST_F(ScriptedRuntimeTest, AnAnswerTheBoxDoesNotOfferIsATestError)
{
    // Yes is not a button of an OK box, so the call throws instead of returning an answer no user
    // could give. The box is logged before the throw, which is why one message is still found
    // afterwards.
    script.answerMsgBox(Answer::Yes);
    EXPECT_THROW(rt().msgBox("Not able to open that file!", Buttons::OK, Icon::Exclamation), std::logic_error);
    ASSERT_EQ(script.messages().size(), 1u);
}

TEST_F(ScriptedRuntimeTest, FileDialogsAnswerInOrderAndCancelWhenNothingIsQueued)
{
    const FileDialogRequest request{"Open", "Access Files (*.mdb)|*.mdb", "/data/", false, false, false};
    script.answerOpenFile("/data/May/creek.mdb");
    // A queued cancel and an empty queue look the same to the caller. Only the log tells them
    // apart: the second open has prepared true, the third has it false.
    script.cancelOpenFile();
    script.answerSaveFile("/data/new.prj");

    const FileDialogResult chosen = rt().openFile(request);
    EXPECT_FALSE(chosen.cancelled);
    EXPECT_EQ(chosen.fileName, "/data/May/creek.mdb");
    // The title is derived from the queued path: its last component, without the folders.
    EXPECT_EQ(chosen.fileTitle, "creek.mdb");
    EXPECT_TRUE(rt().openFile(request).cancelled);
    EXPECT_TRUE(rt().openFile(request).cancelled);
    EXPECT_EQ(rt().saveFile({"New", "", "", true, true, false}).fileName, "/data/new.prj");
    EXPECT_TRUE(rt().saveFile({}).cancelled);

    const auto& opens = script.openFileDialogs();
    ASSERT_EQ(opens.size(), 3u);
    EXPECT_EQ(opens[0].request.title, "Open");
    EXPECT_EQ(opens[0].request.initialFolder, "/data/");
    EXPECT_TRUE(opens[1].prepared);
    EXPECT_TRUE(opens[1].result.cancelled);
    EXPECT_FALSE(opens[2].prepared);
    ASSERT_EQ(script.saveFileDialogs().size(), 2u);
    EXPECT_TRUE(script.saveFileDialogs()[0].request.overwritePrompt);
    EXPECT_FALSE(script.saveFileDialogs()[1].prepared);
}

TEST_F(ScriptedRuntimeTest, AnAcceptedPrintDialogSetsTheOrientationAndACancelLeavesIt)
{
    // Portrait is set first so that a cancelled dialog asking for Landscape would show if it
    // changed the printer. With nothing queued the dialog counts as cancelled.
    rt().setPrinterOrientation(Orientation::Portrait);
    EXPECT_FALSE(rt().printDialog({"Print", Orientation::Landscape}));
    EXPECT_EQ(rt().printerOrientation(), Orientation::Portrait);

    script.answerPrintDialog(true);
    EXPECT_TRUE(rt().printDialog({"Print", Orientation::Landscape}));
    EXPECT_EQ(rt().printerOrientation(), Orientation::Landscape);

    ASSERT_EQ(script.printDialogs().size(), 2u);
    EXPECT_FALSE(script.printDialogs()[0].prepared);
    EXPECT_EQ(script.printDialogs()[1].request.orientation, Orientation::Landscape);
    EXPECT_TRUE(script.printDialogs()[1].accepted);
}

TEST_F(ScriptedRuntimeTest, ModalHandlersDriveTheDialogAndMayOpenFurtherBoxes)
{
    QDialog settings;
    settings.setObjectName("frmOutputSettings");
    settings.setWindowTitle("Output Settings");
    // The handler runs inside showModal in place of a user, and the number it returns becomes the
    // result of both the call and the dialog. It can call rt() itself, so the runtime has to cope
    // with a nested box.
    script.onModal([](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "frmOutputSettings");
        rt().msgBox("Max value must be greater than Min Value", Buttons::OK, Icon::Exclamation);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(rt().showModal(settings), QDialog::Accepted);
    EXPECT_EQ(settings.result(), QDialog::Accepted);

    QDialog unanswered;
    unanswered.setObjectName("frmDelete");
    // The one handler was used up by the first dialog. Without one, showModal returns Rejected at
    // once rather than waiting for input, and leaves the dialog hidden.
    EXPECT_EQ(rt().showModal(unanswered), QDialog::Rejected);
    EXPECT_FALSE(unanswered.isVisible());

    const auto& modals = script.modals();
    ASSERT_EQ(modals.size(), 2u);
    EXPECT_EQ(modals[0].windowTitle, "Output Settings");
    EXPECT_EQ(modals[0].result, QDialog::Accepted);
    EXPECT_TRUE(modals[0].prepared);
    EXPECT_EQ(modals[1].objectName, "frmDelete");
    EXPECT_FALSE(modals[1].prepared);
    // The modal is logged when it opens, not when it closes, so it stands before the message box
    // its own handler raised.
    EXPECT_EQ(script.events(), (std::vector<Event>{Event::Modal, Event::MsgBox, Event::Modal}));
}

TEST_F(ScriptedRuntimeTest, EventsKeepTheOrderOfAllKinds)
{
    script.answerMsgBox(Answer::No);
    rt().msgBox("Save Current Project?", Buttons::YesNoCancel, Icon::None);
    rt().saveFile({});
    rt().openFile({});
    rt().printDialog({});
    EXPECT_EQ(script.events(), (std::vector<Event>{Event::MsgBox, Event::SaveFile, Event::OpenFile, Event::PrintDialog}));
}

TEST_F(ScriptedRuntimeTest, SettingsAreKeptInMemoryAndWritesRecordedInOrder)
{
    script.seedSetting("Brindova", "Data", "MainTop", "1000");
    EXPECT_EQ(rt().getSetting("Brindova", "Data", "MainTop"), "1000");
    // A missing key and an unknown application both read as an empty string.
    EXPECT_EQ(rt().getSetting("Brindova", "Data", "MainLeft"), "");
    EXPECT_EQ(rt().getSetting("Other", "Data", "MainTop"), "");

    rt().saveSetting("Brindova", "Data", "InitDir", "/home/u/");
    rt().saveSetting("Brindova", "Data", "MainTop", "1200");
    EXPECT_EQ(rt().getSetting("Brindova", "Data", "MainTop"), "1200");
    // Seeding is not a write: three values were put in, but only the two saveSetting calls are
    // listed.
    const auto& writes = script.settingWrites();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].key, "InitDir");
    EXPECT_EQ(writes[0].value, "/home/u/");
    EXPECT_EQ(writes[1].section, "Data");
    EXPECT_EQ(writes[1].key, "MainTop");
}

TEST_F(ScriptedRuntimeTest, ClipboardHoldsTheLastTextOrPicture)
{
    QImage chart(4, 3, QImage::Format_RGB32);
    chart.fill(Qt::red);
    rt().setClipboardText("a\tb\r1\t2");
    EXPECT_EQ(rt().clipboardText(), "a\tb\r1\t2");
    rt().setClipboardImage(chart);
    EXPECT_EQ(rt().clipboardImage(), chart);
    // Text and picture replace each other, so setting the image has emptied the text.
    EXPECT_EQ(rt().clipboardText(), "");
    rt().clearClipboard();
    EXPECT_TRUE(rt().clipboardImage().isNull());
}

TEST_F(ScriptedRuntimeTest, PrinterWritesAPdfOnTheChosenOrientation)
{
    const QString pdf = testsupport::tempPath("printout.pdf");
    script.setPrintFile(pdf);
    script.answerPrintDialog(true);
    // The accepted dialog is what turns the printer to landscape; it comes before painting begins
    // so that the first page has that layout.
    ASSERT_TRUE(rt().printDialog({"Print", Orientation::Landscape}));
    {
        // The inner scope matters: the painter's destructor ends the painting and so completes the
        // PDF, which the tools below then read from disk.
        QPainter painter;
        ASSERT_TRUE(painter.begin(&rt().printer()));
        painter.setFont(QFont("Liberation Sans", 12));
        painter.drawText(QPointF(200, 400), "Gaugeheight");
        ASSERT_TRUE(rt().printer().newPage());
        painter.drawText(QPointF(200, 400), "Secondpage");
    }

    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    // Also false when pdftotext cannot be started, so a machine without the tool fails here and
    // not at the text comparison.
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("Gaugeheight")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Secondpage")) << printed.toStdString();

    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString details = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(details.contains(QRegularExpression("Pages:\\s+2"))) << details.toStdString();
    // pdfinfo gives the page as width x height. Landscape means the first number is the larger, as
    // in 842 x 595 for A4.
    const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(details);
    ASSERT_TRUE(size.hasMatch()) << details.toStdString();
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());
}
