// A migration plug-in for the updater's tests, built once per scenario with
// its versions and behaviour chosen by compile definitions:
//   ZEL_FROM_MAJOR, ZEL_FROM_MINOR, ZEL_FROM_DESCRIPTION: the source version;
//   ZEL_TO_MAJOR, ZEL_TO_MINOR, ZEL_TO_DESCRIPTION: the version it writes;
//   ZEL_ADDED_COLUMN: the column it adds to the table "notes";
//   ZEL_BEHAVIOUR: 0 migrates, 1 fails after a half-done change that it
//   rolls back, 2 reports success without touching the file, 3 removes the
//   file and reports success.
// The migration really rewrites the file, in one transaction, so that a
// test sees both the new column and the new version row.

#include "databaseupdaterplugininterface.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#define ZEL_TEXT_(token) #token
#define ZEL_TEXT(token) QStringLiteral(ZEL_TEXT_(token))

namespace {
enum Behaviour { Migrate = 0, Fail = 1, KeepVersion = 2, RemoveFile = 3 };

bool runMigration(QSqlDatabase &database, bool failAtEnd)
{
    QSqlQuery query(database);
    if (!database.transaction())
        return false;
    const QStringList statements {
        QStringLiteral("ALTER TABLE notes ADD COLUMN %1 TEXT DEFAULT 'added'")
            .arg(ZEL_TEXT(ZEL_ADDED_COLUMN)),
        QStringLiteral("UPDATE version SET major_id = %1, minor_id = %2, descr_id = '%3'")
            .arg(ZEL_TO_MAJOR)
            .arg(ZEL_TO_MINOR)
            .arg(ZEL_TEXT(ZEL_TO_DESCRIPTION)),
    };
    for (const QString &statement : statements) {
        if (!query.exec(statement)) {
            database.rollback();
            return false;
        }
    }
    if (failAtEnd) {
        database.rollback();
        return false;
    }
    return database.commit();
}
} // namespace

class TestUpdaterPlugin : public DatabaseUpdaterPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DatabaseUpdaterPluginInterface_iid)
    Q_INTERFACES(DatabaseUpdaterPluginInterface)

public:
    void sourceVersion(int &majorVersion, int &minorVersion, QString &description) const override
    {
        majorVersion = ZEL_FROM_MAJOR;
        minorVersion = ZEL_FROM_MINOR;
        description = ZEL_TEXT(ZEL_FROM_DESCRIPTION);
    }

    bool updateDatabase(const QString &databasePath) override
    {
        if (ZEL_BEHAVIOUR == KeepVersion)
            return true;
        if (ZEL_BEHAVIOUR == RemoveFile)
            return QFile::remove(databasePath);
        const QString connectionName = QStringLiteral("test_updater_plugin");
        bool succeeded = false;
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
            database.setDatabaseName(databasePath);
            if (database.open())
                succeeded = runMigration(database, ZEL_BEHAVIOUR == Fail);
            database.close();
        }
        QSqlDatabase::removeDatabase(connectionName);
        return succeeded;
    }
};

#include "testupdaterplugin.moc"
