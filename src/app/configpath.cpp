/*
 * Builds the program's folder paths, the configuration folder in the home folder under the product
 * setting ConfigFolderName and the log folder in the cache location, and creates each missing
 * folder with owner-only permissions on every call. Subfolder paths end with a slash; configFolder
 * and logsPath results do not, and configPath adds one. A process-wide atomic flag records whether
 * any call had to create the configuration folder.
 */
#include "configpath.h"

#include "productapplicationsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <atomic>

namespace {
// Set once and never cleared; atomic because the paths are asked for from several threads.
std::atomic<bool> s_configFolderCreated {false};

const QString kRingsFolder = QStringLiteral("rings");
const QString kDocumentsFolder = QStringLiteral("documents");
const QString kUpdatesFolder = QStringLiteral("updates");
const QString kLogFolder = QStringLiteral("fb_storage");

// The configuration folder holds the database with the user's passwords.
constexpr QFile::Permissions kPrivateFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Creates path (and its missing parents) when it does not exist; returns true
// when it had to. The outcome of the creation is left to the caller's use.
bool ensureFolder(const QString &path)
{
    QDir dir(path);
    if (dir.exists())
        return false;
    const QString absolute = dir.absolutePath();
    // Missing parents get default permissions; only the last folder gets kPrivateFolder.
    QDir().mkpath(QFileInfo(absolute).absolutePath());
    QDir().mkdir(absolute, kPrivateFolder);
    return true;
}

QString folderPath(const QString &path)
{
    return QDir(path).path();
}
} // namespace

QString ConfigPath::configFolder()
{
    const QString name = ProductApplicationSettings::instance()
                             ->pValueP(ProductApplicationSettings::ConfigFolderName)
                             .toString();
    // Example: with home /home/user and the setting .zel, the folder is /home/user/.zel.
    const QString path = QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + u'/' + name;
    // Only the call that actually creates the folder sets the flag; later calls leave it as it is.
    if (ensureFolder(path))
        s_configFolderCreated = true;
    return folderPath(path);
}

QString ConfigPath::subfolder(const QString &name)
{
    const QString path = configFolder() + u'/' + name;
    ensureFolder(path);
    return folderPath(path) + u'/';
}

QString ConfigPath::configPath() const
{
    return configFolder() + u'/';
}

QString ConfigPath::ringsPath() const
{
    return subfolder(kRingsFolder);
}

QString ConfigPath::docPath() const
{
    return subfolder(kDocumentsFolder);
}

// Downloads share the documents folder.
QString ConfigPath::downloadPath() const
{
    return docPath();
}

QString ConfigPath::updatesPath() const
{
    return subfolder(kUpdatesFolder);
}

QString ConfigPath::logsPath() const
{
    // Logs live under the cache location, apart from the configuration folder, and this path has
    // no trailing slash.
    const QString path = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u'/' + kLogFolder;
    ensureFolder(path);
    return folderPath(path);
}

bool ConfigPath::configPathCreated()
{
    return s_configFolderCreated;
}
