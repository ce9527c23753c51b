#pragma once

#include <QHash>
#include <QString>

class DatabaseUpdaterPluginInterface;
class QPluginLoader;

namespace DatabaseUpdater {

// Finds migration plug-ins in a folder and keeps every accepted one loaded
// until the factory is destroyed.
class DatabaseUpdaterFactory
{
public:
    // The folder "dbupdaters" beside the running executable.
    static QString defaultFolder();
    static const QString folderName;

    explicit DatabaseUpdaterFactory(const QString &pluginFolder = defaultFolder());
    ~DatabaseUpdaterFactory();
    DatabaseUpdaterFactory(const DatabaseUpdaterFactory &) = delete;
    DatabaseUpdaterFactory &operator=(const DatabaseUpdaterFactory &) = delete;

    // The first plug-in, by file name ignoring case, that migrates from
    // exactly this version; null when none does.
    DatabaseUpdaterPluginInterface *findExporter(int majorVersion, int minorVersion, QString description);
    bool release(DatabaseUpdaterPluginInterface *plugin);

private:
    QString m_folder;
    QHash<DatabaseUpdaterPluginInterface *, QPluginLoader *> m_loaders;
};

} // namespace DatabaseUpdater
