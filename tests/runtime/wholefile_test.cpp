/*
 * Checks that writeWholeFile either replaces a file's content completely, returning an empty
 * string, or returns a reason and leaves what was there. The failure cases set up a folder and
 * file, attempt the write in a child process under limits, and inspect the result from the parent.
 */
#include "WholeFile.h"

#include "ChildProcess.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using runtime::writeWholeFile;

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so tests that expect empty or absent files
    // check existence separately.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString makeFolder(const QString& name, QFile::Permissions permissions)
{
    const QString folder = testsupport::tempPath(name);
    QDir().mkpath(folder);
    QFile::setPermissions(folder, permissions);
    return folder;
}

mode_t modeOf(const QString& path)
{
    // Zero-filled so that a failed stat gives mode 0, which matches no mode expected here.
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

constexpr auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                          QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                          QFile::ExeOther;
constexpr auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

} // namespace

TEST(WholeFile, ReplacesTheContentAndKeepsModeAndLink)
{
    const QString path = testsupport::writeTempFile("private.txt", "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(writeWholeFile(path, "new and longer"), "");
    EXPECT_EQ(contents(path), "new and longer");
    EXPECT_EQ(modeOf(path), 0600u);

    // A link stays a link: the file it points to gets the new content.
    const QString link = testsupport::tempPath("link.txt");
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_EQ(writeWholeFile(link, "through the link"), "");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(path), "through the link");

    // The mode of a new file depends on the process's umask. Fixing it at 022 makes 0666 come out
    // as 0644 on any machine, and the old mask is put back afterwards.
    const mode_t mask = ::umask(022);
    const QString fresh = testsupport::tempPath("fresh.txt");
    EXPECT_EQ(writeWholeFile(fresh, ""), "");
    ::umask(mask);
    EXPECT_TRUE(QFileInfo::exists(fresh));
    EXPECT_EQ(modeOf(fresh), 0644u);
    // The three are private.txt, link.txt and fresh.txt; a forgotten temporary file, even a hidden
    // one, would make four.
    EXPECT_EQ(QDir(testsupport::tempFolder()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

// Each failure leaves the old file byte for byte (or no file), tells why, and leaves no temporary file.
TEST(WholeFile, FailuresKeepTheOldFileAndTellWhy)
{
    struct Case {
        const char* name;
        // The protected folder keeps its execute bits: without them the file inside could not be
        // reached at all, and the case would test something else.
        QFile::Permissions folderMode;
        QFile::Permissions fileMode;
        bool fileExists;
        testsupport::ChildLimits limits;
        const char* reason;
    };
    const Case cases[] = {
        {"full disk", everyone, everyone, true, {false, 10}, "File too large"},
        {"full disk, new file", everyone, everyone, false, {false, 10}, "File too large"},
        {"write-protected file", everyone, readOnly, true, {true, {}}, "Permission denied"},
        {"write-protected folder", readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther, everyone, true,
         {true, {}}, "Permission denied"},
    };
    const QByteArray old = "the old content, which must stay";
    const QByteArray replacement(4096, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = makeFolder(QString::fromLatin1(c.name), everyone);
        const QString path = folder + "/file.txt";
        if (c.fileExists) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
            file.close();
            // Protection comes last, first the file and then its folder, because creating and
            // filling the file needs both writable.
            QFile::setPermissions(path, c.fileMode);
        }
        QFile::setPermissions(folder, c.folderMode);
        const int result = testsupport::runInChild(
            [&] {
                const QString failure = writeWholeFile(path, replacement);
                // The outcome travels back as the child's exit code, so success and a wrong reason
                // get different numbers.
                return failure.contains(QLatin1String(c.reason)) ? 0 : failure.isEmpty() ? 1 : 2;
            },
            c.limits);
        // Write permission is given back before the checks, so that the folder can also be emptied
        // when the temporary files are removed.
        QFile::setPermissions(folder, everyone);
        EXPECT_EQ(result, 0) << "1: reported success, 2: another reason";
        EXPECT_EQ(QFileInfo::exists(path), c.fileExists);
        if (c.fileExists) {
            EXPECT_EQ(contents(path), old);
        }
        EXPECT_LE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}
