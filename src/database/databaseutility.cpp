/*
 * Manages one named SQLite connection per thread, named after the thread's address, and the tasks
 * built on it. These cover opening with foreign keys, closing, applying a schema script in one
 * transaction, committing with recovery, running a body in a transaction, and restricting file
 * permissions. Each overload without a name resolves connectionName() on the calling thread, so it
 * reaches only a connection that this same thread registered.
 */
#include "databaseutility.h"

#include "databaselog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QStringConverter>
#include <QThread>

namespace {
const QString kDriver = QStringLiteral("QSQLITE");
// A script is split only where a semicolon ends a line; a semicolon inside a line does not split a
// statement.
const QString kStatementSeparator = QStringLiteral(";\n");

constexpr QFile::Permissions kOwnerFile = QFile::ReadOwner | QFile::WriteOwner;
// The folder also needs the execute right so that its owner can enter it.
constexpr QFile::Permissions kOwnerFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// SQLite keeps the foreign_keys setting per connection, so it has to be set again after every
// open, including the reopen in commitOrRollBack.
bool enableForeignKeys(QSqlDatabase &database)
{
    QSqlQuery pragma(database);
    if (pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON;")))
        return true;
    qCCritical(lcDatabase, "While enable foreign_keys error occurred: [%s] - (%s)",
               "static bool DatabaseUtility::connect(const QString &, const QString &, bool)",
               qUtf8Printable(pragma.lastError().driverText()));
    return false;
}
} // namespace

const QString DatabaseUtility::schemeFileName = QStringLiteral(":/resources/database.sql");

QString DatabaseUtility::connectionName()
{
    // The number is the address of the calling thread's QThread, so two threads alive at the same
    // time get different names.
    return QStringLiteral("database_thread_%1").arg(reinterpret_cast<quintptr>(QThread::currentThread()));
}

bool DatabaseUtility::connect(const QString &path, bool enableForeignKeysFlag)
{
    return connect(path, connectionName(), enableForeignKeysFlag);
}

bool DatabaseUtility::connect(const QString &path, const QString &name, bool enableForeignKeysFlag)
{
    QSqlDatabase database = QSqlDatabase::addDatabase(kDriver, name);
    database.setDatabaseName(path);
    // A connection that fails to open stays registered under the name; the caller decides whether
    // to close it.
    if (!database.open())
        return false;
    if (enableForeignKeysFlag && !enableForeignKeys(database))
        return false;
    return true;
}

QSqlDatabase DatabaseUtility::database()
{
    return database(connectionName());
}

QSqlDatabase DatabaseUtility::database(const QString &name)
{
    // The false argument means no attempt to open; an unregistered name gives an invalid handle.
    return QSqlDatabase::database(name, false);
}

QSqlQuery DatabaseUtility::query()
{
    return query(connectionName());
}

QSqlQuery DatabaseUtility::query(const QString &name)
{
    return QSqlQuery(database(name));
}

void DatabaseUtility::close()
{
    close(connectionName());
}

void DatabaseUtility::close(const QString &name)
{
    {
        // The handle must be gone before the connection can be removed.
        QSqlDatabase database = QSqlDatabase::database(name, false);
        if (database.isValid() && database.isOpen())
            database.close();
    }
    QSqlDatabase::removeDatabase(name);
}

bool DatabaseUtility::applyInitialScheme()
{
    return applyInitialScheme(connectionName());
}

bool DatabaseUtility::applyInitialScheme(const QString &name)
{
    return applyScheme(schemeFileName, name);
}

bool DatabaseUtility::applyScheme(const QString &fileName)
{
    return applyScheme(fileName, connectionName());
}

bool DatabaseUtility::applyScheme(const QString &fileName, const QString &name)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCCritical(lcDatabase) << Q_FUNC_INFO << "Can't open [" << fileName << "] db scheme file";
        return false;
    }
    // Empty pieces are dropped here, and pieces of only whitespace are dropped by the trim below.
    const QString script = QString::fromUtf8(file.readAll());
    const QStringList pieces = script.split(kStatementSeparator, Qt::SkipEmptyParts);

    QSqlDatabase database = DatabaseUtility::database(name);
    // On a thread that never connected, the handle is invalid and the script fails before any
    // statement runs.
    if (!database.isValid() || !database.isOpen() || !database.transaction()) {
        qCCritical(lcDatabase, "Begin transaction error in [%s] - (%s)", Q_FUNC_INFO,
                   qUtf8Printable(database.lastError().driverText()));
        return false;
    }

    QSqlQuery query(database);
    for (const QString &piece : pieces) {
        const QString statement = piece.trimmed();
        // A piece that starts with a comment line is skipped whole.
        if (statement.isEmpty() || statement.startsWith(QLatin1String("--")))
            continue;
        const bool executed = query.exec(statement);
        qCDebug(lcDatabase).noquote() << statement << " --- " << (executed ? "true" : "false");
        if (executed)
            continue;
        qCCritical(lcDatabase, "Apply query error  [%s] - (%s)", Q_FUNC_INFO,
                   qUtf8Printable(query.lastError().driverText()));
        query.finish();
        // A rollback that fails would leave the connection inside a half-applied script, so the
        // program stops.
        if (!database.rollback())
            qFatal("Rollback transaction error in [%s] - (%s)", Q_FUNC_INFO,
                   qUtf8Printable(database.lastError().driverText()));
        return false;
    }
    query.finish();

    // The statements of the script become visible together or not at all.
    if (!database.commit()) {
        qCCritical(lcDatabase, "Commit transaction error in [%s] - (%s)", Q_FUNC_INFO,
                   qUtf8Printable(database.lastError().driverText()));
        // The failed commit leaves the transaction open: undo the script.
        if (!database.rollback())
            qFatal("Rollback transaction error in [%s] - (%s)", Q_FUNC_INFO,
                   qUtf8Printable(database.lastError().driverText()));
        return false;
    }
    return true;
}

// After a successful rollback the result is still false, because the caller's changes are gone.
bool DatabaseUtility::commitOrRollBack(QSqlDatabase &database, const char *caller)
{
    if (database.commit())
        return true;
    qCWarning(lcDatabase) << caller << "Commit error:" << database.lastError();
    if (database.rollback())
        return false;
    qCWarning(lcDatabase) << caller << "Rollback error:" << database.lastError();
    // Only a new handle is sure to be outside the stuck transaction.
    database.close();
    // The reopened handle gets foreign keys again, since the setting does not survive closing.
    if (database.open())
        enableForeignKeys(database);
    else
        qCCritical(lcDatabase) << caller << "cannot reopen the database:" << database.lastError();
    return false;
}

void DatabaseUtility::protectFile(const QString &path)
{
    const QFileInfo info(path);
    // The folder's rights are tightened whether or not the file already exists.
    QFile::setPermissions(info.absolutePath(), kOwnerFolder);
    QFile file(path);
    if (!info.exists()) {
        // Created here, before SQLite, so it never exists with wider rights.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerFile))
            file.close();
        return;
    }
    file.setPermissions(kOwnerFile);
}

// Runs the body between begin and commit; a false answer rolls the transaction back, and a failed
// commit is handled by commitOrRollBack.
bool DatabaseUtility::runInTransaction(const char *caller, const std::function<bool()> &body)
{
    QSqlDatabase connection = database();
    if (!connection.transaction()) {
        qCWarning(lcDatabase) << caller << "Begin transaction error:" << connection.lastError();
        return false;
    }
    if (body())
        return commitOrRollBack(connection, caller);
    if (!connection.rollback())
        qCWarning(lcDatabase) << caller << "Rollback error:" << connection.lastError();
    return false;
}
