/*
 * Records help files under their bare names, so that a display given such a name can find its
 * folder, and keeps the three registration properties in step with the store. `HHCheckRegistry`
 * empties the properties and refills them through `setRegistration`. Its return value is false in
 * every case, so callers read the outcome from `m_HHRegFileName`.
 */
#include "HTMLHelp.h"

#include "AppInfo.h"
#include "Runtime.h"

#include <QFileInfo>

// The register of help files lives in the per-user settings store: one key per file, the bare name
// in lower case (names are matched without regard to case), holding the file's full path.

namespace help {

namespace {

const QString Section = QStringLiteral("HTML Help");

QString bareName(const QString& fileName)
{
    return fileName.section(u'/', -1);
}

// Files of one name in different folders share a key: "/a/Guide.chm" and "/b/guide.chm" both give
// "guide.chm".
QString registryKey(const QString& fileName)
{
    return bareName(fileName).toLower();
}

QString registeredPath(const QString& fileName)
{
    return runtime::rt().getSetting(runtime::appInfo().title, Section, registryKey(fileName));
}

bool isChmName(const QString& fileName)
{
    return fileName.right(3).compare(u"chm", Qt::CaseInsensitive) == 0;
}

} // namespace

bool HTMLHelp::HHCheckRegistry(QString& fileName)
{
    // Cleared before the name is tested, so a rejected or unregistered name doesn't leave the
    // previous file's values behind.
    m_HHRegFileName.clear();
    m_HHRegFilePath.clear();
    m_HHRegFileExists = false;
    if (fileName.isEmpty() || !isChmName(fileName))
        return false;
    const QString path = registeredPath(fileName);
    if (!path.isEmpty())
        setRegistration(path);
    return false;
}

// Takes a copy because `EnsureFileExists` needs a text it may change. A missing file brings its
// warning, yet the name and folder stay filled.
void HTMLHelp::setRegistration(QString path)
{
    const QFileInfo info(path);
    m_HHRegFileName = info.fileName();
    m_HHRegFilePath = info.path() + u'/';
    m_HHRegFileExists = EnsureFileExists(path);
}

void HTMLHelp::HHRegister(QString& fileName)
{
    if (!isChmName(fileName))
        return;
    HHCheckRegistry(fileName);
    if (!m_HHRegFileName.isEmpty()) {
        ShowInfoBox(QStringLiteral("The file ") + fileName + QStringLiteral(" is already registered.  ") +
                    QStringLiteral("HHRegister will not be run as no action need be taken."));
        return;
    }
    // Has to come before `EnsureFileExists`, which would complete a bare name with the program
    // folder instead of refusing it.
    if (!fileName.contains(u'/')) {
        ShowWarningBox(QStringLiteral("Cannot register ") + fileName +
                       QStringLiteral(" without having a supplied path.\""));
        return;
    }
    if (!EnsureFileExists(fileName))
        return;
    const QString fullPath = QFileInfo(fileName).absoluteFilePath();
    // `saveSetting` answers with an empty text on success; anything else counts as an error.
    if (!runtime::rt().saveSetting(runtime::appInfo().title, Section, registryKey(fileName), fullPath).isEmpty()) {
        ShowWarningBox(QStringLiteral("HTML Help Class: HHRegister Error"));
        return;
    }
    fileName = bareName(fileName);
}

void HTMLHelp::HHUnRegister(QString& fileName)
{
    // Read before the entry is emptied, since the failure branch at the end needs it.
    const QString path = registeredPath(fileName);
    if (!isChmName(fileName) || path.isEmpty()) {
        ShowInfoBox(QStringLiteral("The file ") + fileName + QStringLiteral(" is not registered.  ") +
                    QStringLiteral("HHUnRegister will not be run as no action need be taken."));
        return;
    }
    if (runtime::rt().saveSetting(runtime::appInfo().title, Section, registryKey(fileName), QString()).isEmpty()) {
        HHCheckRegistry(fileName);
        return;
    }
    // Still registered: the properties say so.
    setRegistration(path);
}

} // namespace help
