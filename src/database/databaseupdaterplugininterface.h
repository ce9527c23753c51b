#pragma once

#include <QObject>
#include <QString>

// What a database migration plug-in offers. Each plug-in migrates a database
// file from exactly one version; the updater chains plug-ins until the file
// carries the version this program creates.
class DatabaseUpdaterPluginInterface : public QObject
{
public:
    using QObject::QObject;
    ~DatabaseUpdaterPluginInterface() override = default;

    // The version (major, minor, description) that the plug-in migrates from.
    virtual void sourceVersion(int &majorVersion, int &minorVersion, QString &description) const = 0;

    // Migrates the file at the path in place. On success the file's version
    // row holds the version that the plug-in produces.
    virtual bool updateDatabase(const QString &databasePath) = 0;
};

#define DatabaseUpdaterPluginInterface_iid "ru.zel.DatabaseUpdaterPluginInterface/1.0"
Q_DECLARE_INTERFACE(DatabaseUpdaterPluginInterface, DatabaseUpdaterPluginInterface_iid)
