/*
 * Gives a test program its own main, which makes a temporary directory, points the settings, cache
 * and temp variables into it and then runs the tests. The file helpers build on that directory
 * through g_temp, with a subfolder named after the running test. Two pixel scans tell where
 * something was drawn in an image.
 */
#include "TestEnvironment.h"

#include "AppInfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <memory>

namespace {
// Points at a local of main, so tempFolder may be called only once main has set it.
QTemporaryDir* g_temp = nullptr;
}

namespace testsupport {

std::pair<int, int> inkSpan(const QImage& image, const QRect& area)
{
    const QRgb background = image.pixel(area.topLeft());
    std::pair<int, int> span{-1, -1};
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (image.pixel(x, y) != background) {
                if (span.first < 0)
                    span.first = x;
                span.second = x;
                // One differing pixel settles a column, so ink in columns 5 and 9 gives {5, 9}
                // whatever lies between.
                break;
            }
    return span;
}

std::pair<int, int> inkRows(const QImage& image, const QImage& blank, const QRect& area)
{
    std::pair<int, int> span{-1, -1};
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != blank.pixel(x, y)) {
                if (span.first < 0)
                    span.first = y;
                span.second = y;
                break;
            }
    return span;
}

// Each test gets a folder of its own, so tests run in one process never see each other's files.
QString tempFolder()
{
    QString folder = g_temp->path();
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        QString name = QString::fromLatin1(test->test_suite_name()) + u'.' + QString::fromLatin1(test->name());
        // Parameterized tests have slashes in their names, which would otherwise make nested
        // folders.
        name.replace(u'/', u'_');
        folder = QDir(folder).filePath(name);
        QDir().mkpath(folder);
    }
    return folder;
}

QString tempPath(const QString& name) { return QDir(tempFolder()).filePath(name); }

QString writeTempFile(const QString& name, const QByteArray& bytes)
{
    const QString path = tempPath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

} // namespace testsupport

// Every test process runs headless with settings and files of its own, so tests never share state.
int main(int argc, char** argv)
{
    QTemporaryDir temp;
    g_temp = &temp;
    const QByteArray root = temp.path().toLocal8Bit();
    for (const char* sub : {"/config", "/runtime", "/cache", "/data", "/tmp"})
        QDir().mkpath(QString::fromLocal8Bit(root + sub));
    setenv("XDG_CONFIG_HOME", root + "/config", 1);
    setenv("XDG_RUNTIME_DIR", root + "/runtime", 1);
    setenv("XDG_CACHE_HOME", root + "/cache", 1);
    setenv("XDG_DATA_HOME", root + "/data", 1);
    setenv("TMPDIR", root + "/tmp", 1);
    chmod((root + "/runtime").constData(), 0700);
    // A platform the caller chose is kept. The variable must be set before QApplication is built,
    // which picks the platform plugin.
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    QApplication app(argc, argv);
    QApplication::setFont(runtime::programFont());
    // Tests that set no LocaleGuard then read and write alike on machines with other regional
    // settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
