#pragma once

#include "HTMLHelp.h"
#include "HelpViewer.h"
#include "Runtime.h"
#include "ScriptedRuntime.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A scripted runtime whose program folder is a fresh folder; withHelpFile() puts the compiled help
// file into it.
class HelpFixture : public ::testing::Test {
protected:
    HelpFixture() : guard(rt), folder(testsupport::tempPath(QStringLiteral("programXXXXXX")))
    {
        rt.setProgramFolder(folder.path());
    }

    QString withHelpFile(const QString& name = QStringLiteral("brindova.chm"))
    {
        const QString path = QDir(folder.path()).filePath(name);
        EXPECT_TRUE(QFile::copy(QStringLiteral(BRINDOVA_HELP_FILE), path));
        return path;
    }

    std::vector<help::HelpViewer*> viewers(help::HTMLHelp& object) { return object.engine().viewers(); }

    runtime::ScriptedRuntime rt;
    runtime::RuntimeGuard guard;
    QTemporaryDir folder;
};
