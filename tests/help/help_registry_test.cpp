/*
 * Checks the register of help files, which is kept as program settings and maps a lower-case file
 * name to a full path. Registering and unregistering change the settings, while a lookup fills the
 * HHReg properties that the tests read back. Calls that take a name may also rewrite it, so the
 * tests pass named variables and look at them afterwards. The scripted runtime records messages
 * and setting writes instead of showing or storing them for real.
 */
#include "HelpFixture.h"

#include <QFileInfo>

using HelpRegistryTest = HelpFixture;

TEST_F(HelpRegistryTest, RegisteredFileIsFoundByItsBareNameUntilUnregistered)
{
    // Registered in a folder of its own, so that finding it there is the register's doing.
    QTemporaryDir library(testsupport::tempPath("libraryXXXXXX"));
    const QString path = library.path() + "/Manual.chm";
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRINDOVA_HELP_FILE), path));

    help::HTMLHelp object;
    QString name = path;
    // On success the argument is cut down to the bare file name.
    object.HHRegister(name);
    EXPECT_EQ(name, "Manual.chm");
    ASSERT_EQ(rt.settingWrites().size(), 1u);
    EXPECT_EQ(rt.settingWrites()[0].app, "Brindova");
    EXPECT_EQ(rt.settingWrites()[0].section, "HTML Help");
    // The key is in lower case so that a lookup finds the file however its name is typed; the
    // value keeps the path as given.
    EXPECT_EQ(rt.settingWrites()[0].key, "manual.chm");
    EXPECT_EQ(rt.settingWrites()[0].value, path);

    QString asked = "MANUAL.CHM";
    // The answer lies in the three properties below; the return value is false even though the
    // file is found.
    EXPECT_FALSE(object.HHCheckRegistry(asked));
    EXPECT_EQ(object.HHRegFileName(), "Manual.chm");
    EXPECT_EQ(object.HHRegFilePath(), library.path() + "/");
    EXPECT_TRUE(object.HHRegFileExists());

    QString bare = "manual.chm";
    EXPECT_TRUE(object.EnsureFileExists(bare));
    // The bare name has been replaced by the registered path, ready for opening the file.
    EXPECT_EQ(bare, path);
    EXPECT_TRUE(rt.messages().empty());

    // The first call shortened the name, so the full path has to be put back.
    name = path;
    object.HHRegister(name);
    ASSERT_EQ(rt.messages().size(), 1u);
    EXPECT_EQ(rt.messages()[0].text, "The file " + path + " is already registered.  "
                                     "HHRegister will not be run as no action need be taken.");
    EXPECT_EQ(rt.messages()[0].icon, runtime::Icon::Information);

    name = "Manual.chm";
    object.HHUnRegister(name);
    // Unregistering also clears the properties, which still held the result of the earlier lookup.
    EXPECT_TRUE(object.HHRegFileName().isEmpty());
    EXPECT_TRUE(object.HHRegFilePath().isEmpty());
    EXPECT_FALSE(object.HHRegFileExists());
    object.HHUnRegister(name);
    ASSERT_EQ(rt.messages().size(), 2u);
    EXPECT_EQ(rt.messages()[1].text, "The file Manual.chm is not registered.  "
                                     "HHUnRegister will not be run as no action need be taken.");

    // Unregistered, a bare name falls back to the program folder, where there is no such file.
    bare = "manual.chm";
    EXPECT_FALSE(object.EnsureFileExists(bare));
    // The argument is rewritten to the path that was tried, even when no file is there.
    EXPECT_EQ(bare, folder.path() + "/manual.chm");
}

TEST_F(HelpRegistryTest, RegisteringNeedsAFolder)
{
    help::HTMLHelp object;
    QString name = "Manual.chm";
    // With no folder in the name there is no path to store, so the user gets a message and nothing
    // is written.
    object.HHRegister(name);
    ASSERT_EQ(rt.messages().size(), 1u);
    EXPECT_EQ(rt.messages()[0].text, "Cannot register Manual.chm without having a supplied path.\"");
    EXPECT_EQ(rt.messages()[0].title, "HTML Help Class");
    EXPECT_TRUE(rt.settingWrites().empty());
}

TEST_F(HelpRegistryTest, ARegisteredFileThatIsGoneIsReportedMissing)
{
    // Seeded straight into the store, since the entry has to point to a file that does not exist.
    rt.seedSetting("Brindova", "HTML Help", "gone.chm", "/nowhere/Gone.chm");
    help::HTMLHelp object;
    QString name = "Gone.chm";
    object.HHCheckRegistry(name);
    // The name is filled in because the entry exists; only the check on disk fails.
    EXPECT_EQ(object.HHRegFileName(), "Gone.chm");
    EXPECT_FALSE(object.HHRegFileExists());
    ASSERT_EQ(rt.messages().size(), 1u);
    EXPECT_TRUE(rt.messages()[0].text.startsWith("The file /nowhere/Gone.chm does not exist."));
}

TEST_F(HelpRegistryTest, ANameNotEndingInChmIsNeverRegistered)
{
    // Even a stored entry of that name does not make it registered.
    rt.seedSetting("Brindova", "HTML Help", "manual.hlp", "/library/Manual.hlp");
    help::HTMLHelp object;
    QString name = "/library/Manual.hlp";
    // Ignored without a word: no message and no write.
    object.HHRegister(name);
    EXPECT_TRUE(rt.messages().empty());
    EXPECT_TRUE(rt.settingWrites().empty());

    name = "Manual.hlp";
    object.HHUnRegister(name);
    ASSERT_EQ(rt.messages().size(), 1u);
    EXPECT_EQ(rt.messages()[0].text, "The file Manual.hlp is not registered.  "
                                     "HHUnRegister will not be run as no action need be taken.");
    EXPECT_EQ(rt.messages()[0].icon, runtime::Icon::Information);
    EXPECT_TRUE(rt.settingWrites().empty());
}

TEST_F(HelpRegistryTest, AStoreThatCannotBeWrittenLeavesTheRegisterAsItWas)
{
    QTemporaryDir library(testsupport::tempPath("libraryXXXXXX"));
    const QString path = library.path() + "/Manual.chm";
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRINDOVA_HELP_FILE), path));
    // From here on each write fails and is not recorded, while seeded settings can still be read.
    rt.failSettingWrites("settings.conf: disk full");

    help::HTMLHelp object;
    QString name = path;
    object.HHRegister(name);
    ASSERT_EQ(rt.messages().size(), 1u);
    EXPECT_EQ(rt.messages()[0].text, "HTML Help Class: HHRegister Error");
    EXPECT_EQ(rt.messages()[0].title, "HTML Help Class");
    EXPECT_EQ(rt.messages()[0].icon, runtime::Icon::Exclamation);
    // The name keeps its folder, unlike after a successful call, so the same variable can be used
    // for another try.
    EXPECT_EQ(name, path);
    QString asked = "Manual.chm";
    object.HHCheckRegistry(asked);
    EXPECT_TRUE(object.HHRegFileName().isEmpty());

    // A file registered before stays registered, and the properties say so.
    rt.seedSetting("Brindova", "HTML Help", "manual.chm", path);
    name = "Manual.chm";
    object.HHUnRegister(name);
    EXPECT_EQ(object.HHRegFileName(), "Manual.chm");
    EXPECT_EQ(object.HHRegFilePath(), library.path() + "/");
    EXPECT_TRUE(object.HHRegFileExists());
    // Still only the message from registering: the failed removal shows none, and the properties
    // are what tells the caller that the entry is still there.
    EXPECT_EQ(rt.messages().size(), 1u);
    EXPECT_TRUE(rt.settingWrites().empty());
}
