/*
 * Finds migration plug-ins by loading each file in a folder in name order until one reports the
 * requested source version. The loader of a matched plug-in is kept in m_loaders, keyed by its
 * instance, and every other loader is unloaded and deleted at once. The destructor unloads every
 * kept loader, so pointers handed out by findExporter are valid only while the factory lives;
 * release() drops one of them earlier.
 */
#include "databaseupdaterfactory.h"

#include "databaselog.h"
#include "databaseupdaterplugininterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

namespace DatabaseUpdater {

const QString DatabaseUpdaterFactory::folderName = QStringLiteral("dbupdaters");

QString DatabaseUpdaterFactory::defaultFolder()
{
    // For example, an executable in /opt/app/bin gives /opt/app/bin/dbupdaters.
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + folderName;
}

DatabaseUpdaterFactory::DatabaseUpdaterFactory(const QString &pluginFolder)
    : m_folder(pluginFolder)
{ }

DatabaseUpdaterFactory::~DatabaseUpdaterFactory()
{
    // After this loop every plug-in pointer returned by findExporter is unusable.
    for (QPluginLoader *loader : std::as_const(m_loaders)) {
        loader->unload();
        delete loader;
    }
}

DatabaseUpdaterPluginInterface *DatabaseUpdaterFactory::findExporter(int majorVersion, int minorVersion,
                                                                     QString description)
{
    QDir folder(m_folder);
    if (!folder.exists()) {
        qCWarning(lcDatabase).noquote() << Q_FUNC_INFO << "there is no plugins directory";
        return nullptr;
    }
    // Only files are listed, sorted by name regardless of case, so the first matching file in that
    // order wins.
    const QFileInfoList entries =
        folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        const QString path = entry.absoluteFilePath();
        qCDebug(lcDatabase).noquote() << Q_FUNC_INFO << path;
        auto *loader = new QPluginLoader(path);
        // instance() loads the library; a file that is no plug-in, or that implements another
        // interface, gives null and is unloaded below.
        auto *plugin = qobject_cast<DatabaseUpdaterPluginInterface *>(loader->instance());
        if (plugin) {
            // These stay at -1 and empty when the plug-in writes nothing into them.
            int pluginMajor = -1;
            int pluginMinor = -1;
            QString pluginDescription;
            plugin->sourceVersion(pluginMajor, pluginMinor, pluginDescription);
            if (pluginMajor == majorVersion && pluginMinor == minorVersion
                && pluginDescription == description) {
                // A file accepted in an earlier step answers with the same
                // instance; its first loader already keeps it loaded.
                if (m_loaders.contains(plugin)) {
                    loader->unload();
                    delete loader;
                } else {
                    m_loaders.insert(plugin, loader);
                }
                return plugin;
            }
        }
        // The load may have failed, and then there is nothing to unload.
        if (loader->isLoaded())
            loader->unload();
        delete loader;
    }
    return nullptr;
}

bool DatabaseUpdaterFactory::release(DatabaseUpdaterPluginInterface *plugin)
{
    // take() also removes the entry, so releasing the same plug-in twice finds no loader the
    // second time and returns false.
    QPluginLoader *loader = m_loaders.take(plugin);
    if (!loader) {
        qCWarning(lcDatabase).noquote() << Q_FUNC_INFO << "can't unload plugin";
        return false;
    }
    loader->unload();
    delete loader;
    return true;
}

} // namespace DatabaseUpdater
