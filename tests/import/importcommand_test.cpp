/*
 * Drives import::importFromDialog through a scripted runtime and checks what the user's answer to
 * the open-file dialog leads to. A test queues its answer first, makes the call, then reads back
 * the recorded dialogs, messages and busy-pointer counts. The settings in m_shared are both input
 * and output: ImportDir supplies the dialog's first folder and takes the chosen file's folder
 * afterwards.
 */
#include "Database.h"
#include "ImportCommand.h"
#include "ScriptedRuntime.h"
#include "Shared.h"
#include "StationSchema.h"
#include "TestEnvironment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class ImportCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        const QString path = testsupport::tempPath(QStringLiteral("command.mdb"));
        // The tests share one path, so a station file that is already there is used again. The
        // inner scope ends the creating handle before StationConn opens the file.
        if (!QFile::exists(path)) {
            store::Database db = store::Database::create(path);
            store::createStationSchema(db, 1);
        }
        m_shared.StationConn.open(path);
        m_shared.StationName = QStringLiteral("Mill Creek");
        m_shared.StationInfo.NumChannels = 1;
        m_shared.StationInfo.ImportDir = QStringLiteral("/old/place/");
    }

    runtime::ScriptedRuntime m_runtime;
    // Declared after m_runtime, so the guard is destroyed before the runtime it refers to.
    runtime::RuntimeGuard m_guard{m_runtime};
    Shared m_shared;
};

TEST_F(ImportCommandTest, AsksForTheFileAndImportsItUnderTheBusyPointer)
{
    QDir(testsupport::tempFolder()).mkpath(QStringLiteral("logs/May"));
    const QString file = testsupport::writeTempFile(QStringLiteral("logs/May/creek.csv"), "03/15/02 10:30,1.5\n");
    m_runtime.answerOpenFile(file);
    EXPECT_TRUE(import::importFromDialog(m_shared));

    ASSERT_EQ(m_runtime.openFileDialogs().size(), 1u);
    const runtime::FileDialogRequest& request = m_runtime.openFileDialogs()[0].request;
    EXPECT_EQ(request.title, QStringLiteral("File Import - Mill Creek"));
    EXPECT_EQ(request.filter, QStringLiteral("Import File (*.csv;*.cap;*.dat;*.prn;*.txt)|*.csv;*.cap;*.dat;*.prn;"
                                             "*.txt|All Files (*.*)|*.*"));
    EXPECT_EQ(request.initialFolder, QStringLiteral("/old/place/"));
    EXPECT_TRUE(request.hideReadOnly);

    EXPECT_EQ(m_shared.StationInfo.ImportDir, testsupport::tempPath(QStringLiteral("logs/May/")));
    ASSERT_EQ(m_runtime.messages().size(), 1u);
    EXPECT_EQ(m_runtime.messages()[0].text.left(20), QStringLiteral(" 1 Readable Records,"));
    // The pointer was raised once, and a depth of zero shows it was lowered again.
    EXPECT_EQ(m_runtime.busyCount(), 1);
    EXPECT_EQ(m_runtime.busyDepth(), 0);
}

TEST_F(ImportCommandTest, CancelChangesNothing)
{
    m_runtime.cancelOpenFile();
    EXPECT_FALSE(import::importFromDialog(m_shared));
    EXPECT_EQ(m_shared.StationInfo.ImportDir, QStringLiteral("/old/place/"));
    EXPECT_TRUE(m_runtime.messages().empty());
    EXPECT_EQ(m_runtime.busyCount(), 0);
}

TEST_F(ImportCommandTest, FileThatCannotBeOpenedStillCountsAsChosen)
{
    m_runtime.answerOpenFile(testsupport::tempPath(QStringLiteral("gone/missing.dat")));
    // True means that a file was chosen, not that it could be read, so the folder is remembered
    // even here.
    EXPECT_TRUE(import::importFromDialog(m_shared));
    EXPECT_EQ(m_shared.StationInfo.ImportDir, testsupport::tempPath(QStringLiteral("gone/")));
    ASSERT_EQ(m_runtime.messages().size(), 1u);
    EXPECT_EQ(m_runtime.messages()[0].text, QStringLiteral("Not able to open that file!"));
}

} // namespace
