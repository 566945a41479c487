/*
 * Checks that compactStation shrinks a station file in place, keeps its rows, and refuses with a
 * DbError, leaving the bytes alone, when the file is in use or cannot be written. Most tests start
 * from stationWithDeletedRows, which leaves 960 records and free space to give back. They then
 * compare stat data, file bytes and folder listings from before and after. The write-protection
 * cases run in a forked child without root's rights.
 */
#include "Compaction.h"
#include "Database.h"
#include "DbError.h"
#include "ResultSet.h"
#include "StationTemplate.h"
#include "Statement.h"
#include "TestEnvironment.h"
#include "Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

using store::Database;

namespace {

constexpr uid_t nobody = 65534;

QString stationWithDeletedRows(const QString& path)
{
    store::writeStationTemplate(path);
    Database db = Database::open(path);
    store::Transaction t(db);
    store::Statement q(db, "INSERT INTO Records VALUES (?, ?)");
    // Rows are a quarter of an hour apart, 96 to the day. Day 37010 is ten days on, at i = 960, so
    // the delete keeps rows 0 to 959, and the pages of the other 4040 remain in the file as free
    // space.
    for (int i = 0; i < 5000; ++i) {
        q.bindDateTime(1, 37000 + i / 96.0);
        q.bindSingle(2, i * 0.5);
        q.exec();
    }
    db.exec("DELETE FROM Records WHERE DateTime >= 37010");
    t.commit();
    return path;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The word struct is needed because stat also names the function. A helper that returns a value
// cannot use ASSERT, so a failed call is reported and a zero-filled struct returned.
struct stat statOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// A ResultSet stands on its first row once constructed, so the value can be read without moving.
int recordCount(Database& db) { return store::ResultSet(db, "SELECT count(*) FROM Records").value(0).toInt(); }

QStringList folderEntries(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::System); }

// File modes bind everyone but the super-user, so under root the work runs in a child that has dropped
// to an unprivileged user; the child answers through its exit code (-1 when it could not run at all).
int runUnprivileged(const std::function<int()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // The group has to go first: after setuid the process no longer has the right to change
        // it.
        if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(100);
        // Stays 101 when work throws, and 100 means the rights could not be dropped, so work
        // should return neither of these itself.
        int code = 101;
        try {
            code = work();
        } catch (...) {
        }
        ::_exit(code); // no exit handlers: they belong to the parent (its temporary folder above all)
    }
    int status = 0;
    // A child ended by a signal has no exit code and also gives -1, as does a failed fork.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// A folder the unprivileged user owns, reachable through the test's private folders.
QString unprivilegedFolder(const QString& name)
{
    const QString folder = testsupport::tempPath(name);
    QDir().mkpath(folder);
    if (::geteuid() == 0) {
        // Reaching a folder needs execute permission on every folder above it. The loop climbs
        // from the temporary folder to just below the root and adds that bit for others, keeping
        // the remaining mode bits.
        for (QDir up(testsupport::tempFolder()); up.path() != QDir::rootPath(); up.cdUp())
            ::chmod(QFile::encodeName(up.path()).constData(), statOf(up.path()).st_mode | S_IXOTH);
        EXPECT_EQ(::chown(QFile::encodeName(folder).constData(), nobody, nobody), 0);
    }
    return folder;
}

// Only a file's owner or root may change its mode, so the child must own the station to protect it
// by itself.
void giveToUnprivileged(const QString& path)
{
    if (::geteuid() == 0) {
        EXPECT_EQ(::chown(QFile::encodeName(path).constData(), nobody, nobody), 0);
    }
}

} // namespace

TEST(Compaction, ShrinksInPlaceKeepsTheDataAndRemovesAStaleCopy)
{
    const QString path = stationWithDeletedRows(testsupport::tempPath("compact.mdb"));
    // A copy left by an earlier version, which compacted through one.
    testsupport::writeTempFile("compact.mdbzpw", "stale");
    const struct stat before = statOf(path);

    Database db = Database::open(path);
    store::compactStation(db);

    const struct stat after = statOf(path);
    // The same inode shows that the file itself was rewritten; a compacted copy renamed over it
    // would have a new one.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_LT(after.st_size, before.st_size);
    EXPECT_EQ(folderEntries(testsupport::tempFolder()), QStringList{"compact.mdb"}) << "no copy, no journal";
    store::ResultSet rs(db, "SELECT DateTime, chan1 FROM Records ORDER BY DateTime");
    ASSERT_EQ(rs.rowCount(), 960);
    rs.moveLast();
    // The last kept row is i = 959, whose value was written as 959 * 0.5 = 479.5.
    EXPECT_EQ(rs.value(1).toDouble(), 959 * 0.5);
    EXPECT_EQ(store::ResultSet(db, "SELECT channels FROM Information").value(0).toInt(), 1);
}

TEST(Compaction, KeepsTheStoredOrderOfInformationRows)
{
    // Row k of Information is channel k; compaction must not reorder rows that were removed and appended.
    const QString path = testsupport::tempPath("order.mdb");
    store::writeStationTemplate(path);
    Database db = Database::open(path);
    store::Statement add(db, "INSERT INTO Information (reclabel) VALUES (?)");
    for (const char* label : {"two", "three", "gone"}) {
        add.bindText(1, label);
        add.exec();
    }
    db.exec("DELETE FROM Information WHERE reclabel = 'gone'");
    add.bindText(1, "four");
    add.exec();
    // The template's own row has no label yet. Naming it after the others were added does not move
    // it, so it must still come first.
    db.exec("UPDATE Information SET reclabel = 'one' WHERE reclabel IS NULL");

    store::compactStation(db);

    QStringList labels;
    // rowid is the stored order the test is about; sorting by label would hide a reordering.
    for (store::ResultSet rs(db, "SELECT reclabel FROM Information ORDER BY rowid"); !rs.isEof(); rs.moveNext())
        labels << rs.text(0);
    EXPECT_EQ(labels, QStringList({"one", "two", "three", "four"}));
}

TEST(Compaction, KeepsModeGroupAndLinkOfTheStationFile)
{
    const QString real = testsupport::tempPath("data/creek.mdb");
    QDir().mkpath(QFileInfo(real).path());
    stationWithDeletedRows(real);
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0600), 0);
    // Another group than the file's own: root may give any, a user only one of its own.
    gid_t groups[64];
    // getgroups gives -1 when the user has more groups than fit. That, like having a single group,
    // falls through to the process's own group.
    const int count = ::getgroups(64, groups);
    const gid_t group = ::geteuid() == 0 ? gid_t(nobody) : (count > 1 ? groups[1] : ::getegid());
    // An owner of -1 tells chown to leave the owner as it is and change the group alone.
    ASSERT_EQ(::chown(QFile::encodeName(real).constData(), uid_t(-1), group), 0);
    const QString link = testsupport::tempPath("creek.mdb");
    // The target is relative to the link's folder, and readlink later has to return this very
    // text.
    ASSERT_TRUE(QFile::link("data/creek.mdb", link));
    const struct stat before = statOf(real);

    Database db = Database::open(link);
    store::compactStation(db);

    const struct stat after = statOf(real);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, group);
    EXPECT_LT(after.st_size, before.st_size);
    // readlink writes no terminating zero. The zero-filled array, read into with one byte less
    // than its size, supplies it.
    char target[256] = {};
    ASSERT_GT(::readlink(QFile::encodeName(link).constData(), target, sizeof target - 1), 0) << "still a link";
    EXPECT_STREQ(target, "data/creek.mdb");
    EXPECT_EQ(folderEntries(QFileInfo(real).path()), QStringList{"creek.mdb"});
    EXPECT_EQ(folderEntries(testsupport::tempFolder()), QStringList{"creek.mdb"}) << "beside the link: the link only";
    EXPECT_EQ(recordCount(db), 960);
}

TEST(Compaction, AnotherConnectionKeepsWorkingAfterwards)
{
    const QString path = stationWithDeletedRows(testsupport::tempPath("shared.mdb"));
    Database db = Database::open(path);
    Database second = Database::open(path);
    // Reading here, before the compaction, gives the second connection a view of the old file,
    // which it must then notice has changed.
    ASSERT_EQ(recordCount(second), 960);

    store::compactStation(db);

    EXPECT_EQ(recordCount(second), 960);
    store::Statement add(second, "INSERT INTO Records (DateTime, chan1) VALUES (?, ?)");
    // Day 40000 lies after the last kept record, shortly before 37010, so the insert cannot meet
    // an existing time.
    add.bindDateTime(1, 40000);
    add.bindSingle(2, 7.5);
    add.exec();
    EXPECT_EQ(recordCount(db), 961) << "the second connection writes into the station, not a lost file";
}

TEST(Compaction, AStationHeldByAnotherConnectionIsRefusedUnchanged)
{
    const struct Case {
        const char* hold;
        const char* name;
    } cases[] = {
        {"BEGIN; SELECT count(*) FROM Records", "reading"},
        {"BEGIN IMMEDIATE", "writing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = stationWithDeletedRows(testsupport::tempPath(QStringLiteral("held-%1.mdb").arg(c.name)));
        Database db = Database::open(path);
        Database other = Database::open(path);
        other.exec(QString::fromLatin1(c.hold));
        // Taken while the other connection already holds the station, so any difference later
        // comes from the refused compaction.
        const QByteArray before = fileBytes(path);

        try {
            store::compactStation(db);
            ADD_FAILURE() << "compacted";
        } catch (const store::DbError& e) {
            EXPECT_EQ(e.code(), 5 /* SQLITE_BUSY */) << e.what();
            EXPECT_NE(std::string(e.what()).find("another program is using it"), std::string::npos) << e.what();
        }
        EXPECT_TRUE(fileBytes(path) == before) << "the station changed";

        // Once the hold is gone, the same connection must read and compact normally, which shows
        // that the refusal left no transaction open on it.
        other.exec("ROLLBACK");
        EXPECT_EQ(recordCount(db), 960) << "the connection is usable after the refusal";
        store::compactStation(db);
        EXPECT_LT(QFileInfo(path).size(), before.size());
    }
}

TEST(Compaction, AStationThatCannotBeWrittenIsRefusedUnchanged)
{
    // Protecting the file after opening is a case of its own: a descriptor already open for
    // writing keeps working after chmod, so a failing write cannot be relied on to reveal the
    // protection.
    enum class Protect { FileBeforeOpening, FileAfterOpening, Folder };
    const struct Case {
        Protect protect;
        const char* reason;
        const char* name;
    } cases[] = {
        {Protect::FileBeforeOpening, "the file is write-protected", "readonly-file"},
        {Protect::FileAfterOpening, "the file is write-protected", "protected-while-open"},
        {Protect::Folder, "cannot be written", "readonly-folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = unprivilegedFolder(QString::fromLatin1(c.name));
        const QString path = stationWithDeletedRows(folder + "/creek.mdb");
        giveToUnprivileged(path);
        const QByteArray before = fileBytes(path);

        const int outcome = runUnprivileged([&] {
            const QByteArray file = QFile::encodeName(path);
            if (c.protect == Protect::FileBeforeOpening && ::chmod(file.constData(), 0444) != 0)
                return 10;
            // The file stays writable here, but SQLite cannot create its journal beside it in a
            // folder without write permission.
            if (c.protect == Protect::Folder && ::chmod(QFile::encodeName(folder).constData(), 0555) != 0)
                return 10;
            // Opened inside the child, since an SQLite connection must not be carried across a
            // fork.
            Database db = Database::open(path);
            if (c.protect == Protect::FileAfterOpening && ::chmod(file.constData(), 0444) != 0)
                return 10;
            try {
                store::compactStation(db);
                return 1;
            } catch (const store::DbError& e) {
                // An exception of another type is not caught here; runUnprivileged turns it into
                // 101, which fails the check below as well.
                return std::string(e.what()).find(c.reason) != std::string::npos ? 0 : 2;
            }
        });
        ::chmod(QFile::encodeName(folder).constData(), 0755);

        EXPECT_EQ(outcome, 0) << "1: compacted, 2: another reason, 10: could not protect";
        EXPECT_TRUE(fileBytes(path) == before) << "the station changed";
        EXPECT_EQ(folderEntries(folder), QStringList{"creek.mdb"});
    }
}
